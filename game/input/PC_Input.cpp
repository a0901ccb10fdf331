/*
 * Answers from the engine's current key state on every call: GetKey for held movement, GetKeyDown
 * for one-shot presses.
 */
#include "game/input/PC_Input.h"

#include "engine/input/Input.h"

namespace game {

bool PC_Input::isLeft() const { return ec::Input::Current().GetKey("Left"); }

bool PC_Input::isRight() const { return ec::Input::Current().GetKey("Right"); }

bool PC_Input::isJump() const { return ec::Input::Current().GetKeyDown("Space"); }

bool PC_Input::isThrow() const { return ec::Input::Current().GetKeyDown("G"); }

}  // namespace game
