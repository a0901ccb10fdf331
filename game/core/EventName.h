#pragma once

#include <cstdint>
#include <string>

namespace game {

// Keys of the event bus. Every event of the game carries no arguments.
enum class EventName : std::int32_t {
    input_jump = 0,
    input_left = 1,
    input_right = 2,
    input_throw = 3,
    input_left_unpress = 4,
    input_right_unpress = 5,
    break_one_egg = 6,
    get_some_eggs = 7,
};

// The enumerator's name ("input_jump"); a value outside the enumeration as its decimal digits.
std::string ToString(EventName eventName);

}  // namespace game
