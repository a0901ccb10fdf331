/*
 * Plays one controller: it keeps the current state, the time spent in it and the parameter values,
 * and moves between states as Update advances the time. stateClips_ and values_ run parallel to
 * the controller's states and parameters, so the indices resolved at load address them directly.
 * Update collects the current clip's events, then asks ChooseTransition for a way out, which
 * relies on ExitReached and Holds. Parameters set between updates steer that choice, and
 * CurrentPose shows the result.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace ec {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
    }
    return "?";
}

// What a state without a clip counts as one pass, as common engines do.
constexpr double kEmptyStateLength = 1.0;

}  // namespace

// Clips are looked up here for all states, so a missing one stops construction and not a later
// update.
AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller,
                                           const ClipSet& clips)
    : controller_(std::move(controller)) {
    if (controller_ == nullptr) throw std::runtime_error("animator: no controller");
    for (const AnimatorStateDef& state : controller_->States()) {
        std::shared_ptr<const AnimationClip> clip;
        if (!state.clip.empty()) {
            const auto found = clips.find(state.clip);
            if (found == clips.end() || found->second == nullptr)
                throw std::runtime_error(controller_->Source() + ": clip \"" + state.clip + "\" of state \"" +
                                         state.name + "\" is not loaded");
            clip = found->second;
        }
        // Pushed even when null, to keep each clip at its state's index.
        stateClips_.push_back(std::move(clip));
    }
    for (const AnimatorParameter& parameter : controller_->Parameters()) values_.push_back(parameter.initial);
    Enter(controller_->DefaultState());
}

// Shared by the setters and getters: gives the index into values_, or throws for an unknown name
// or a different type. Nothing is converted, so SetFloat on an int parameter throws.
int AnimatorStateMachine::Parameter(const std::string& name, AnimatorParameterType type) const {
    const int index = controller_->FindParameter(name);
    if (index < 0) throw std::runtime_error(controller_->Source() + ": no parameter \"" + name + "\"");
    const AnimatorParameterType actual = controller_->Parameters()[index].type;
    if (actual != type)
        throw std::runtime_error(controller_->Source() + ": parameter \"" + name + "\" is a " +
                                 TypeName(actual) + ", not a " + TypeName(type));
    return index;
}

void AnimatorStateMachine::SetBool(const std::string& name, bool value) {
    values_[Parameter(name, AnimatorParameterType::Bool)].flag = value;
}
bool AnimatorStateMachine::GetBool(const std::string& name) const {
    return values_[Parameter(name, AnimatorParameterType::Bool)].flag;
}
// Stays set across updates until a transition that tests it is taken or ResetTrigger clears it.
void AnimatorStateMachine::SetTrigger(const std::string& name) {
    values_[Parameter(name, AnimatorParameterType::Trigger)].flag = true;
}
void AnimatorStateMachine::ResetTrigger(const std::string& name) {
    values_[Parameter(name, AnimatorParameterType::Trigger)].flag = false;
}
void AnimatorStateMachine::SetFloat(const std::string& name, float value) {
    values_[Parameter(name, AnimatorParameterType::Float)].number = value;
}
float AnimatorStateMachine::GetFloat(const std::string& name) const {
    return values_[Parameter(name, AnimatorParameterType::Float)].number;
}
void AnimatorStateMachine::SetInteger(const std::string& name, int value) {
    values_[Parameter(name, AnimatorParameterType::Int)].whole = value;
}
int AnimatorStateMachine::GetInteger(const std::string& name) const {
    return values_[Parameter(name, AnimatorParameterType::Int)].whole;
}

// Checks no transition or condition. Playing the current state restarts it, and parameters, set
// triggers included, are left alone.
void AnimatorStateMachine::Play(const std::string& stateName) {
    const int state = controller_->FindState(stateName);
    if (state < 0) throw std::runtime_error(controller_->Source() + ": no state \"" + stateName + "\"");
    Enter(state);
}

void AnimatorStateMachine::Enter(int state) {
    state_ = state;
    time_ = 0;
    // Makes the next Update include events at time 0, which the range (from, to] would leave out.
    atStart_ = true;
}

std::vector<AnimationEvent> AnimatorStateMachine::Update(float deltaSeconds) {
    // Written as a negation so that NaN, which compares false, is refused too.
    if (!(deltaSeconds >= 0) || !std::isfinite(deltaSeconds))
        throw std::runtime_error(controller_->Source() + ": animator update by " +
                                 std::to_string(deltaSeconds) + " s; expected a finite time of 0 or more");
    const double from = time_;
    // Not wrapped at the clip's end: CollectEvents and ExitReached need to see how many loops have
    // passed.
    time_ += static_cast<double>(deltaSeconds) * controller_->States()[state_].speed;

    std::vector<AnimationEvent> events;
    if (const auto& clip = stateClips_[state_]) clip->CollectEvents(from, time_, atStart_, events);
    // Cleared before a transition can be taken, since Enter sets it again for the new state.
    atStart_ = false;

    // At most one transition is taken per update, and the new state starts at 0 whatever time was
    // left over. The events returned are still those of the state being left.
    if (const AnimatorTransition* transition = ChooseTransition(from / ClipLength(), time_ / ClipLength())) {
        // Uses up just the triggers that the taken transition tests; others stay set for later.
        for (const AnimatorCondition& condition : transition->conditions)
            if (condition.mode == AnimatorCondition::Mode::TriggerSet)
                values_[condition.parameter].flag = false;
        Enter(transition->to);
    }
    return events;
}

// The first match in the controller's list wins. Exit time and conditions must both hold; with no
// conditions the exit time alone decides.
const AnimatorTransition* AnimatorStateMachine::ChooseTransition(double from, double to) const {
    for (const AnimatorTransition& transition : controller_->Transitions()) {
        if (transition.from == AnimatorTransition::kAnyState) {
            // Without this, a bool condition that stays true would restart the state on each
            // update.
            if (transition.to == state_ && !transition.toSelf) continue;
        } else if (transition.from != state_) {
            continue;
        }
        if (transition.exitTime && !ExitReached(transition, from, to)) continue;
        bool holds = true;
        for (const AnimatorCondition& condition : transition.conditions) holds = holds && Holds(condition);
        if (holds) return &transition;
    }
    return nullptr;
}

bool AnimatorStateMachine::Holds(const AnimatorCondition& condition) const {
    const AnimatorParameterValue& value = values_[condition.parameter];
    // Greater and Less serve both number types, so the parameter's type picks the field to
    // compare.
    const bool isInt = controller_->Parameters()[condition.parameter].type == AnimatorParameterType::Int;
    using Mode = AnimatorCondition::Mode;
    switch (condition.mode) {
        case Mode::IsTrue:
        case Mode::TriggerSet:
            return value.flag;
        case Mode::IsFalse:
            return !value.flag;
        case Mode::Greater:
            return isInt ? value.whole > condition.whole : value.number > condition.number;
        case Mode::Less:
            return isInt ? value.whole < condition.whole : value.number < condition.number;
        case Mode::Equals:
            return value.whole == condition.whole;
        case Mode::NotEquals:
            return value.whole != condition.whole;
    }
    return false;
}

// `from` and `to` are the normalized times before and after this update's play. An exit time of 1
// or more, or on a clip that does not loop, is reached once and stays reached. Below 1 on a looping
// clip it comes round each loop: reached from that point to the end of the loop, or when this
// update passed the point (a long step may jump over the rest of the loop).
bool AnimatorStateMachine::ExitReached(const AnimatorTransition& transition, double from, double to) const {
    const double exit = *transition.exitTime;
    const auto& clip = stateClips_[state_];
    if (to < exit) return false;
    if (exit >= 1 || clip == nullptr || !clip->Loops()) return true;
    // The latest time up to `to` at which the exit point came round. With exit 0.75, a step from
    // 0.7 to 2.1 gives 0.75 + floor(1.35) = 1.75, later than 0.7, so it counts. A step from 0.9 to
    // 1.1 gives 0.75, which is not later, and the remainder 0.1 is below 0.75, so it does not.
    const double lastPoint = exit + std::floor(to - exit);
    return lastPoint > from || to - std::floor(to) >= exit;
}

double AnimatorStateMachine::ClipLength() const {
    const auto& clip = stateClips_[state_];
    return clip == nullptr ? kEmptyStateLength : clip->Length();
}

const std::string& AnimatorStateMachine::CurrentStateName() const {
    return controller_->States()[state_].name;
}

bool AnimatorStateMachine::IsInState(const std::string& name) const { return CurrentStateName() == name; }

// Counts passes without wrapping: 2.5 is halfway through the third one.
float AnimatorStateMachine::NormalizedTime() const { return static_cast<float>(time_ / ClipLength()); }

// LocalTime comes first because Sample clamps and does not wrap: 2.5 s into a looping clip of 1 s
// is sampled at 0.5. A state without a clip gives the default pose, with no sprite, no offset and
// scale 1.
AnimationPose AnimatorStateMachine::CurrentPose() const {
    const auto& clip = stateClips_[state_];
    return clip == nullptr ? AnimationPose{} : clip->Sample(clip->LocalTime(time_));
}

}  // namespace ec
