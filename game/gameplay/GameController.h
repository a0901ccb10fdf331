#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/Ref.h"

namespace game {

class CameraController;
class MobileUIController;
class PlayerController;

// The game flow of one level, on the scene object "Game Controller": the play state (running,
// over, won; paused apart), the remembered deaths drawn as X marks, pausing, the game over with
// its delayed page, the win, and the two restarts of an attempt after a game over.
class GameController : public ec::Component {
public:
    // The controller of the current level, set when it is created.
    static inline ec::Ref<GameController> instance;
    // Opacity of faded X marks.
    static inline float xFactor = 0.25f;

    ec::Ref<PlayerController> player;
    ec::Ref<MobileUIController> uIController;
    std::string eggPrefab;  // template key of the egg; its EggController's `xmark` is the X mark
    ec::Ref<ec::GameObject> pauseMenu;
    ec::Ref<ec::GameObject> settingsMenu;
    ec::Ref<CameraController> cam;
    bool win = false;
    bool mobile = false;
    bool active = true;  // play runs: the hen may move and jump, the egg can break
    bool trailer = false;
    bool credits = false;
    bool paused = false;
    std::vector<ec::Ref<ec::GameObject>> resettables;  // the "Stein" objects, told to reset on restart
    ec::Ref<ec::SpriteRenderer> latestX;

    // Throws std::runtime_error without a MobileManager: the level cannot run without one.
    void Awake() override;
    void Start() override;
    // "Pause" toggles the pause, then "Restart" restarts.
    void Update() override;

    void Pause();
    void Unpause();
    void UnpauseWrapped();
    void DrawDeaths();
    void AddX(ec::GameObject* newX);
    void FadeX();
    // Ends the attempt at once; the game-over page follows after 1000 ms of game time.
    void GameOver();
    void Win();
    // A new attempt from the respawn point or a nearer claw marker; only after a game over.
    void Restart();
    // A new attempt where the hen fell; only after a game over.
    void RestartRightHere();

    // Enters GameController in the component type table with its content fields and operations.
    static void RegisterType();

private:
    void ResetAttempt(bool rightHere);
    std::string XMarkKey() const;
    static ec::Task<void> OpenGameOverPageLater();
};

}  // namespace game
