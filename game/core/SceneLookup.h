#pragma once

#include <string_view>

#include "engine/scene/objects/GameObject.h"

namespace game {

// Finds the components the game's scripts link to by their objects' scene names.
class SceneLookup {
public:
    // The T on the active object named `objectName`; null when there is no such object or it has no T.
    template <class T>
    static T* ComponentOn(std::string_view objectName) {
        ec::GameObject* object = ec::GameObject::Find(objectName);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
};

}  // namespace game
