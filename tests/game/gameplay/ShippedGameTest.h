#pragma once

#include "engine/animator/Animator.h"
#include "engine/graphics/GraphicsComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/GameTypes.h"
#include "game/core/GameData.h"
#include "game/input/GameInput.h"
#include "tests/game/input/InputTest.h"
#include "tests/game/support/GameState.h"

namespace game::test {

// The game's own content run as the program runs it after the boot: default remote settings, the
// desktop channel, physics and silent sound hooked into the frames (drawing too when asked, at a
// small output size), every type the levels use registered, progress and touch input initialised.
// The scene is the test's to load; it goes at the end while the services it reads are in place.
class ShippedGameTest : public InputTest {
protected:
    enum class Drawing { Off, On };

    explicit ShippedGameTest(Drawing drawing) : InputTest(ec::test::GameContent(), Systems(drawing)) {
        UseLevelServices();
        ec::GraphicsComponents::Register();
        ec::UIComponents::Register();
        ec::Animator::RegisterType();
        RegisterGameTypes();
        GameData::Instance().Init();
        GameInput::Instance().Init();
    }

private:
    static ec::test::HarnessSystems Systems(Drawing drawing) {
        ec::test::HarnessSystems systems{.physics = true, .audio = true};
        if (drawing == Drawing::On) {
            systems.graphics = true;
            systems.outputWidth = 160;
            systems.outputHeight = 90;
        }
        return systems;
    }
};

}  // namespace game::test
