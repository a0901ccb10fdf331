#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/MessageArg.h"
#include "engine/scene/objects/Object.h"
#include "engine/scene/objects/ObjectWatcher.h"
#include "engine/scene/objects/Transform.h"
#include "engine/scene/types/ComponentType.h"

namespace ec {

class World;

// A scene object: name, tag, layer, own active flag, parent and ordered children, a transform
// and components. Made by World::CreateObject, GameObject::Create, Instantiate or scene loads;
// destroyed by Object::Destroy / DestroyNow. Main thread only.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Tags are the names listed under "tags" in project.json; SetTag throws std::runtime_error
    // for any other name.
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // 0..31 (names in project.json "layers"); SetLayer throws std::out_of_range otherwise.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    // The object's own flag; it is active in the hierarchy when it and all its parents are.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Null makes it a top-level object. With worldPositionStays the world position, rotation and
    // mirroring stay as they are; otherwise the local values stay. Throws std::invalid_argument when
    // `parent` is the object itself or one of its children.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range.
    GameObject* GetChild(int index) const;
    const std::vector<GameObject*>& children() const { return children_; }
    // A descendant by a path of names ("Body/Head"), looked up among the children; null if none.
    GameObject* FindChild(std::string_view path) const;
    GameObject& root();

    World& world() const { return world_; }

    // `watcher` is told of this object's changes from now on (see ObjectWatcher) until it is
    // removed; it watches no other object meanwhile. Removing one that does not watch this object
    // does nothing.
    void AddWatcher(ObjectWatcher& watcher);
    void RemoveWatcher(ObjectWatcher& watcher);

    // Adds a component; on an object active in the hierarchy its Awake and OnEnable run before this
    // returns, otherwise when the object first becomes active. Throws std::runtime_error on an object
    // being destroyed.
    template <class T>
    T& AddComponent();
    Component& AddComponent(const ComponentType& type);

    // First/all components that are (or derive from) T, in the order they were added.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls visit(T*) for each of them without making a list (per-frame code).
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const;
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    // Calls the named operation on every component that has it (enabled or not), in component
    // order; ignored on inactive objects and for names no component has. An error in one call is
    // logged and the others still run.
    void SendMessage(std::string_view operation, const MessageArg& arg = {});

    // The running engine's world (see EngineContext): a new active top-level object.
    static GameObject& Create(const std::string& name = "GameObject");
    // The first active object with that name, or null.
    static GameObject* Find(std::string_view name);
    // The first active object with that tag, or null; throws for tags not in project.json.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Component;
    friend class ObjectBuilder;
    friend class ObjectCloner;
    friend class Transform;

    GameObject(World& world, std::string name);
    // Adds `count` watchers to the trees of this object and of each parent.
    void CountWatchers(std::int64_t count);
    // Tells this object's watchers and those below it, skipping subtrees that have none.
    void NotifyWatchersInTree();
    Component& Attach(std::unique_ptr<Component> component);
    template <class T, class Visit>
    static bool VisitTree(const GameObject& object, bool includeInactive, Visit&& visit);

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool building_ = false;  // a tree being made: stays inactive until it is complete
    bool destroying_ = false;
    bool dontDestroyOnLoad_ = false;
    // The layer, the parent and the transform share a cache line: physics reads them together when
    // it checks a collider whose object changed.
    GameObject* parent_ = nullptr;
    Transform transform_{*this};
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t worldIndex_ = 0;
    ObjectWatcher* watchers_ = nullptr;  // first of the list
};

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from ec::Component");
    auto component = std::make_unique<T>();
    component->type_ = &ComponentType::Of<T>();
    return static_cast<T&>(Attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_)
        if (!component->destroyed())
            if (T* match = dynamic_cast<T*>(component.get())) return match;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (!component->destroyed())
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    return found;
}

template <class T, class Visit>
void GameObject::ForEachComponent(Visit&& visit) const {
    for (const auto& component : components_)
        if (!component->destroyed())
            if (T* match = dynamic_cast<T*>(component.get())) visit(match);
}

template <class T, class Visit>
bool GameObject::VisitTree(const GameObject& object, bool includeInactive, Visit&& visit) {
    if (!includeInactive && !object.activeInHierarchy_) return false;
    for (const auto& component : object.components_)
        if (!component->destroyed())
            if (T* match = dynamic_cast<T*>(component.get()))
                if (visit(match)) return true;
    for (const GameObject* child : object.children_)
        if (VisitTree<T>(*child, includeInactive, visit)) return true;
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree<T>(*this, includeInactive, [&found](T* match) {
        found = match;
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitTree<T>(*this, includeInactive, [&found](T* match) {
        found.push_back(match);
        return false;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_)
        if (T* match = object->GetComponent<T>()) return match;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace ec

// World defines Object's find templates; last, for the same reason as in Component.h.
#include "engine/scene/objects/World.h"
