#pragma once

namespace ec {

// Where a text sits in its rectangle: the row (upper, middle, lower) and the column (left, centre,
// right), which also aligns its lines with each other.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

}  // namespace ec
