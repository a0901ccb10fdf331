#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/objects/GameObject.h"
#include "engine/scene/values/Vector2.h"
#include "game/core/GameDataStruct.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/gameplay/FakeInput.h"
#include "tests/support/EngineHarness.h"

namespace game::test {

// A headless engine, by default on tests/fixtures/gameplay, with the game's layers and tags, real
// physics (frames of one 0.02 s physics step), silent sound, the progress record loaded (1 egg), a
// fake input installed and a desktop channel module for the controller's recording calls. The
// fixture scenes hold a "Mobile Manager", a disabled "Game Controller" (its frame step reads
// devices the harness has not), a frictionless floor on layer "Floor" and the hen from
// Prefabs/Hen.template (a body collider and a "Feet" child).
class PlayerFixture : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 0.02;

    PlayerFixture();
    explicit PlayerFixture(const ec::test::HarnessContent& content);
    ~PlayerFixture() override;

    // Loads the scene and runs one frame, so that the hen has started.
    void Load(const std::string& sceneKey);
    // Builds the "Mobile Manager", the disabled "Game Controller" and the hen from the content's
    // template at `position`, then runs one frame, so that the hen has started.
    void MakeHen(const std::string& henTemplate, ec::Vector2 position);
    void Steps(int count) { harness_->StepFrames(count); }

    PlayerController& hen() { return *hen_; }
    GameController& flow() { return *flow_; }
    ec::Rigidbody2D& body() { return *hen_->rb2d; }
    GameDataStruct& progress();
    FakeInput& input() { return *input_; }
    ec::LogCapture& log() { return harness_->log(); }

    // A static box on a layer (trigger or solid), with a name and an optional tag.
    ec::GameObject& MakeBox(const std::string& name, ec::Vector2 centre, ec::Vector2 size,
                            const std::string& layer, bool trigger = false,
                            const std::string& tag = "Untagged");
    // An object tagged "jizhua" standing at `position`.
    ec::GameObject& MakeMarker(ec::Vector2 position);

private:
    std::unique_ptr<ec::test::EngineHarness> harness_;
    FakeInput* input_ = nullptr;
    ec::Ref<PlayerController> hen_;
    ec::Ref<GameController> flow_;
};

}  // namespace game::test
