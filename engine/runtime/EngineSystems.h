#pragma once

#include <memory>
#include <optional>

#include "engine/sound/AudioSystem.h"

namespace ec {

class Engine;
class GraphicsSystem;
class Input;
class PhysicsSystem;
class SpritePreloader;
class UISystem;
class Window;

// Which systems to hook into an engine's frames.
struct EngineSystemsOptions {
    bool physics = true;
    // Drawing: into the window when one is given, else offscreen, at the output size when one is
    // given. A sprite preloader prepares each scene's pictures while it loads.
    bool graphics = true;
    Window* window = nullptr;
    int outputWidth = 0;  // with outputHeight; 0 keeps GraphicsSystem's default
    int outputHeight = 0;
    bool preloader = true;
    // Sound, when set.
    std::optional<AudioSystem::Output> audio = AudioSystem::Output::Silent;
    // The UI reads pointers and keys from this input; no UI when empty. Needs graphics.
    Input* uiInput = nullptr;
};

// The systems an engine runs with, made and hooked in as a program run does it, and unhooked in
// reverse. With drawing, the animator's type is registered too, as content that draws uses it.
// Frame events: the UI comes before sound, after any event source added before these systems (the
// devices take the frame's events first, then the UI routes the pointers).
class EngineSystems {
public:
    // Throws std::invalid_argument when the UI is asked for without graphics.
    EngineSystems(Engine& engine, const EngineSystemsOptions& options);
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    // Takes the systems off the frame's events; before the engine's shutdown, so that the
    // objects' destruction still finds drawing, physics and sound in place.
    void StopEvents();
    // After the engine's shutdown: unhooks and destroys every system. Safe to call twice; the
    // destructor calls both steps when they have not run.
    void Detach();

    // Empty when not asked for.
    PhysicsSystem* physics() { return physics_.get(); }
    GraphicsSystem* graphics() { return graphics_.get(); }
    AudioSystem* audio() { return audio_.get(); }
    UISystem* ui() { return ui_.get(); }

private:
    Engine& engine_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<GraphicsSystem> graphics_;
    std::unique_ptr<SpritePreloader> preloader_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<UISystem> ui_;
    bool eventsStopped_ = false;
};

}  // namespace ec
