#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/TypeName.h"
#include "game/gameplay/PlayerController.h"

namespace mygame {
struct Holder {};
}  // namespace mygame

namespace game {

// The bus names argument types in its messages as content and logs know them: the game's own
// types without the C++ namespace that holds them, every other name as the compiler spells it.
TEST(TypeName, NamesGameTypesWithoutTheirNamespace) {
    EXPECT_EQ(TypeName<PlayerController>(), "PlayerController");
    EXPECT_EQ(TypeName<std::vector<PlayerController*>>(),
              "std::vector<PlayerController*, std::allocator<PlayerController*> >");
    EXPECT_EQ(TypeName<mygame::Holder>(), "mygame::Holder");
}

}  // namespace game
