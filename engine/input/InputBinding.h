#pragma once

#include <vector>

#include "engine/input/Key.h"
#include "engine/input/PadControls.h"

namespace ec {

struct PadAxisBinding {
    PadAxis axis = PadAxis::LeftX;
    bool invert = false;  // sticks read down as positive; "Vertical" wants up
};

// What feeds one named input. As a button it is held while any of its keys, pad buttons or pad axes
// (either side) is held. As an axis: +1 for the positive side, -1 for the negative side, 0 for both
// or neither, unless a pad axis reads further from 0.
struct InputBinding {
    std::vector<Key> keys;
    std::vector<Key> negativeKeys;
    std::vector<PadButton> padButtons;
    std::vector<PadButton> negativePadButtons;
    std::vector<PadAxisBinding> padAxes;
    // Units per second at which the smoothed axis follows its raw value away from 0 (sensitivity)
    // and back towards 0 (gravity); 0 means no smoothing. `snap` jumps to 0 on a change of side.
    float sensitivity = 0;
    float gravity = 0;
    bool snap = false;
};

}  // namespace ec
