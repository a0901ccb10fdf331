#pragma once

#include <memory>

#include "engine/animator/Animator.h"
#include "engine/graphics/GraphicsComponents.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/sound/AudioSystem.h"
#include "engine/ui/UIComponents.h"
#include "game/GameTypes.h"
#include "game/core/GameData.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "game/input/GameInput.h"
#include "game/services/ADManager.h"
#include "game/services/PC_Channel.h"
#include "tests/game/input/InputTest.h"
#include "tests/game/support/GameState.h"

namespace game::test {

// The game's own content run as the program runs it after the boot: default remote settings, the
// desktop channel, physics and silent sound hooked into the frames (drawing too when asked, at a
// small output size), every type the levels use registered, progress and touch input initialised.
// The scene is the test's to load.
class ShippedGameTest : public InputTest {
protected:
    enum class Drawing { Off, On };

    explicit ShippedGameTest(Drawing drawing) {
        ResetGameState();
        RemoteSettings<RemoteSettingData>::Instance()._configData = RemoteSettingData();
        ADManager::Instance().RegisterModule("pc", std::make_unique<PC_Channel>());
        ADManager::Instance()._currentChannel = "pc";
        physics_ = std::make_unique<ec::PhysicsSystem>(harness().world());
        harness().engine().SetPhysics(physics_.get());
        if (drawing == Drawing::On) {
            graphics_ = std::make_unique<ec::GraphicsSystem>();
            graphics_->SetOutputSize(160, 90);
            harness().engine().SetPresenter(graphics_.get());
        }
        audio_ = std::make_unique<ec::AudioSystem>(ec::AudioSystem::Output::Silent);
        harness().engine().AddEventSource(*audio_);
        ec::GraphicsComponents::Register();
        ec::UIComponents::Register();
        ec::Animator::RegisterType();
        RegisterGameTypes();
        GameData::Instance().Init();
        GameInput::Instance().Init();
    }

    ~ShippedGameTest() override {
        // The level goes while the services it reads are still in place.
        harness().world().DestroyAll();
        harness().engine().SetPhysics(nullptr);
        if (graphics_) harness().engine().SetPresenter(nullptr);
        harness().engine().RemoveEventSource(*audio_);
        audio_.reset();
        graphics_.reset();
        physics_.reset();
        ResetGameState();
    }

private:
    std::unique_ptr<ec::PhysicsSystem> physics_;
    std::unique_ptr<ec::GraphicsSystem> graphics_;
    std::unique_ptr<ec::AudioSystem> audio_;
};

}  // namespace game::test
