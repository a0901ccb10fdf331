/*
 * Checks the lookup of component types by name: once the game has registered its types, each name
 * in a hand-written list must lead to the C++ class paired with it. A class absent from that list
 * is not checked here, so a new component needs its own row.
 */
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/types/ComponentType.h"
#include "game/core/GameData.h"
#include "game/core/Launcher.h"
#include "game/core/TimeTicker.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/ChickController.h"
#include "game/gameplay/EggController.h"
#include "game/gameplay/Exploder.h"
#include "game/gameplay/FoxSounds.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/NestController.h"
#include "game/gameplay/PlayerController.h"
#include "game/input/KeyboardTouchBridge.h"
#include "game/input/MobileManager.h"
#include "game/input/MobileSwitcher.h"
#include "game/input/MobileUIController.h"

namespace game::test {
namespace {

// Content names these types. Each class registers itself: one left out of the game's list, or
// one without its own RegisterType (the call then reaches a base's), is not found under its name.
TEST(GameTypes, EachClassIsFoundUnderTheNameContentUses) {
    // Has to come before the lookups, which expect to find what this call registers.
    RegisterGameTypes();
    // std::type_index stands in for std::type_info, which cannot be copied into a pair; it still
    // compares by type.
    const std::vector<std::pair<const char*, std::type_index>> types = {
        {"Launcher", typeid(Launcher)},
        {"GameData", typeid(GameData)},
        {"TimeTicker", typeid(TimeTicker)},
        {"MobileManager", typeid(MobileManager)},
        {"KeyboardTouchBridge", typeid(KeyboardTouchBridge)},
        {"MobileUIController", typeid(MobileUIController)},
        {"MobileSwitcher", typeid(MobileSwitcher)},
        {"PlayerController", typeid(PlayerController)},
        {"EggController", typeid(EggController)},
        {"GameController", typeid(GameController)},
        {"CameraController", typeid(CameraController)},
        {"NestController", typeid(NestController)},
        {"ChickController", typeid(ChickController)},
        {"Exploder", typeid(Exploder)},
        {"FoxSounds", typeid(FoxSounds)},
    };
    for (const auto& [name, cppType] : types) {
        SCOPED_TRACE(name);
        const ec::ComponentType* type = ec::ComponentType::Find(name);
        // Ends the whole test at the first missing name, because the next line dereferences the
        // pointer. A wrong class does not end it, so the remaining names are still compared.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->cppType(), cppType);
    }
}

}  // namespace
}  // namespace game::test
