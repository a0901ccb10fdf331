#pragma once

#include <vector>

#include "engine/scene/content/RefRemap.h"

namespace ec {

class Component;
class GameObject;
class World;

// Copies a live object tree: properties, local transforms, components with their registered
// fields (other members keep their constructed values), children. The copy is made as a building
// root; Repoint then re-points references into the original tree to the copies.
class ObjectCloner {
public:
    explicit ObjectCloner(World& world) : world_(world) {}

    GameObject& CloneAsBuildingRoot(const GameObject& original);
    void Repoint();

private:
    void CopyInto(const GameObject& original, GameObject& copy);

    World& world_;
    RefRemap remap_;
    std::vector<Component*> copies_;
};

}  // namespace ec
