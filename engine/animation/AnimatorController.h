#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorStateDef.h"
#include "engine/animation/AnimatorTransition.h"

namespace ec {

// A ".controller" content file: parameters, states, the default state and transitions. Every
// name a transition or condition uses is resolved at load, so a running machine never meets an
// unknown one. Immutable once read; one controller serves every animator using it.
class AnimatorController {
public:
    // The reserved `from` of a transition that may leave any state.
    static constexpr const char* kAnyStateName = "any state";

    // Reads a controller from its JSON text; errors name `source` and the JSON place.
    static AnimatorController Parse(const std::string& text, const std::string& source);
    // The asset-store entry point (safe off the main thread).
    static std::shared_ptr<const AnimatorController> Decode(const std::string& key, const std::string& text);

    const std::string& Source() const { return source_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorStateDef>& States() const { return states_; }
    // Any-state transitions first, then the others, each group in file order: the order of priority.
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }

    // Index of the state or parameter of that name, or -1.
    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    // The distinct clip keys of the states, in state order: what must be loaded before playing.
    std::vector<std::string> ClipKeys() const;

private:
    AnimatorController() = default;

    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorStateDef> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace ec
