#pragma once

#include <memory>
#include <vector>

#include "engine/async/BackgroundPool.h"
#include "engine/async/Scheduler.h"
#include "engine/scene/content/AssetStore.h"
#include "engine/scene/content/ProjectConfig.h"
#include "engine/scene/content/SceneLoader.h"
#include "engine/scene/objects/EngineContext.h"
#include "engine/scene/objects/World.h"
#include "engine/scene/time/FrameClock.h"
#include "engine/scene/time/TimeState.h"

namespace ec {

class FrameEventSource;
class FramePresenter;
class PhysicsStepper;
class TemplateCache;

struct EngineOptions {
    ProjectConfig project;
    // Headless: simulated clock of `frameSeconds` and a background pool without threads, so that
    // a run repeats exactly. Otherwise the real clock and `backgroundThreads` workers.
    bool headless = true;
    double frameSeconds = 1.0 / 60.0;
    int backgroundThreads = 2;
    // Saves the preferences at focus loss and at shutdown (off for runs that must leave no files).
    bool savePreferences = true;
};

// One running engine: world, time, scheduler, scene loads, background pool, asset store. The platform calls
// Frame() once per frame (the browser drives it; the desktop loop calls the same function) and
// Shutdown() at the end. Constructing an engine makes it the current one for the static facades
// (Time, SceneManager, GameObject::Find, ...); destroying it restores the one before.
// Main thread only.
class Engine {
public:
    explicit Engine(const EngineOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame, in the order of docs/engine.md: 1 events, 2 physics steps, 3 Start / Update /
    // scheduled calls / update-phase tasks, 4 LateUpdate / end-of-update tasks, 5 visibility and
    // drawing, 6 pending destroys, then ready scene loads. Throws std::logic_error after Shutdown.
    void Frame();

    // OnApplicationQuit (unless a quit event already sent it), then every object is destroyed with
    // its notifications, survivors too; background work and suspended tasks are dropped and the
    // preferences saved. Safe to call twice.
    void Shutdown();

    // Events for step 1, in order: the next frame's, or this frame's when a FrameEventSource posts
    // them while it delivers.
    void PostFocus(bool hasFocus);
    void PostQuit();
    // A quit event has been delivered; the platform should call Shutdown.
    bool quitRequested() const { return quitRequested_; }

    // Hooks of the other modules; null (the default) leaves that part out. Not owned.
    void SetPhysics(PhysicsStepper* physics) { physics_ = physics; }
    void SetPresenter(FramePresenter* presenter) { presenter_ = presenter; }
    void AddEventSource(FrameEventSource& source);
    void RemoveEventSource(FrameEventSource& source);

    World& world() { return world_; }
    TimeState& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    BackgroundPool& pool() { return pool_; }
    SceneLoader& scenes() { return scenes_; }
    AssetStore& assets() { return assets_; }

private:
    struct Event {
        bool quit;
        bool hasFocus;
    };

    void DeliverEvents();
    void SavePreferences() const;

    EngineContext* previousContext_ = nullptr;
    std::unique_ptr<FrameClock> clock_;
    TimeState time_;
    Scheduler scheduler_;
    BackgroundPool pool_;
    World world_;
    std::shared_ptr<TemplateCache> templates_;
    SceneLoader scenes_;
    AssetStore assets_;
    EngineContext context_;
    std::vector<Event> events_;
    std::vector<Event> eventBatch_;
    std::vector<FrameEventSource*> eventSources_;
    PhysicsStepper* physics_ = nullptr;
    FramePresenter* presenter_ = nullptr;
    bool savePreferences_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace ec
