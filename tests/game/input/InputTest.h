#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/Files.h"
#include "engine/input/Input.h"
#include "engine/input/InputConfig.h"
#include "engine/runtime/InputFeed.h"
#include "engine/runtime/InputScript.h"
#include "game/GameTypes.h"
#include "game/core/EventCenter.h"
#include "game/input/GameInput.h"
#include "tests/game/support/GameState.h"
#include "tests/support/ContentRoots.h"
#include "tests/support/EngineHarness.h"

namespace game::test {

// A headless engine with the game's input config installed as ec::Input and fed by the program's
// own feed (key events reach the Input in frame step 1), `systems` hooked in, fresh game services
// and the game's types registered. Afterwards the engine shuts down while the services are still
// in place, then the services are reset and the previous Input is put back.
class InputTest : public ::testing::Test {
protected:
    explicit InputTest(const ec::test::HarnessContent& content = ec::test::GameContent(),
                       ec::test::HarnessSystems systems = ec::test::HarnessSystems()) {
        ResetGameState();
        RegisterGameTypes();
        const std::optional<std::string> config = ec::Files::ReadText(EC_CONTENT_DIR "/input.json");
        if (!config) throw std::runtime_error("cannot read the game's input.json");
        input_.emplace(ec::InputConfig::Parse(*config, "input.json"));
        previousInput_ = ec::Input::Install(&*input_);
        systems.feedInput = &*input_;
        harness_ = std::make_unique<ec::test::EngineHarness>(content, 1.0 / 60.0, systems);
    }

    ~InputTest() override {
        harness_.reset();
        ResetGameState();
        ec::Input::Install(previousInput_);
    }

    // A key event for the next frame.
    void Key(const std::string& name, bool down) {
        ec::ScriptEvent event;
        event.kind = ec::ScriptEvent::Kind::Key;
        event.key = name;
        event.down = down;
        harness_->feed()->Queue(event);
    }

    void Frames(int count) { harness_->StepFrames(count); }

    ec::test::EngineHarness& harness() { return *harness_; }
    InputBase& facade() { return *GameInput::Instance()._input; }

private:
    std::unique_ptr<ec::test::EngineHarness> harness_;
    std::optional<ec::Input> input_;
    ec::Input* previousInput_ = nullptr;
};

}  // namespace game::test
