/*
 * Ties an object's life to its ObjectTable slot and passes the static operations on to a World.
 * The constructor takes a handle, and ReleaseHandle or the destructor gives it back, whichever
 * comes first. Destroying and copying use the world of the object given, while building from a
 * template has no such object and uses the current engine's world.
 */
#include "engine/scene/objects/Object.h"

#include <optional>

#include "engine/scene/content/Placement.h"
#include "engine/scene/objects/EngineContext.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/ObjectTable.h"
#include "engine/scene/objects/World.h"

namespace ec {
namespace {

World& WorldOf(Object& object) {
    // Whatever is not a GameObject is cast to Component without a check, so a third kind of Object
    // would need its own branch here.
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) return gameObject->world();
    return static_cast<Component&>(object).gameObject().world();
}

}  // namespace

Object::Object() : handle_(ObjectTable::Add(this)) {}

// After ReleaseHandle the handle is empty, and its generation 0 matches no slot, so this second
// Remove does nothing.
Object::~Object() { ObjectTable::Remove(handle_); }

void Object::ReleaseHandle() {
    ObjectTable::Remove(handle_);
    handle_ = {};
}

void Object::Destroy(Object* object) {
    if (object && !object->destroyed()) WorldOf(*object).Destroy(*object);
}

void Object::DestroyNow(Object* object) {
    if (object && !object->destroyed()) WorldOf(*object).DestroyNow(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || object->destroyed()) return;
    auto* gameObject = dynamic_cast<GameObject*>(object);
    WorldOf(*object).DontDestroyOnLoad(gameObject ? *gameObject
                                                  : static_cast<Component*>(object)->gameObject());
}

GameObject* Object::Instantiate(const GameObject& original, GameObject* parent) {
    return &original.world().Instantiate(original, parent, std::nullopt);
}

GameObject* Object::Instantiate(const GameObject& original, Vector3 position, float rotation,
                                GameObject* parent) {
    return &original.world().Instantiate(original, parent, Placement{position, rotation});
}

GameObject* Object::Instantiate(const Template& tree, GameObject* parent) {
    return &EngineContext::Current().world->Instantiate(tree, parent, std::nullopt);
}

GameObject* Object::Instantiate(const Template& tree, Vector3 position, float rotation, GameObject* parent) {
    return &EngineContext::Current().world->Instantiate(tree, parent, Placement{position, rotation});
}

}  // namespace ec
