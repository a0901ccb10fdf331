#pragma once

namespace ec {

class AssetStore;
class BackgroundPool;
class Scheduler;
class SceneLoader;
class TimeState;
class World;

// The parts of the running engine that game-facing facades (Time, SceneManager, GameObject::Find,
// Object::Instantiate of templates) and asset loads reach. The Engine installs its context on construction
// and restores the previous one on destruction, so several engines can run one after another (tests). Main
// thread only.
struct EngineContext {
    World* world = nullptr;
    TimeState* time = nullptr;
    SceneLoader* scenes = nullptr;
    Scheduler* scheduler = nullptr;
    BackgroundPool* pool = nullptr;
    AssetStore* assets = nullptr;

    // Throws std::logic_error when no engine runs.
    static EngineContext& Current();
    static bool HasCurrent();
    // Returns the context it replaces.
    static EngineContext* Install(EngineContext* context);
};

}  // namespace ec
