/*
 * Owns the game objects and takes their components through activation, start, frame steps and
 * destruction. RefreshActive and RefreshComponent turn flag changes into Awake, OnEnable and
 * OnDisable; an enabled component waits in pendingStarts_ and joins the step lists once RunStarts
 * has started it. Destruction ends handles at once but keeps the memory until ReleaseDestroyed.
 * Hooks may create, destroy or re-parent objects in the middle of a loop, so the loops around them
 * use indices, copies or handles, and flags are read again after a hook.
 */
#include "engine/scene/objects/World.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RunFailures.h"
#include "engine/scene/content/ObjectBuilder.h"
#include "engine/scene/content/ObjectCloner.h"
#include "engine/scene/content/Template.h"
#include "engine/scene/objects/ObjectTable.h"
#include "engine/scene/time/TimeState.h"

namespace ec {
namespace {

// Objects made by OnDestroy during shutdown are destroyed in further passes, up to this many.
constexpr int ShutdownPasses = 16;

}  // namespace

World::World(ProjectConfig project, TimeState& time, Scheduler& scheduler)
    : project_(std::move(project)), time_(time), scheduler_(scheduler) {}

World::~World() {
    // OnDestroy hooks may still use this world, so they run here, before its members are
    // destroyed.
    DestroyAll();
    ReleaseDestroyed();
}

GameObject& World::CreateObject(const std::string& name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, name));
    GameObject& made = *object;
    Adopt(std::move(object));
    RefreshActive(made);
    return made;
}

GameObject& World::CreateBuildingRoot(const std::string& name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, name));
    // Keeps the whole tree inactive: RefreshActive refuses a root with this flag and children
    // follow their parent, so Awake waits for FinishBuilding.
    object->building_ = true;
    GameObject& made = *object;
    Adopt(std::move(object));
    return made;
}

GameObject& World::CreateChild(GameObject& parent, const std::string& name) {
    // DestroyObjectNow has already collected its tree by then; a late child would be missed and
    // left pointing at a freed parent.
    if (parent.destroying_)
        throw std::runtime_error("cannot add a child to \"" + parent.name_ + "\": it is being destroyed");
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, name));
    GameObject& made = *object;
    made.parent_ = &parent;
    parent.children_.push_back(&made);
    Adopt(std::move(object));
    RefreshActive(made);
    return made;
}

void World::FinishBuilding(GameObject& root) {
    // Cleared first, since RefreshActive would otherwise still compute the root as inactive.
    root.building_ = false;
    RefreshActive(root);
}

// A tree that was never activated goes silently, because EndComponent calls OnDestroy just for
// components that have had Awake.
void World::Discard(GameObject& root) { DestroyObjectNow(root); }

