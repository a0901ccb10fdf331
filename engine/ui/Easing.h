#pragma once

namespace ec {

// Easing curves: each maps 0 to 0 and 1 to 1.
enum class Ease {
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadInOut = 3,
    CubicIn = 4,
    CubicOut = 5,
    CubicInOut = 6,
    BackOut = 7,  // overshoots by about 10 % before settling
};

class Easing {
public:
    // The eased value of `t`, which is clamped to 0..1 first.
    static float Apply(Ease ease, float t);
};

}  // namespace ec
