/*
 * Runs the play state of a level and the restart of an attempt. The flags `active`, `win` and
 * `paused` are shared with the hen, which reads `active` before it walks or jumps and `paused`
 * before it reads jump and throw input. GameOver and Win clear `active`; ResetAttempt sets it
 * again near its end, once hen, egg and scenery are back in place. Start collects the objects to
 * reset and draws the saved deaths, while Update turns the two buttons into pausing and
 * restarting.
 */
#include "game/gameplay/GameController.h"

#include <optional>
#include <stdexcept>

#include "engine/async/DelayWait.h"
#include "engine/async/StartTask.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/content/Template.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/time/Time.h"
#include "engine/scene/types/ComponentType.h"
#include "engine/scene/types/TypeBuilder.h"
#include "game/core/EventCenter.h"
#include "game/core/GameData.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/EggController.h"
#include "game/gameplay/PlayerController.h"
#include "game/input/MobileManager.h"
#include "game/input/MobileUIController.h"
#include "game/services/ADManager.h"

namespace game {

namespace {

// Until the page manager is wired in, the pages' openings and closings are only logged; a lost
// attempt then restarts through the "Restart" input button.
void OpenPage(const std::string& page) { ec::Log::Info(page + " opens"); }
void ClosePage(const std::string& page) { ec::Log::Info(page + " closes"); }

// An empty reference is skipped, so a level without one of the menus can still be paused.
void ShowObject(const ec::Ref<ec::GameObject>& object, bool shown) {
    if (ec::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

// Needs MobileManager to have set its instance already. `mobile` is copied once here, so a later
// change in the manager does not reach this controller.
void GameController::Awake() {
    instance = this;
    active = true;
    paused = false;
    win = false;
    const MobileManager* manager = MobileManager::instance.Get();
    if (!manager)
        throw std::runtime_error("GameController needs a MobileManager (object \"Mobile Manager\")");
    mobile = manager->mobile;
}

// The credits have neither objects to reset nor death marks. The list is cleared before it is
// filled, so running Start again cannot enter an object twice.
void GameController::Start() {
    if (credits) return;
    resettables.clear();
    for (ec::GameObject* stein : ec::GameObject::FindGameObjectsWithTag("Stein"))
        resettables.emplace_back(stein);
    ec::Log::Info("Drawing Deaths");
    DrawDeaths();
    ec::Log::Info("Deaths Drawn");
}

void GameController::Update() {
    ec::Input& input = ec::Input::Current();
    if (input.GetButtonDown("Pause")) {
        if (paused)
            Unpause();
        else
            Pause();
    }
    if (input.GetButtonDown("Restart")) Restart();
}

// Time scale 0 halts scaled waits too, such as the one before the game-over page.
void GameController::Pause() {
    ec::Log::Info("Pausing");
    paused = true;
    ec::Time::SetTimeScale(0);
    ShowObject(pauseMenu, true);
}

void GameController::Unpause() {
    ec::Time::SetTimeScale(1);
    ec::Log::Info("Un-Pausing");
    ShowObject(pauseMenu, false);
    ShowObject(settingsMenu, false);
    // Later frame steps of this frame (the hen's jump check) still see the pause.
    Invoke("UnpauseWrapped", ec::Time::deltaTime());
}

// Reached by name through the Invoke in Unpause. Until it runs `paused` is still true, so another
// press of "Pause" would unpause again rather than pause.
void GameController::UnpauseWrapped() { paused = false; }

// Reads the X mark's key from the egg template's data without creating an egg. It looks at the
// root's components and, when no EggController there sets `xmark`, goes on to the template this
// one is an instance of. The most derived setting therefore wins: a variant without its own
// `xmark` takes that of its base. The walk ends with an exception when the chain runs out.
std::string GameController::XMarkKey() const {
    const ec::ComponentType& eggType = ec::ComponentType::Of<EggController>();
    for (std::shared_ptr<const ec::Template> tree = ec::Template::Load(eggPrefab); tree;) {
        const ec::ObjectDef& root = tree->root();
        for (const ec::ComponentDef& component : root.components)
            if (component.type == &eggType && component.fields.contains("xmark"))
                return component.fields["xmark"].get<std::string>();
        tree = root.instanceOf;
    }
    throw std::runtime_error("egg template \"" + eggPrefab + "\" names no xmark");
}

void GameController::DrawDeaths() {
    if (trailer || credits) return;
    const std::vector<Point2>& points = GameData::Instance().GetCurrentLevelSaveData().deathPoints;
    // Leaving before XMarkKey means that a level without deaths does not need an egg template that
    // names a mark.
    if (points.empty()) return;
    const std::shared_ptr<const ec::Template> mark = ec::Template::Load(XMarkKey());
    for (const Point2& point : points) {
        // FadeX touches only the mark AddX stored last, so the two calls must stay paired inside
        // the loop; fading after the loop would dim just the final mark.
        AddX(ec::Object::Instantiate(*mark, {point.x, point.y, 0}, 0));
        FadeX();
    }
}

// A null object, or one without a SpriteRenderer, empties `latestX`, and the next FadeX then only
// logs.
void GameController::AddX(ec::GameObject* newX) {
    latestX = newX ? newX->GetComponent<ec::SpriteRenderer>() : nullptr;
    const ec::SpriteRenderer* renderer = latestX.Get();
    ec::Log::Info(std::string("Adding X - it's ") +
                  (renderer ? renderer->gameObject().name() + " (SpriteRenderer)" : "null"));
}

void GameController::FadeX() {
    ec::SpriteRenderer* renderer = latestX.Get();
    if (!renderer) {
        ec::Log::Info("NO X TO FADE :(");
        return;
    }
    // Only the alpha changes; the mark keeps its tint. Fading the same mark twice gives the same
    // result, as the value is set and not multiplied.
    renderer->color.a = xFactor;
    ec::Log::Info("FADED THE X");
}

// Clearing both flags is what lets ResetAttempt through afterwards, since it refuses while either
// is set.
void GameController::GameOver() {
    ADManager::Instance().StopRecord();
    EventCenter::Broadcast(EventName::break_one_egg);
    active = false;
    win = false;
    // On mobile the hen does not poll its input, so a direction left at 1 would make it walk off
    // by itself as soon as the next attempt starts.
    if (PlayerController* hen = player.Get()) {
        hen->leftMovement = 0;
        hen->rightMovement = 0;
    }
    // The task is static and uses no member, so it does not depend on this controller outliving
    // the wait.
    ec::StartTask(OpenGameOverPageLater());
}

ec::Task<void> GameController::OpenGameOverPageLater() {
    // Scaled time: a pause during the wait stretches it. Nothing cancels it.
    co_await ec::Delay(1000, ec::TimeKind::Scaled, ec::Phase::Update);
    OpenPage("GameOver_Panel");
}

// With `win` set, both restarts are refused outside the trailer, while the cleared `active` stops
// the hen from walking and jumping.
void GameController::Win() {
    win = true;
    active = false;
    OpenPage("Win_Panel");
}

void GameController::Restart() { ResetAttempt(false); }

void GameController::RestartRightHere() { ResetAttempt(true); }

// Both restarts end here and differ only in where the hen comes back. The hen is placed before the
// egg, because the egg's position is taken from it.
void GameController::ResetAttempt(bool rightHere) {
    ADManager::Instance().StartRecord();
    // The trailer reloads its scene instead of resetting objects, and does so even while play is
    // active.
    if (trailer) {
        ec::Log::Info("RELOADING TRAILER");
        active = true;
        ec::StartTask(ec::SceneManager::LoadSceneByName("TrailerLevel"));
        return;
    }
    if (active || win) return;
    ec::Log::Info("Resetting activated");
    // One object per tag is looked up. A leftover "Roast" would matter to the new attempt: the hen
    // does not die on fire while one exists.
    for (const char* tag : {"Egg", "Shell", "Roast"}) ec::Object::Destroy(ec::GameObject::FindWithTag(tag));
    FadeX();

    PlayerController& hen = *player;
    if (rightHere)
        hen.RespawnRightHere();
    else
        hen.RespawnAtJizhua();
    if (CameraController* camera = cam.Get()) camera->gameObject().SendMessage("ResetPosition");
    ec::Object::Destroy(ec::GameObject::Find("Egg"));

    // Read after the respawn, so the egg appears above the hen's new place: a hen at (3, 1) gets
    // its egg at (3, 3).
    const ec::Vector3 henAt = hen.transform().position();
    ec::GameObject& egg =
        *ec::Object::Instantiate(*ec::Template::Load(eggPrefab), {henAt.x, henAt.y + 2, 0}, 0);
    // NestController recognises the egg by exactly this name, so another name would make the level
    // impossible to win.
    egg.SetName("Egg");
    hen.gameObject().SetName("Chicken");
    if (EggController* carried = egg.GetComponent<EggController>()) carried->player = &hen;
    const std::optional<GameDataStruct>& progress = GameData::Instance().data;
    if (!progress) throw std::logic_error("GameController: the progress record is not loaded");
    // With no egg owned, the new one is hidden and travels with the hen until CheckHaveEgg reveals
    // it. The hen has to be active for that wait, which the respawn above has seen to.
    if (progress->Eggs() <= 0) {
        egg.SetParent(&hen.gameObject(), true);
        egg.SetActive(false);
        hen.CheckHaveEgg(egg);
    }
    // References to objects destroyed since Start come back empty and are passed over. A restart
    // that runs before Start finds the list still empty.
    for (const ec::Ref<ec::GameObject>& resettable : resettables)
        if (ec::GameObject* target = resettable.Get()) target->SendMessage("ResetPosition");
    ClosePage("GameOver_Panel");
    if (MobileUIController* controls = uIController.Get();
        controls && controls->gameObject().activeInHierarchy()) {
        controls->GameStart();
        ec::Log::Info("Mobile UI RESTART");
    }
    // From here on further restarts return early until the next GameOver.
    active = true;
    ec::Log::Info("Reset function concluded");
}

// UnpauseWrapped has to be listed as an operation, because Unpause schedules it by name.
void GameController::RegisterType() {
    ec::RegisterComponent<GameController>("GameController")
        .Field("player", &GameController::player)
        .Field("uIController", &GameController::uIController)
        .AssetField("eggPrefab", &GameController::eggPrefab)
        .Field("pauseMenu", &GameController::pauseMenu)
        .Field("settingsMenu", &GameController::settingsMenu)
        .Field("cam", &GameController::cam)
        .Field("trailer", &GameController::trailer)
        .Field("credits", &GameController::credits)
        .Operation("Pause", &GameController::Pause)
        .Operation("Unpause", &GameController::Unpause)
        .Operation("UnpauseWrapped", &GameController::UnpauseWrapped)
        .Operation("Restart", &GameController::Restart)
        .Operation("RestartRightHere", &GameController::RestartRightHere);
}

}  // namespace game
