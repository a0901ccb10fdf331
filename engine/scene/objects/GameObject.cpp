/*
 * Keeps the object tree and the state that hangs on it. Parent and child links are plain pointers
 * changed together, while components are owned by their object. Changes to the active flag, the
 * parent or the component list end in a World refresh, once the object's own fields are up to
 * date. Each transform also carries the number of watchers in its subtree, which adding, removing
 * and re-parenting keep in step so that notifications can skip branches without any.
 */
#include "engine/scene/objects/GameObject.h"

#include <algorithm>

#include "engine/scene/content/ProjectConfig.h"
#include "engine/scene/objects/EngineContext.h"
#include "engine/scene/objects/World.h"

namespace ec {
namespace {

// A zero divisor has no inverse, so the value is passed through: 6 over 2 gives 3, but 6 over 0
// gives 6.
float SafeRatio(float value, float divisor) { return divisor == 0.0f ? value : value / divisor; }

}  // namespace

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(const std::string& tag) {
    // Checked first, so that a rejected tag leaves the old one in place.
    world_.CheckTag(tag);
    tag_ = tag;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= ProjectConfig::LayerCount)
        throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
    if (layer == layer_) return;
    layer_ = layer;
    for (ObjectWatcher* watcher = watchers_; watcher; watcher = watcher->nextWatcher_)
        watcher->OnWatchedObjectChanged();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.RefreshActive(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (destroying_ || (parent && parent->destroying_))
        throw std::runtime_error("cannot re-parent \"" + name_ + "\": an object involved is being destroyed");
    if (parent && &parent->world_ != &world_)
        throw std::invalid_argument("SetParent: the parent is in another world");
    // The walk starts at the new parent itself, so parenting an object to itself is caught as well
    // as parenting it to a descendant. A cycle would make the loops that climb parent_ endless.
    for (const GameObject* up = parent; up; up = up->parent_)
        if (up == this)
            throw std::invalid_argument("SetParent would make \"" + name_ + "\" its own ancestor");

    // World values must be read while the old parent is still linked; they are put back below if
    // they are to stay.
    const Vector3 position = transform_.position();
    const float rotation = transform_.rotation();
    const Vector3 scale = transform_.lossyScale();
    const std::uint32_t watchers = transform_.watchersInTree_;
    if (parent_) {
        auto& siblings = parent_->children_;
        // Relies on every object with a parent being listed among that parent's children. Erasing
        // keeps the order of the remaining siblings.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        // The old ancestors lose this whole subtree's watchers, not just the object's own. This
        // object's count does not change by moving.
        if (watchers != 0) parent_->CountWatchers(-static_cast<std::int64_t>(watchers));
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        if (watchers != 0) parent->CountWatchers(watchers);
    }
    transform_.Changed();
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        // Local scale is the world scale divided by the new parent's: world 6 under a parent of 2
        // becomes local 3. A top-level object divides by 1.
        const Vector3 parentScale = parent ? parent->transform_.lossyScale() : Vector3{1, 1, 1};
        transform_.SetLocalScale({SafeRatio(scale.x, parentScale.x), SafeRatio(scale.y, parentScale.y),
                                  SafeRatio(scale.z, parentScale.z)});
    }
    // Last, as the new parent may be active where the old one was not, or the other way round.
    world_.RefreshActive(*this);
}

void GameObject::AddWatcher(ObjectWatcher& watcher) {
    // New watchers go in at the front, so the latest added is told first.
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
    CountWatchers(1);
}

void GameObject::RemoveWatcher(ObjectWatcher& watcher) {
    // Walks the links rather than the watchers, so unlinking the first one needs no special case.
    // The count drops only when the watcher was found.
    for (ObjectWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
        if (*link != &watcher) continue;
        *link = watcher.nextWatcher_;
        watcher.nextWatcher_ = nullptr;
        CountWatchers(-1);
        return;
    }
}

// The count may be negative; the sum is made in 64 bits before it is narrowed, so 5 and -2 store
// 3.
void GameObject::CountWatchers(std::int64_t count) {
    for (GameObject* object = this; object; object = object->parent_)
        object->transform_.watchersInTree_ =
            static_cast<std::uint32_t>(object->transform_.watchersInTree_ + count);
}

void GameObject::NotifyWatchersInTree() {
    for (ObjectWatcher* watcher = watchers_; watcher; watcher = watcher->nextWatcher_)
        watcher->OnWatchedObjectChanged();
    // The count includes the child itself, so zero means nobody in that branch needs telling.
    for (GameObject* child : children_)
        if (child->transform_.watchersInTree_ != 0) child->NotifyWatchersInTree();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("\"" + name_ + "\" has no child " + std::to_string(index));
    return children_[static_cast<std::size_t>(index)];
}

GameObject* GameObject::FindChild(std::string_view path) const {
    // Each round matches one name at one level: "Body/Head" finds Body among the children, then
    // Head among Body's. Among siblings of the same name the first wins, with no return to try the
    // others. An empty path gives null.
    const std::vector<GameObject*>* level = &children_;
    GameObject* found = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        auto match = std::find_if(level->begin(), level->end(),
                                  [name](const GameObject* c) { return c->name_ == name; });
        if (match == level->end()) return nullptr;
        found = *match;
        level = &found->children_;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return found;
}

GameObject& GameObject::root() {
    GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return *top;
}

Component& GameObject::AddComponent(const ComponentType& type) { return Attach(type.Create()); }

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    if (destroying_ || destroyed())
        throw std::runtime_error("cannot add a component to \"" + name_ + "\": it is being destroyed");
    Component& added = *component;
    added.gameObject_ = this;
    // The component is owned and linked to its object before the refresh, because its hooks may
    // run there and can already look it up.
    components_.push_back(std::move(component));
    world_.RefreshComponent(added);
    return added;
}

void GameObject::SendMessage(std::string_view operation, const MessageArg& arg) {
    if (!activeInHierarchy_) return;
    // Goes by index and reads the size each round, since an operation may add components and make
    // the vector reallocate; those added are reached too. The active check is made once, before
    // the loop, so an operation that deactivates the object does not stop the rest.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.destroyed()) continue;
        if (const Operation* found = component.type_->FindOperation(operation))
            world_.CallHook(component, found->name.c_str(), [&] { found->Call(component, arg); });
    }
}

GameObject& GameObject::Create(const std::string& name) {
    // This and the finders below throw std::logic_error when no engine is running.
    return EngineContext::Current().world->CreateObject(name);
}

GameObject* GameObject::Find(std::string_view name) { return EngineContext::Current().world->Find(name); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return EngineContext::Current().world->FindWithTag(tag);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return EngineContext::Current().world->FindGameObjectsWithTag(tag);
}

}  // namespace ec
