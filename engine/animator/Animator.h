#pragma once

#include <optional>
#include <string>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/animator/AnimatorStateInfo.h"
#include "engine/animator/PoseLayer.h"
#include "engine/scene/objects/Component.h"

namespace ec {

// Plays an animation controller (".controller" content, docs/animation.md) on its object.
//
// Each LateUpdate while active and enabled (so that parameters set by any Update or physics step
// of the frame count in that frame), the state machine advances by the frame's game time
// (scaled: animation stops at time scale 0) × `speed`; then the events it passed are sent to the
// object as named messages (SendMessage, with the event's int, float or text argument); then the
// current pose is shown: position, rotation and scale offsets laid on the transform (PoseLayer:
// the rest pose is the transform when the animator first shows a pose; code may still move and
// mirror the object) and the pose's sprite key, if any, given to a SpriteRenderer on the object.
// An inactive object or a disabled animator does not advance; its state and parameters stay.
//
// The controller and its clips are read through ContentFiles when `controller` is first needed
// (Awake, or any operation) and again whenever it names another key. A controller or clip that
// cannot be read is logged once per key and the animator stays still: operations do nothing and
// queries read false, 0 or an empty state. Unknown parameter or state names throw
// std::runtime_error naming them and the controller. Main thread only.
class Animator : public Component {
public:
    std::string controller;  // content key of a .controller
    float speed = 1;         // multiplier on game time; below 0 (or not finite) holds the animation

    void Awake() override;
    void LateUpdate() override;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);

    // Switches to the state at once, at its time 0 (restarting it when it is the current one); on
    // an active and enabled animator its pose shows at once.
    void Play(const std::string& state);
    bool IsInState(const std::string& state);
    AnimatorStateInfo GetCurrentAnimatorStateInfo();

    // Enters Animator in the component type table with its fields and the operations Play,
    // SetTrigger and ResetTrigger (text argument), so content links can call them.
    static void RegisterType();

private:
    // Loads the controller when `controller` names another key; false when there is no machine.
    bool Prepare();
    void Load();
    void ShowPose();
    float EffectiveSpeed() const;

    std::optional<AnimatorStateMachine> machine_;
    std::string loadedController_;  // the key machine_ was made from (or failed to load)
    PoseLayer layer_;
};

}  // namespace ec