void World::Adopt(std::unique_ptr<GameObject> object) {
    // DestroyObjectNow finds the owning pointer through this index, so it must match the object's
    // place in objects_ at all times.
    object->worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

void World::CheckTag(std::string_view tag) const {
    if (!project_.HasTag(tag))
        throw std::runtime_error("tag \"" + std::string(tag) + "\" is not defined in project.json");
}

// --- copies -------------------------------------------------------------------------------------

namespace {

// Completes a tree made for Instantiate before it becomes active (its Awake sees the final name
// and place); a failure discards the whole tree.
template <class Resolve>
GameObject& FinishCopy(World& world, GameObject& root, Resolve&& resolve, GameObject* parent,
                       const std::optional<Placement>& placement) {
    try {
        resolve();
        root.SetName(root.name() + "(Clone)");
        if (parent) root.SetParent(parent, false);
        if (placement) {
            // Placement is in world space and is converted under the parent set above: with an
            // unrotated, unscaled parent at (10, 0), a placement at (12, 0) is stored as local (2,
            // 0).
            root.transform().SetPosition(placement->position);
            root.transform().SetRotation(placement->rotation);
        }
    } catch (...) {
        world.Discard(root);
        throw;
    }
    world.FinishBuilding(root);
    return root;
}

}  // namespace

GameObject& World::Instantiate(const GameObject& original, GameObject* parent,
                               std::optional<Placement> placement) {
    if (original.destroyed()) throw std::runtime_error("Instantiate: the original has been destroyed");
    // A top-level copy stands where the original stands unless told otherwise.
    if (!parent && !placement)
        placement = Placement{original.transform().position(), original.transform().rotation()};
    ObjectCloner cloner(*this);
    GameObject& copy = cloner.CloneAsBuildingRoot(original);
    return FinishCopy(
        *this, copy, [&cloner] { cloner.Repoint(); }, parent, placement);
}

GameObject& World::Instantiate(const Template& tree, GameObject* parent, std::optional<Placement> placement) {
    ObjectBuilder builder(*this);
    IdScope scope;
    GameObject& made = builder.BuildRoot(tree.root(), tree.source(), scope);
    return FinishCopy(
        *this, made, [&builder] { builder.ResolveReferences(); }, parent, placement);
}

// --- activation ---------------------------------------------------------------------------------

void World::RefreshActive(GameObject& object) {
    const bool active = object.activeSelf_ && !object.building_ && !object.destroying_ &&
                        (!object.parent_ || object.parent_->activeInHierarchy_);
    // Children depend on this value and their own flags, so when it is unchanged nothing below can
    // change and the walk stops.
    if (active == object.activeInHierarchy_) return;
    // Stored before the hooks run, so that they and any nested refresh see the new state.
    object.activeInHierarchy_ = active;
    // Index loop: notifications may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) RefreshComponent(*object.components_[i]);
    // A copy: notifications may re-parent children.
    const std::vector<GameObject*> children = object.children_;
    // A child that a hook moved away or destroyed on its own no longer has this parent_ and is
    // skipped; its memory lasts until ReleaseDestroyed, so the pointer can still be read.
    for (GameObject* child : children)
        if (child->parent_ == &object) RefreshActive(*child);
}

// Brings one component in line with its flags. Awake needs just an active object, so a disabled
// component gets it too; OnEnable and OnDisable follow live_, which also needs enabled_.
void World::RefreshComponent(Component& component) {
    if (component.destroyed()) return;
    const GameObject& object = *component.gameObject_;
    if (object.activeInHierarchy_ && !component.awoken_ && !component.destroying_) {
        // Set before the call, so that a refresh from inside Awake does not run it a second time.
        component.awoken_ = true;
        CallHook(component, "Awake", [&component] { component.Awake(); });
    }
    // Read again: Awake may have changed the object or the component.
    const bool live =
        component.awoken_ && component.enabled_ && !component.destroying_ && object.activeInHierarchy_;
    if (live && !component.live_) {
        component.live_ = true;
        CallHook(component, "OnEnable", [&component] { component.OnEnable(); });
        // OnEnable may have switched the component off again; registering it then would leave a
        // disabled component in the lists.
        if (component.live_) Register(component);
    } else if (!live && component.live_) {
        component.live_ = false;
        Unregister(component);
        CallHook(component, "OnDisable", [&component] { component.OnDisable(); });
    }
    // Disabling a component on an active object does not end its lifetime; deactivating the object
    // does.
    if (!object.activeInHierarchy_) component.EndLifetime();
}

void World::Register(Component& component) {
    if (!component.started_) {
        if (!component.startQueued_) {
            component.startQueued_ = true;
            // A handle, not a pointer: if the component is destroyed while it waits, RunStarts
            // resolves it to null and moves on.
            pendingStarts_.push_back(component.handle());
        }
        return;
    }
    for (int step = 0; step < StepCount; ++step)
        if (component.type_->HasStep(static_cast<Step>(step))) lists_[step].Add(component);
}

void World::Unregister(Component& component) {
    // The handle stays in pendingStarts_. Disabling and enabling again before RunStarts queues a
    // second one; the first starts the component and clears this flag, so the second is skipped.
    component.startQueued_ = false;
    for (StepList& list : lists_) list.Remove(component);
}

// --- frame steps --------------------------------------------------------------------------------

void World::RunStarts() {
    // Starts may enable more components; they start in this same call.
    while (!pendingStarts_.empty()) {
        // Hooks push into pendingStarts_ while this loop walks startBatch_, so the vector being
        // iterated does not grow.
        startBatch_.swap(pendingStarts_);
        for (ObjectHandle handle : startBatch_) {
            auto* component = static_cast<Component*>(ObjectTable::Resolve(handle));
            if (!component || !component->startQueued_) continue;
            component->startQueued_ = false;
            // Set before the hook, so that a Register call made during Start does not queue the
            // component again.
            component->started_ = true;
            if (component->type_->HasStart())
                CallHook(*component, "Start", [component] { component->Start(); });
            // With started_ set, Register now adds it to the step lists, unless Start left it
            // disabled.
            if (component->live_) Register(*component);
        }
        startBatch_.clear();
    }
}

void World::RunStep(Step step) {
    // The enum's value is the index into lists_, in the same numbering that Register uses to fill
    // them.
    StepList& list = lists_[static_cast<int>(step)];
    switch (step) {
        case Step::Update:
            list.Run([this](Component& c) { CallHook(c, "Update", [&c] { c.Update(); }); });
            break;
        case Step::FixedUpdate:
            list.Run([this](Component& c) { CallHook(c, "FixedUpdate", [&c] { c.FixedUpdate(); }); });
            break;
        case Step::LateUpdate:
            list.Run([this](Component& c) { CallHook(c, "LateUpdate", [&c] { c.LateUpdate(); }); });
            break;
    }
}

void World::RunInvokes() { invokes_.RunDue(time_.timeAsDouble(), *this); }

template <class Call>
void World::ForEachLiveComponent(Call&& call) {
    // Objects made by the notifications wait for the next broadcast.
    const std::size_t count = objects_.size();
    // A call may grow objects_ and move its storage, so each entry is fetched by index.
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* object = objects_[i].get();
        // Destroyed objects leave a null entry here until ReleaseDestroyed closes the gaps.
        if (!object) continue;
        // The size is read on each round, so a live component added to this object during the
        // broadcast is still reached.
        for (std::size_t c = 0; c < object->components_.size(); ++c) {
            Component& component = *object->components_[c];
            if (component.live_) call(component);
        }
    }
}

