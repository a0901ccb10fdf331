#pragma once

namespace ec {

// An axis value that follows its raw value at a limited speed, so a key press ramps the axis up
// instead of jumping. Rates are in axis units per second.
class SmoothedAxis {
public:
    SmoothedAxis(float sensitivity, float gravity, bool snap);

    // Moves towards `target` for `seconds`: at `sensitivity` when moving away from 0, at `gravity`
    // when falling back; with snap, a target on the other side of 0 first resets the value to 0.
    void Step(float target, float seconds);
    float Value() const { return value_; }

private:
    float sensitivity_;
    float gravity_;
    bool snap_;
    float value_ = 0;
};

}  // namespace ec
