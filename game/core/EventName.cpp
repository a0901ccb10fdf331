/*
 * Turns event keys into text for the bus's error messages.
 */
#include "game/core/EventName.h"

namespace game {

std::string ToString(EventName eventName) {
    switch (eventName) {
        case EventName::input_jump:
            return "input_jump";
        case EventName::input_left:
            return "input_left";
        case EventName::input_right:
            return "input_right";
        case EventName::input_throw:
            return "input_throw";
        case EventName::input_left_unpress:
            return "input_left_unpress";
        case EventName::input_right_unpress:
            return "input_right_unpress";
        case EventName::break_one_egg:
            return "break_one_egg";
        case EventName::get_some_eggs:
            return "get_some_eggs";
    }
    // Reached when no case matches: 8 cast to EventName gives "8". Without a default label,
    // compilers can warn about an enumerator that has no case.
    return std::to_string(static_cast<std::int32_t>(eventName));
}

}  // namespace game