void World::BroadcastFocus(bool hasFocus) {
    ForEachLiveComponent([this, hasFocus](Component& component) {
        CallHook(component, "OnApplicationFocus", [&] { component.OnApplicationFocus(hasFocus); });
    });
}

void World::BroadcastQuit() {
    ForEachLiveComponent([this](Component& component) {
        CallHook(component, "OnApplicationQuit", [&] { component.OnApplicationQuit(); });
    });
}

// --- destruction --------------------------------------------------------------------------------

void World::Destroy(Object& object) {
    // Queuing an object twice is harmless: once the first handle is processed, the second resolves
    // to null.
    if (!object.destroyed()) pendingDestroys_.push_back(object.handle());
}

void World::DestroyNow(Object& object) {
    if (object.destroyed()) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object))
        DestroyObjectNow(*gameObject);
    else
        DestroyComponentNow(static_cast<Component&>(object));
}

void World::ProcessPendingDestroys() {
    // OnDestroy may call Destroy again; those go in the next batch of this same call.
    while (!pendingDestroys_.empty()) {
        destroyBatch_.swap(pendingDestroys_);
        // Handles are resolved one at a time because an earlier entry may have destroyed a later
        // one, as when a parent and its child are both queued.
        for (ObjectHandle handle : destroyBatch_)
            if (Object* object = ObjectTable::Resolve(handle)) DestroyNow(*object);
        destroyBatch_.clear();
    }
}

void World::CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.children_) CollectTree(*child, out);
}

void World::EndComponent(Component& component) {
    if (component.destroying_) return;
    // Set before the refresh: it makes the component count as not live, which brings OnDisable,
    // and it bars a first Awake.
    component.destroying_ = true;
    RefreshComponent(component);  // OnDisable, if it was enabled
    // Comes after OnDisable, so invokes scheduled by that hook are cancelled as well.
    invokes_.Cancel(component);
    component.EndLifetime();
    if (component.destroyWatch_) component.destroyWatch_->Cancel();
    if (component.awoken_) CallHook(component, "OnDestroy", [&component] { component.OnDestroy(); });
}

