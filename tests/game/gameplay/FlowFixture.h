#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animator/Animator.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputConfig.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/sound/AudioSystem.h"
#include "game/GameTypes.h"
#include "game/core/GameData.h"
#include "game/core/RemoteSettingData.h"
#include "game/core/RemoteSettings.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/EggController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerController.h"
#include "game/input/GameInput.h"
#include "game/input/PC_Input.h"
#include "game/services/ADManager.h"
#include "game/services/PC_Channel.h"
#include "tests/game/support/GameState.h"
#include "tests/support/ContentRoots.h"
#include "tests/support/EngineHarness.h"

namespace game::test {

// Counts the "ResetPosition" messages a level object gets.
class FlowResetProbe : public ec::Component {
public:
    int resets = 0;
    void ResetPosition() { ++resets; }
};

// Records the bodies that "Bounce" hands to a bouncer zone.
class FlowBounceProbe : public ec::Component {
public:
    std::vector<ec::Rigidbody2D*> bounced;
    void Bounce(ec::Rigidbody2D* body) { bounced.push_back(body); }
};

// Notes in each frame step whether the game flow controller reads as paused (made after the level,
// so its step runs after the controller's).
class FlowPauseProbe : public ec::Component {
public:
    std::vector<bool> seen;
    void Update() override { seen.push_back(GameController::instance->paused); }
};

// A headless engine on the test fixtures with physics, graphics (160 x 120 output) and silent audio
// hooked into its frames; one frame is one 0.02 s physics step. The game's services are fresh: the
// desktop channel, default remote settings, a loaded progress record and the keyboard facade on an
// installed engine input whose "Pause", "Restart" and "Jump" buttons are Escape, R and Space.
class FlowFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;
    static constexpr const char* kLevel = "gameplay/FlowLevel.scene";

    FlowFixture() {
        ResetGameState();
        RemoteSettings<RemoteSettingData>::Instance()._configData = RemoteSettingData();
        ADManager::Instance().RegisterModule("pc", std::make_unique<PC_Channel>());
        ADManager::Instance()._currentChannel = "pc";
        previousInput_ = ec::Input::Install(&input_);
        GameInput::Instance()._input = std::make_unique<PC_Input>();
        harness_ = std::make_unique<ec::test::EngineHarness>(ec::test::FixtureContent(), kFrame);
        physics_ = std::make_unique<ec::PhysicsSystem>(harness_->world());
        harness_->engine().SetPhysics(physics_.get());
        graphics_ = std::make_unique<ec::GraphicsSystem>();
        graphics_->SetOutputSize(160, 120);
        harness_->engine().SetPresenter(graphics_.get());
        audio_ = std::make_unique<ec::AudioSystem>(ec::AudioSystem::Output::Silent);
        harness_->engine().AddEventSource(*audio_);
        ec::Animator::RegisterType();
        RegisterGameTypes();
        ec::RegisterComponent<FlowResetProbe>("FlowResetProbe").Operation("ResetPosition", &FlowResetProbe::ResetPosition);
        ec::RegisterComponent<FlowBounceProbe>("FlowBounceProbe").Operation("Bounce", &FlowBounceProbe::Bounce);
        GameData::Instance().Init();
    }

    ~FlowFixture() override {
        harness_->engine().SetPhysics(nullptr);
        harness_->engine().SetPresenter(nullptr);
        harness_->engine().RemoveEventSource(*audio_);
        harness_.reset();
        audio_.reset();
        graphics_.reset();
        physics_.reset();
        GameInput::Instance()._input.reset();
        ec::Input::Install(previousInput_);
        ResetGameState();
    }

    // Loads the fixture level (after the saved record was prepared) and runs its first frame.
    void LoadLevel() {
        harness_->LoadScene(kLevel);
        Steps(1);
    }

    void Steps(int count) { harness_->StepFrames(count); }

    // Presses the key for one frame, then releases it in the next.
    void Press(const std::string& key) {
        input_.BeginFrame();
        input_.KeyEvent(key, true);
        Steps(1);
        input_.BeginFrame();
        input_.KeyEvent(key, false);
    }

    LevelSaveData& Level() { return GameData::Instance().GetCurrentLevelSaveData(); }
    GameController& Flow() { return *GameController::instance; }
    PlayerController& Hen() { return *ec::GameObject::Find("Chicken")->GetComponent<PlayerController>(); }
    ec::GameObject* Egg() { return ec::GameObject::Find("Egg"); }
    ec::LogCapture& Log() { return harness_->log(); }
    ec::World& World() { return harness_->world(); }

    std::unique_ptr<ec::test::EngineHarness> harness_;

private:
    ec::Input input_{ec::InputConfig::Parse(
        R"({"inputs": {"Pause": {"keys": ["Escape"]}, "Restart": {"keys": ["R"]}, "Jump": {"keys": ["Space"]}}})",
        "flow test input")};
    ec::Input* previousInput_ = nullptr;
    std::unique_ptr<ec::PhysicsSystem> physics_;
    std::unique_ptr<ec::GraphicsSystem> graphics_;
    std::unique_ptr<ec::AudioSystem> audio_;
};

}  // namespace game::test
