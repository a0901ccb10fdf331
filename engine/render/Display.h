#pragma once

#include <vector>

namespace ec {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz; 0 when the display does not say

    bool operator==(const DisplayMode&) const = default;
};

// Facts about the main display.
class Display {
public:
    // The main display's modes in SDL's order (largest first); empty when SDL's video is not
    // running (headless runs) or there is no display.
    static std::vector<DisplayMode> Modes();
};

}  // namespace ec