void World::DestroyObjectNow(GameObject& object) {
    if (object.destroying_) return;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // The whole tree is marked before any hook runs, so a hook that destroys a member again
    // returns at once and CreateChild refuses new children.
    for (GameObject* member : tree) member->destroying_ = true;
    RefreshActive(object);  // OnDisable throughout the tree
    // All OnDestroy hooks run before the handles below are released, so they can still reach other
    // members of the tree through Refs. If the tree was already inactive, the refresh above did
    // nothing and EndComponent does the work alone.
    for (GameObject* member : tree)
        for (std::size_t i = 0; i < member->components_.size(); ++i) EndComponent(*member->components_[i]);

    // Just the top object is unlinked; the members below keep their links to each other until they
    // are freed.
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object));
        object.parent_ = nullptr;
    }
    for (GameObject* member : tree) {
        for (auto& component : member->components_) component->ReleaseHandle();
        member->ReleaseHandle();
        // Moving the pointer out leaves a null entry instead of shifting the rest, so other
        // objects' worldIndex_ and running index loops stay valid.
        destroyedObjects_.push_back(std::move(objects_[member->worldIndex_]));
        ++objectHoles_;
    }
}

void World::DestroyComponentNow(Component& component) {
    if (component.destroying_) return;
    EndComponent(component);
    component.ReleaseHandle();
    // It also stays in its object's components_ until ReleaseDestroyed, so loops over that list do
    // not skip a neighbour.
    destroyedComponents_.push_back(&component);
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (object && !object->parent_ && !object->building_ && !object->destroying_)
            roots.push_back(object.get());
    return roots;
}

void World::DestroySceneObjects() {
    // Roots returns a copy; a root that an earlier hook has destroyed is still readable and
    // DestroyObjectNow returns at once for it.
    for (GameObject* root : Roots())
        if (!root->dontDestroyOnLoad_) DestroyObjectNow(*root);
}

void World::DestroyAll() {
    // Unlike Roots, this also takes trees still being built. If an OnDestroy makes one object, the
    // first pass destroys the original, the second the new one, and the third finds nothing and
    // returns.
    for (int pass = 0; pass < ShutdownPasses; ++pass) {
        std::vector<GameObject*> roots;
        for (const auto& object : objects_)
            if (object && !object->parent_ && !object->destroying_) roots.push_back(object.get());
        if (roots.empty() && pendingDestroys_.empty()) return;
        for (GameObject* root : roots) DestroyObjectNow(*root);
        ProcessPendingDestroys();
    }
    Log::Warning("objects made during shutdown were released without destruction notifications");
}

// Frees memory and renumbers objects_, so no hook or loop over objects may be running when it is
// called.
void World::ReleaseDestroyed() {
    // Components go first: their object may itself be in destroyedObjects_, and its list must
    // still exist to be searched.
    for (Component* component : destroyedComponents_) {
        auto& list = component->gameObject_->components_;
        list.erase(std::find_if(list.begin(), list.end(),
                                [component](const auto& c) { return c.get() == component; }));
    }
    destroyedComponents_.clear();
    destroyedObjects_.clear();
    if (objectHoles_ == 0) return;
    std::size_t kept = 0;
    // Closes the gaps in order, so searches keep meeting older objects first: [A, null, C] becomes
    // [A, C] and C's worldIndex_ goes from 2 to 1.
    for (auto& object : objects_) {
        if (!object) continue;
        // Written before the move, which may leave this entry null.
        object->worldIndex_ = kept;
        objects_[kept++] = std::move(object);
    }
    objects_.resize(kept);
    objectHoles_ = 0;
}

// --- queries ------------------------------------------------------------------------------------

GameObject* World::Find(std::string_view name) const {
    // When names repeat, the object created first wins; inactive ones, including trees still being
    // built, are not found.
    for (const auto& object : objects_)
        if (object && object->activeInHierarchy_ && object->name_ == name) return object.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    // An undefined tag throws, so a null result means that no active object carries the tag.
    CheckTag(tag);
    for (const auto& object : objects_)
        if (object && object->activeInHierarchy_ && object->tag_ == tag) return object.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    CheckTag(tag);
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (object && object->activeInHierarchy_ && object->tag_ == tag) found.push_back(object.get());
    return found;
}

// The flag goes on the root because DestroySceneObjects looks at roots alone.
void World::DontDestroyOnLoad(GameObject& object) { object.root().dontDestroyOnLoad_ = true; }

void World::LogHookError(const Component& component, const char* hook, const std::exception_ptr& error) {
    std::string message;
    try {
        // Rethrowing is how the exception's type and text are recovered from the pointer; anything
        // not derived from std::exception has no text to read.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    RunFailures::Report("error in " + component.type_->name() + "." + hook + " on \"" +
                        component.gameObject_->name_ + "\": " + message);
}

}  // namespace ec
