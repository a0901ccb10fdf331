/*
 * Runs one World through fixed frame steps and winds it down at the end. Posted focus and quit
 * events wait in a queue until a frame delivers them, after the registered event sources have had
 * their turn. The clock's frame time feeds the time state, which decides how many physics steps
 * the frame owes, and the scheduler's phases run between the world's steps. Shutdown ends the
 * sequence, and a later frame is refused.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/base/Preferences.h"
#include "engine/base/RunFailures.h"
#include "engine/scene/content/TemplateCache.h"
#include "engine/scene/time/FrameHooks.h"
#include "engine/scene/time/RealFrameClock.h"
#include "engine/scene/time/SimulatedFrameClock.h"

namespace ec {
namespace {

std::unique_ptr<FrameClock> MakeClock(const EngineOptions& options) {
    if (options.headless) return std::make_unique<SimulatedFrameClock>(options.frameSeconds);
    return std::make_unique<RealFrameClock>();
}

}  // namespace

// Members are built in the order the class declares them, so world_ can take references to time_
// and scheduler_, and context_ can point at everything before it. Outside headless mode the pool
// gets at least one worker: a backgroundThreads of 0 or -3 still gives 1.
Engine::Engine(const EngineOptions& options)
    : clock_(MakeClock(options)),
      pool_(options.headless ? 0 : std::max(1, options.backgroundThreads)),
      world_(options.project, time_, scheduler_),
      templates_(std::make_shared<TemplateCache>(options.project)),
      scenes_(world_, scheduler_, pool_, templates_),
      assets_(pool_),
      context_{&world_, &time_, &scenes_, &scheduler_, &pool_, &assets_},
      savePreferences_(options.savePreferences) {
    previousContext_ = EngineContext::Install(&context_);
}

Engine::~Engine() {
    Shutdown();
    // Shutdown runs first, while this context can still be the current one. The previous context
    // comes back only if this one is still installed, so an engine destroyed out of order does not
    // displace a newer one.
    if (EngineContext::HasCurrent() && &EngineContext::Current() == &context_)
        EngineContext::Install(previousContext_);
}

void Engine::PostFocus(bool hasFocus) { events_.push_back({false, hasFocus}); }

void Engine::PostQuit() { events_.push_back({true, false}); }

void Engine::AddEventSource(FrameEventSource& source) { eventSources_.push_back(&source); }

void Engine::RemoveEventSource(FrameEventSource& source) {
    eventSources_.erase(std::remove(eventSources_.begin(), eventSources_.end(), &source),
                        eventSources_.end());
}

void Engine::Frame() {
    if (shutDown_) throw std::logic_error("Engine::Frame after Shutdown");
    time_.BeginFrame(clock_->NextFrameSeconds());
    // Set before any phase runs, so that tasks see this frame's times and not the last frame's.
    scheduler_.SetClocks(time_.timeAsDouble(), time_.unscaledTimeAsDouble());

    // 1. Platform events, then the tasks that act on them.
    DeliverEvents();
    scheduler_.RunPhase(Phase::AfterEvents);

    // 2. Physics steps owed by scaled time. Components enabled since the last frame start first.
    while (time_.BeginPhysicsStep()) {
        // Repeated in every step; a frame that owes no step gets its starts from the call before
        // Update.
        world_.RunStarts();
        world_.RunStep(Step::FixedUpdate);
        if (physics_) physics_->Step(time_.fixedDeltaTime());
        scheduler_.RunPhase(Phase::PhysicsStep);
        time_.EndPhysicsStep();
    }

    // 3. Start, frame steps, scheduled calls, update-phase continuations (background results first).
    pool_.Pump();
    world_.RunStarts();
    world_.RunStep(Step::Update);
    world_.RunInvokes();
    scheduler_.RunPhase(Phase::Update);

    // 4. Late steps and end-of-update continuations.
    world_.RunStep(Step::LateUpdate);
    scheduler_.RunPhase(Phase::EndOfUpdate);

    // 5. Visibility and drawing.
    if (presenter_) {
        presenter_->UpdateVisibility();
        presenter_->Draw();
    }

    // 6. End of frame: destroys, then scene loads (whose OnDestroy calls are carried out too).
    world_.ProcessPendingDestroys();
    scenes_.ApplyReadyLoads();
    world_.ProcessPendingDestroys();
    world_.ReleaseDestroyed();
}

// The source loop reads the size anew each time round, so a source added during delivery is still
// called in this frame.
void Engine::DeliverEvents() {
    // Sources first: the focus and quit events they post (an input script's) count in this frame.
    for (std::size_t i = 0; i < eventSources_.size(); ++i) eventSources_[i]->DeliverEvents();
    // Handlers may post events while the batch is walked: these land in the emptied events_ and
    // wait for the next frame, leaving the iteration undisturbed.
    eventBatch_.swap(events_);
    for (const Event& event : eventBatch_) {
        if (event.quit) {
            // Quit is broadcast once; focus events behind a repeated quit are still delivered.
            if (quitRequested_) continue;
            quitRequested_ = true;
            world_.BroadcastQuit();
        } else {
            world_.BroadcastFocus(event.hasFocus);
            if (!event.hasFocus) SavePreferences();
        }
    }
    eventBatch_.clear();
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before anything is broadcast, so a handler that calls Shutdown again returns at once.
    shutDown_ = true;
    if (!quitRequested_) {
        quitRequested_ = true;
        world_.BroadcastQuit();
    }
    world_.DestroyAll();
    world_.ReleaseDestroyed();
    pool_.Shutdown();
    scheduler_.Shutdown();
    // Comes last, so that preferences changed by quit or destroy handlers are saved too.
    SavePreferences();
}

// A failed save is reported, not thrown: the destructor reaches this through Shutdown, and an
// exception leaving a destructor would end the program.
void Engine::SavePreferences() const {
    if (!savePreferences_) return;
    try {
        Preferences::Save();
    } catch (const std::exception& error) {
        RunFailures::Report(std::string("could not save the preferences: ") + error.what());
    }
}

}  // namespace ec
