#pragma once

namespace ec {

// The frame's hooks into the systems that the runtime wires (platform input, physics, drawing).

// Frame step 1 for platform input (keys, pads, pointer and the UI events they cause), delivered
// before any frame step. Focus and quit events it posts to the engine arrive in the same step.
class FrameEventSource {
public:
    virtual ~FrameEventSource() = default;
    virtual void DeliverEvents() = 0;
};

// Frame step 5 (implemented by the drawing module): visibility changes first (OnBecameVisible /
// OnBecameInvisible, computed in headless runs too), then drawing, which a headless presenter
// skips unless a screenshot is due.
class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    virtual void UpdateVisibility() = 0;
    virtual void Draw() = 0;
};

// The physics simulation as the frame sees it (implemented by the physics module). The engine
// calls Step once per owed physics step, after the FixedUpdate notifications; Step simulates and
// then delivers the contact and trigger notifications it collected (never from inside the
// simulation's callbacks, where the world must not change).
class PhysicsStepper {
public:
    virtual ~PhysicsStepper() = default;
    virtual void Step(float seconds) = 0;
};

}  // namespace ec
