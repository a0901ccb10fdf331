#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/content/Placement.h"
#include "engine/scene/content/ProjectConfig.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/EngineContext.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/ObjectHandle.h"
#include "engine/scene/time/InvokeQueue.h"
#include "engine/scene/time/Step.h"
#include "engine/scene/time/StepList.h"

namespace ec {

class Scheduler;
class Template;
class TimeState;

// Every scene object of one engine, their notifications and the frame steps that run them.
// The Engine calls the Run*/Process* steps in frame order; game code reaches the world through
// objects, components and the static facades. Main thread only.
class World {
public:
    World(ProjectConfig project, TimeState& time, Scheduler& scheduler);
    // Destroys what is left, with notifications (Engine::Shutdown normally has done so already).
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const ProjectConfig& project() const { return project_; }
    TimeState& time() const { return time_; }
    Scheduler& scheduler() const { return scheduler_; }
    InvokeQueue& invokes() { return invokes_; }

    // A new active top-level object with no components.
    GameObject& CreateObject(const std::string& name = "GameObject");

    // See Object::Destroy, DestroyNow, DontDestroyOnLoad.
    void Destroy(Object& object);
    void DestroyNow(Object& object);
    void DontDestroyOnLoad(GameObject& object);

    // See Object::Instantiate. The copy's root is named after the original with "(Clone)"
    // appended; it is placed before its Awake runs.
    GameObject& Instantiate(const GameObject& original, GameObject* parent,
                            std::optional<Placement> placement);
    // Throws ContentError (naming the template's file) when a reference cannot be resolved.
    GameObject& Instantiate(const Template& tree, GameObject* parent, std::optional<Placement> placement);

    // Active objects only, in creation order.
    GameObject* Find(std::string_view name) const;
    // Throw std::runtime_error for tags not in project.json.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Components (enabled or not) on active objects, in object creation order.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // Top-level objects, active or not, that are complete and not destroyed.
    std::vector<GameObject*> Roots() const;
    // Objects not yet destroyed, active or not.
    std::size_t objectCount() const { return objects_.size() - objectHoles_; }
    std::size_t StepListSize(Step step) const { return lists_[static_cast<int>(step)].size(); }

    // Frame steps (docs/engine.md "One frame"). RunStarts runs Start for every component that
    // became enabled on an active object and has not started, then lists it in its steps.
    void RunStarts();
    void RunStep(Step step);
    void RunInvokes();
    void BroadcastFocus(bool hasFocus);
    void BroadcastQuit();
    // Carries out Destroy calls (and the ones their OnDestroy makes).
    void ProcessPendingDestroys();
    // Destroys now every object whose root is not marked to survive loads.
    void DestroySceneObjects();
    // Destroys now every object, survivors too.
    void DestroyAll();
    // Frees the memory of what was destroyed; raw pointers to it become invalid. End of frame only.
    void ReleaseDestroyed();

    // Tree making for scene loads and Instantiate: a building root and everything under it stay
    // inactive, so no notification runs until FinishBuilding (or Discard, for a failed build).
    GameObject& CreateBuildingRoot(const std::string& name);
    GameObject& CreateChild(GameObject& parent, const std::string& name);
    void FinishBuilding(GameObject& root);
    void Discard(GameObject& root);

    // Runs one notification of `component`; an error is logged and the frame goes on.
    template <class Call>
    void CallHook(Component& component, const char* hook, Call&& call);

private:
    friend class Component;
    friend class GameObject;

    void Adopt(std::unique_ptr<GameObject> object);
    void RefreshActive(GameObject& object);
    void RefreshComponent(Component& component);
    void Register(Component& component);
    void Unregister(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void EndComponent(Component& component);
    static void CollectTree(GameObject& object, std::vector<GameObject*>& out);
    void CheckTag(std::string_view tag) const;
    static void LogHookError(const Component& component, const char* hook, const std::exception_ptr& error);

    template <class Visit>
    void ForEachActiveComponent(Visit&& visit) const;
    // Calls `call` for each live component of the objects there when it began (defined in World.cpp).
    template <class Call>
    void ForEachLiveComponent(Call&& call);

    ProjectConfig project_;
    TimeState& time_;
    Scheduler& scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null where released
    std::size_t objectHoles_ = 0;
    StepList lists_[StepCount] = {StepList(Step::Update), StepList(Step::FixedUpdate),
                                  StepList(Step::LateUpdate)};
    std::vector<ObjectHandle> pendingStarts_;
    std::vector<ObjectHandle> startBatch_;
    std::vector<ObjectHandle> pendingDestroys_;
    std::vector<ObjectHandle> destroyBatch_;
    std::vector<std::unique_ptr<GameObject>> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;  // owned by their objects until released
    InvokeQueue invokes_;
};

template <class Call>
void World::CallHook(Component& component, const char* hook, Call&& call) {
    try {
        call();
    } catch (...) {
        LogHookError(component, hook, std::current_exception());
    }
}

template <class Visit>
void World::ForEachActiveComponent(Visit&& visit) const {
    for (const auto& object : objects_) {
        if (!object || !object->activeInHierarchy_) continue;
        for (const auto& component : object->components_)
            if (!component->destroyed() && visit(*component)) return;
    }
}

template <class T>
T* World::FindObjectOfType() const {
    T* found = nullptr;
    ForEachActiveComponent([&found](Component& component) {
        found = dynamic_cast<T*>(&component);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> found;
    ForEachActiveComponent([&found](Component& component) {
        if (T* match = dynamic_cast<T*>(&component)) found.push_back(match);
        return false;
    });
    return found;
}

template <class T>
T* Object::FindObjectOfType() {
    return EngineContext::Current().world->FindObjectOfType<T>();
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
    return EngineContext::Current().world->FindObjectsOfType<T>();
}

}  // namespace ec
