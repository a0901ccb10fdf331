#pragma once

namespace ec {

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
