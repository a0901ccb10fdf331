/*
 * Builds the optional systems an engine runs with and lends the engine plain pointers to them,
 * while ownership stays here. Teardown has two stages around the engine's shutdown: frame events
 * stop first, then the hooks are cleared and the systems destroyed.
 */
#include "engine/runtime/EngineSystems.h"

#include <stdexcept>

#include "engine/animator/Animator.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/SpritePreloader.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UISystem.h"

namespace ec {
namespace {

std::unique_ptr<GraphicsSystem> MakeGraphics(const EngineSystemsOptions& options) {
    if (!options.graphics) {
        if (options.uiInput != nullptr) throw std::invalid_argument("the UI needs the graphics system");
        return nullptr;
    }
    auto graphics = options.window != nullptr ? std::make_unique<GraphicsSystem>(*options.window)
                                              : std::make_unique<GraphicsSystem>();
    // Both sizes must be positive to count; 640 x 0 leaves the default in place.
    if (options.outputWidth > 0 && options.outputHeight > 0)
        graphics->SetOutputSize(options.outputWidth, options.outputHeight);
    return graphics;
}

}  // namespace

// MakeGraphics throws when a UI input comes without graphics, so graphics_ is set wherever the
// UI's initialiser dereferences it. That check must stay ahead of ui_.
EngineSystems::EngineSystems(Engine& engine, const EngineSystemsOptions& options)
    : engine_(engine),
      physics_(options.physics ? std::make_unique<PhysicsSystem>(engine.world()) : nullptr),
      graphics_(MakeGraphics(options)),
      preloader_(graphics_ && options.preloader ? std::make_unique<SpritePreloader>(*graphics_) : nullptr),
      audio_(options.audio ? std::make_unique<AudioSystem>(*options.audio) : nullptr),
      ui_(options.uiInput != nullptr ? std::make_unique<UISystem>(*graphics_, *options.uiInput) : nullptr) {
    if (graphics_) Animator::RegisterType();
    if (physics_) engine_.SetPhysics(physics_.get());
    if (graphics_) engine_.SetPresenter(graphics_.get());
    if (preloader_) engine_.scenes().SetPreparer(preloader_.get());
    if (ui_) engine_.AddEventSource(*ui_);
    if (audio_) engine_.AddEventSource(*audio_);
}

EngineSystems::~EngineSystems() {
    StopEvents();
    Detach();
}

void EngineSystems::StopEvents() {
    if (eventsStopped_) return;
    eventsStopped_ = true;
    if (audio_) engine_.RemoveEventSource(*audio_);
    if (ui_) engine_.RemoveEventSource(*ui_);
}

// The engine's pointers are cleared before their targets go, so none is left dangling. The UI is
// destroyed before the graphics system it was built on. On a second call every pointer is already
// null and nothing happens.
void EngineSystems::Detach() {
    StopEvents();
    if (graphics_) engine_.SetPresenter(nullptr);
    if (preloader_) engine_.scenes().SetPreparer(nullptr);
    if (physics_) engine_.SetPhysics(nullptr);
    ui_.reset();
    audio_.reset();
    preloader_.reset();
    graphics_.reset();
    physics_.reset();
}

}  // namespace ec
