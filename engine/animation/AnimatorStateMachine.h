#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"

namespace ec {

// The running animation of one object: its controller's parameters, the current state and how far
// it has played. Knows nothing of objects: the owner feeds Update with frame time, applies
// CurrentPose() and calls the returned events' operations.
//
// Update(dt) first plays the current state dt * speed further, then takes at most one transition
// (any-state transitions first, then the state's own, in file order): the first whose conditions
// all hold and whose exit time, if any, has been reached. A taken transition starts its target at
// time 0 and resets the triggers it tested; a trigger no transition uses stays set.
// One transition per update keeps cycles of always-true transitions from looping within a frame.
class AnimatorStateMachine {
public:
    using ClipSet = std::map<std::string, std::shared_ptr<const AnimationClip>>;

    // Starts in the default state at time 0. `clips` must hold every key of controller->ClipKeys();
    // throws std::runtime_error naming the first missing one.
    AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller, const ClipSet& clips);

    // Parameters by name; an unknown name or one of another type throws std::runtime_error naming
    // it and the controller. Setting never switches state by itself: the next Update does.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Switches to the state at once, at time 0 (restarts it when it is the current one); its pose
    // shows right away. Throws std::runtime_error naming an unknown state.
    void Play(const std::string& stateName);

    // Advances by `deltaSeconds` (>= 0; otherwise throws) and returns the events whose times the
    // current state passed, in order: an event at time 0 fires on the first update after the state
    // starts; a looping clip fires its events again each loop, a one-shot clip once, then holds its
    // last pose. Safe to call Play or setters from the returned events' handlers.
    std::vector<AnimationEvent> Update(float deltaSeconds);

    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& name) const;
    // Clip loops played in the current state: 0 at its start, 1 at the end of its first pass; keeps
    // growing past 1 for a one-shot clip that holds its end. A state without a clip counts 1 s as 1.
    float NormalizedTime() const;
    AnimationPose CurrentPose() const;

    const AnimatorController& Controller() const { return *controller_; }

private:
    int Parameter(const std::string& name, AnimatorParameterType type) const;
    void Enter(int state);
    bool Holds(const AnimatorCondition& condition) const;
    bool ExitReached(const AnimatorTransition& transition, double from, double to) const;
    const AnimatorTransition* ChooseTransition(double from, double to) const;
    double ClipLength() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::shared_ptr<const AnimationClip>> stateClips_;  // by state index; null for no clip
    std::vector<AnimatorParameterValue> values_;                    // by parameter index
    int state_ = 0;
    double time_ = 0;      // seconds of clip played in the current state
    bool atStart_ = true;  // nothing has played since the state started, so events at time 0 are due
};

}  // namespace ec
