/*
 * Brings up an engine, a fresh progress record and a fake input for tests of the hen, then starts
 * the hen from a scene or from a template. The progress record and the installed input are reached
 * through global instances, so the game state is reset both before and after each test. Load or
 * MakeHen must run before the hen or the flow controller is used, since they fill in those
 * references.
 */
#include "tests/game/gameplay/PlayerFixture.h"

#include "engine/animator/Animator.h"
#include "engine/graphics/GraphicsComponents.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/scene/content/Template.h"
#include "game/GameTypes.h"
#include "game/core/GameData.h"
#include "game/input/GameInput.h"
#include "game/input/MobileManager.h"
#include "tests/game/support/GameState.h"
#include "tests/support/ContentRoots.h"

namespace game::test {

PlayerFixture::PlayerFixture()
    : PlayerFixture(ec::test::HarnessContent{EC_FIXTURE_DIR "/gameplay", EC_CONTENT_DIR "/project.json"}) {}

PlayerFixture::PlayerFixture(const ec::test::HarnessContent& content) {
    // Types are registered before any scene or template is loaded, because content refers to them.
    RegisterGameTypes();
    // The game's own hen template also draws and animates.
    ec::GraphicsComponents::Register();
    ec::Animator::RegisterType();
    harness_ = std::make_unique<ec::test::EngineHarness>(
        content, FrameSeconds, ec::test::HarnessSystems{.physics = true, .audio = true});
    ResetGameState();
    UseLevelServices();
    GameData::Instance().Init();
    auto input = std::make_unique<FakeInput>();
    // GameInput takes ownership below; this plain pointer stays usable only while that input
    // remains installed.
    input_ = input.get();
    GameInput::Instance()._input = std::move(input);
}

PlayerFixture::~PlayerFixture() {
    // The engine goes first, so the scene's objects are torn down while the game state still
    // exists.
    harness_.reset();
    ResetGameState();
}

void PlayerFixture::Load(const std::string& sceneKey) {
    harness_->LoadScene(sceneKey);
    hen_ = ec::Object::FindObjectOfType<PlayerController>();
    flow_ = ec::Object::FindObjectOfType<GameController>();
    // A failed ASSERT returns from this method, so no frame runs without a hen.
    ASSERT_TRUE(hen_ && flow_) << sceneKey;
    Steps(1);
}

void PlayerFixture::MakeHen(const std::string& henTemplate, ec::Vector2 position) {
    // Both objects exist before the frame below, in which the hen starts.
    ec::GameObject::Create("Mobile Manager").AddComponent<MobileManager>();
    ec::GameObject::Create("Game Controller").AddComponent<GameController>().SetEnabled(false);
    ec::GameObject* made =
        ec::Object::Instantiate(*ec::Template::Load(henTemplate), {position.x, position.y, 0}, 0);
    hen_ = made->GetComponent<PlayerController>();
    flow_ = ec::Object::FindObjectOfType<GameController>();
    ASSERT_TRUE(hen_ && flow_) << henTemplate;
    Steps(1);
}

GameDataStruct& PlayerFixture::progress() { return *GameData::Instance().data; }

ec::GameObject& PlayerFixture::MakeBox(const std::string& name, ec::Vector2 centre, ec::Vector2 size,
                                       const std::string& layer, bool trigger, const std::string& tag) {
    ec::GameObject& box = ec::GameObject::Create(name);
    box.SetLayer(ec::LayerMask::NameToLayer(layer));
    box.SetTag(tag);
    box.transform().SetPosition(centre);
    ec::BoxCollider2D& collider = box.AddComponent<ec::BoxCollider2D>();
    collider.SetSize(size);
    collider.SetIsTrigger(trigger);
    return box;
}

ec::GameObject& PlayerFixture::MakeMarker(ec::Vector2 position) {
    ec::GameObject& marker = ec::GameObject::Create("Claw");
    marker.SetTag("jizhua");
    marker.transform().SetPosition(position);
    return marker;
}

}  // namespace game::test
