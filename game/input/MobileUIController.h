#pragma once

#include <vector>

#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Ref.h"
#include "engine/ui/UICanvas.h"

namespace game {

class GameController;
class PlayerController;

// The on-screen controls of a level: its buttons write straight into the hen's movement requests
// (used in mobile mode), and it shows the buttons, a reset view and the `hideOnWin` objects as an
// attempt starts, ends or is won. A canvas is shown or hidden by enabling its component. Finds the
// hen ("Chicken") and the game flow controller ("Game Controller") at start; an operation whose
// target was not found leaves that target out.
class MobileUIController : public ec::Component {
public:
    ec::Ref<PlayerController> player;
    ec::Ref<ec::UICanvas> mobileButtons;
    ec::Ref<ec::UICanvas> resetCanvas;
    ec::Ref<ec::UICanvas> resetButton;  // the credits level's reset button
    ec::Ref<GameController> gameController;
    float timeToReset = 0;  // seconds of game time from a game over to the reset view
    std::vector<ec::Ref<ec::GameObject>> hideOnWin;
    bool credits = false;

    void Start() override;

    void MoveRight();
    void MoveLeft();
    void StopRight();
    void StopLeft();
    void Jump();
    void Restart();
    void GameStart();
    void GameOver();
    void ShowResetCanvas();
    void Win();

    // Enters MobileUIController in the component type table with its content fields and operations.
    static void RegisterType();

private:
    void SetHideOnWinShown(bool shown);
};

}  // namespace game
