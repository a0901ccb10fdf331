#pragma once

#include "engine/async/Task.h"
#include "engine/scene/objects/Component.h"

namespace game {

// The desktop keyboard pressing the on-screen controls as a finger would: it raises the bus
// events of the touch buttons, so that the touch input (MobileInput) sees the same flow.
//   Left Arrow or A:  down -> input_left,  up -> input_left_unpress
//   Right Arrow or D: down -> input_right, up -> input_right_unpress
//   Space, Up Arrow or W: down -> input_jump
// Up jumps as a platformer player expects, and W mirrors it as A and D mirror the arrows; these are
// the keys of the input config's "Jump" too, so the chicks jump with the hen. The keys of a direction
// act as one control: it is pressed while either is held. A press and release within one frame is
// raised as press then release. Per frame the events go left, right, jump.
//
// It reads the keys right after each frame's platform events, before any frame step, as the
// touch buttons' own events are delivered: a key pressed before a frame moves the hen in that
// frame's physics steps, and a jump reaches the frame's updates before the touch input's clearing
// loop forgets it. It therefore needs GameInput.Init (the boot) to have run before it is enabled;
// it reads ec::Input::Current().
//
// Place it on the level scenes' "Mobile Manager" object, which survives scene loads: one bridge
// serves the whole run. A later level's copy lives until its object is destroyed at the end of
// its first frame; the events it raises meanwhile repeat the first bridge's and change nothing,
// since the touch input counts no presses. When its object becomes inactive it raises no release
// for held keys; when active again it presses the keys still held.
class KeyboardTouchBridge : public ec::Component {
public:
    void OnEnable() override;

    // Enters KeyboardTouchBridge in the component type table; content sets none of its fields.
    static void RegisterType();

private:
    ec::Task<void> Bridge();
    void Poll();

    bool leftHeld_ = false;
    bool rightHeld_ = false;
};

}  // namespace game
