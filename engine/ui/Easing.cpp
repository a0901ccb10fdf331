/*
 * Evaluates easing curves as polynomials in t or in the remainder u = 1 - t, so each Out curve is
 * its In curve mirrored.
 */
#include "engine/ui/Easing.h"

#include <algorithm>

namespace ec {
namespace {

// The classic back overshoot constant (about 10 % beyond the end).
constexpr float kBack = 1.70158f;

}  // namespace

float Easing::Apply(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    switch (ease) {
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return 1 - u * u;
        case Ease::QuadInOut:
            // The halves meet at the middle, where 1 - 2 * 0.25 = 0.5.
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut:
            return 1 - u * u * u;
        case Ease::CubicInOut:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::BackOut: {
            const float s = t - 1;
            // At t = 0, s is -1 and the sum is 1 - 2.70158 + 1.70158 = 0.
            return 1 + (kBack + 1) * s * s * s + kBack * s * s;
        }
        case Ease::Linear:
            break;
    }
    return t;
}

}  // namespace ec
