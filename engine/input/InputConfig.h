#pragma once

#include <map>
#include <string>

#include "engine/input/InputBinding.h"

namespace ec {

// The named buttons and axes of the game, read from a JSON content file (content/input.json):
//
//   {"dead_zone": 0.2, "press_point": 0.5,
//    "inputs": {"Horizontal": {"keys": ["Right"], "negative_keys": ["Left"],
//                              "pad_axes": [{"axis": "leftx"}]},
//               "Jump": {"keys": ["Space"], "pad_buttons": ["a"]}}}
//
// Key and pad names are those of InputNames.
struct InputConfig {
    float deadZone = 0.2f;    // sticks within it read 0
    float pressPoint = 0.5f;  // a stick this far out counts as a pressed button
    std::map<std::string, InputBinding> inputs;

    // Throws std::runtime_error naming `source` and the JSON place of the first error.
    static InputConfig Parse(const std::string& text, const std::string& source);
    // Parse of the content file with this key (ContentFiles).
    static InputConfig Load(const std::string& key);
};

}  // namespace ec
