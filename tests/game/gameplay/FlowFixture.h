#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputConfig.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/time/Time.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/GameTypes.h"
#include "game/core/GameData.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/EggController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerController.h"
#include "game/input/GameInput.h"
#include "game/input/PC_Input.h"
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

// A headless engine on the test fixtures with physics, graphics (160 x 120 output; the animator's
// type registered) and silent audio hooked into its frames; one frame is one 0.02 s physics step.
// The game's services are fresh: the desktop channel, default remote settings, a loaded progress record and
// the keyboard facade on an installed engine input whose "Pause", "Restart" and "Jump" buttons are Escape, R
// and Space.
class FlowFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;
    static constexpr const char* kLevel = "gameplay/FlowLevel.scene";

    FlowFixture() {
        ResetGameState();
        UseLevelServices();
        previousInput_ = ec::Input::Install(&input_);
        GameInput::Instance()._input = std::make_unique<PC_Input>();
        harness_ = std::make_unique<ec::test::EngineHarness>(
            ec::test::FixtureContent(), kFrame,
            ec::test::HarnessSystems{
                .physics = true, .graphics = true, .outputWidth = 160, .outputHeight = 120, .audio = true});
        RegisterGameTypes();
        ec::RegisterComponent<FlowResetProbe>("FlowResetProbe")
            .Operation("ResetPosition", &FlowResetProbe::ResetPosition);
        ec::RegisterComponent<FlowBounceProbe>("FlowBounceProbe")
            .Operation("Bounce", &FlowBounceProbe::Bounce);
        GameData::Instance().Init();
    }

    ~FlowFixture() override {
        harness_.reset();
        ResetGameState();
        ec::Input::Install(previousInput_);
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
};

}  // namespace game::test
