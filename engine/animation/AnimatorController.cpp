/*
 * Turns the JSON text of a controller into an AnimatorController whose transitions and conditions
 * refer to states and parameters by index. Parse reads parameters first, then states, then
 * transitions, since the readers for transitions and conditions look names up in the lists filled
 * so far. The Read helpers each handle one kind of entry or field and fail at its JSON place, so
 * the caller gets either a complete controller or an exception. The Find methods serve both this
 * reading and later lookups by name.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <utility>

#include "engine/animation/AnimationJson.h"

namespace ec {
namespace {

AnimatorParameterType ReadType(const AnimationJson& field) {
    const std::string type = field.Text();
    if (type == "bool") return AnimatorParameterType::Bool;
    if (type == "trigger") return AnimatorParameterType::Trigger;
    if (type == "float") return AnimatorParameterType::Float;
    if (type == "int") return AnimatorParameterType::Int;
    field.Fail("expected \"bool\", \"trigger\", \"float\" or \"int\"");
}

// Without a "default" the value stays at false or zero. With one, only the field matching the type
// is filled, and the JSON kind must match: an int takes 3 but not 3.0.
AnimatorParameter ReadParameter(const AnimationJson& entry) {
    entry.ExpectObject({"name", "type", "default"});
    AnimatorParameter parameter;
    parameter.name = entry.Field("name").Text();
    parameter.type = ReadType(entry.Field("type"));
    if (!entry.Has("default")) return parameter;
    const AnimationJson initial = entry.Field("default");
    switch (parameter.type) {
        case AnimatorParameterType::Bool:
            parameter.initial.flag = initial.Bool();
            break;
        case AnimatorParameterType::Trigger:
            // Triggers begin unset, so even "default": false is refused.
            initial.Fail("a trigger has no default");
            break;
        case AnimatorParameterType::Float:
            parameter.initial.number = initial.Number();
            break;
        case AnimatorParameterType::Int:
            parameter.initial.whole = initial.Whole();
            break;
    }
    return parameter;
}

AnimatorStateDef ReadState(const AnimationJson& entry) {
    entry.ExpectObject({"name", "clip", "speed"});
    AnimatorStateDef state;
    const AnimationJson name = entry.Field("name");
    state.name = name.Text();
    // The name would be ambiguous in a transition's "from", where ReadTransition tests for it
    // before looking at the state names.
    if (state.name == AnimatorController::kAnyStateName)
        name.Fail("\"any state\" is reserved for transitions");
    if (entry.Has("clip")) state.clip = entry.Field("clip").Text();
    if (entry.Has("speed")) {
        const AnimationJson speed = entry.Field("speed");
        state.speed = speed.Number();
        // Zero passes: such a state stays at time 0, though conditions can still lead out of it.
        if (state.speed < 0) speed.Fail("expected a speed of 0 or more");
    }
    return state;
}

// The states must all be in `controller` by now, or a valid name would be refused as unknown.
int ReadStateName(const AnimationJson& field, const AnimatorController& controller) {
    const std::string name = field.Text();
    const int index = controller.FindState(name);
    if (index < 0) field.Fail("unknown state \"" + name + "\"");
    return index;
}

// The parameter's type decides which tests are allowed and what is stored: for an int parameter,
// "less": 10 gives Mode::Less with whole = 10, while for a float it fills number instead. The
// parameters must be in `controller` before this is called.
AnimatorCondition ReadCondition(const AnimationJson& entry, const AnimatorController& controller) {
    entry.ExpectObject({"parameter", "equals", "notEquals", "greater", "less"});
    const AnimationJson name = entry.Field("parameter");
    AnimatorCondition condition;
    condition.parameter = controller.FindParameter(name.Text());
    if (condition.parameter < 0) name.Fail("unknown parameter \"" + name.Text() + "\"");

    std::string test;
    for (const char* key : {"equals", "notEquals", "greater", "less"}) {
        if (!entry.Has(key)) continue;
        // `test` keeps the one test key found. A second is an error, so a range such as above 2
        // and below 5 takes two conditions on the same parameter.
        if (!test.empty()) entry.Fail("expected one test, found \"" + test + "\" and \"" + key + "\"");
        test = key;
    }
    using Mode = AnimatorCondition::Mode;
    switch (controller.Parameters()[condition.parameter].type) {
        case AnimatorParameterType::Trigger:
            if (!test.empty()) entry.Field(test.c_str()).Fail("a trigger condition has no test");
            condition.mode = Mode::TriggerSet;
            break;
        case AnimatorParameterType::Bool:
            if (test != "equals") entry.Fail("a bool condition needs \"equals\": true or false");
            // The wanted value becomes part of the mode: "equals": false gives IsFalse, and no
            // operand is stored.
            condition.mode = entry.Field("equals").Bool() ? Mode::IsTrue : Mode::IsFalse;
            break;
        case AnimatorParameterType::Float:
            if (test != "greater" && test != "less")
                entry.Fail("a float condition needs \"greater\" or \"less\"");
            condition.mode = test == "greater" ? Mode::Greater : Mode::Less;
            condition.number = entry.Field(test.c_str()).Number();
            break;
        case AnimatorParameterType::Int:
            if (test.empty())
                entry.Fail("an int condition needs \"equals\", \"notEquals\", \"greater\" or \"less\"");
            // `test` is one of the four known keys here, so the last branch can only be "less".
            condition.mode = test == "equals"      ? Mode::Equals
                             : test == "notEquals" ? Mode::NotEquals
                             : test == "greater"   ? Mode::Greater
                                                   : Mode::Less;
            condition.whole = entry.Field(test.c_str()).Whole();
            break;
    }
    return condition;
}

AnimatorTransition ReadTransition(const AnimationJson& entry, const AnimatorController& controller) {
    entry.ExpectObject({"from", "to", "conditions", "exitTime", "toSelf"});
    AnimatorTransition transition;
    const AnimationJson from = entry.Field("from");
    transition.from = from.Text() == AnimatorController::kAnyStateName ? AnimatorTransition::kAnyState
                                                                       : ReadStateName(from, controller);
    transition.to = ReadStateName(entry.Field("to"), controller);
    if (entry.Has("conditions"))
        for (const AnimationJson& condition : entry.Field("conditions").Items())
            transition.conditions.push_back(ReadCondition(condition, controller));
    if (entry.Has("exitTime")) {
        const AnimationJson exit = entry.Field("exitTime");
        transition.exitTime = exit.Number();
        // There is no upper limit: 2.5 means halfway through the third pass of the clip.
        if (*transition.exitTime < 0) exit.Fail("expected an exit time of 0 or more");
    }
    if (entry.Has("toSelf")) {
        const AnimationJson toSelf = entry.Field("toSelf");
        transition.toSelf = toSelf.Bool();
        // A transition from a named state back to itself is taken without this flag, so the flag
        // would have no effect there.
        if (transition.from != AnimatorTransition::kAnyState)
            toSelf.Fail("only for \"any state\" transitions");
    }
    // Without either it would be taken on every update.
    if (transition.conditions.empty() && !transition.exitTime) entry.Fail("needs conditions or an exit time");
    return transition;
}

}  // namespace

AnimatorController AnimatorController::Parse(const std::string& text, const std::string& source) {
    // Has to stay alive through the whole read, since the readers refer into it; the controller
    // copies what it keeps.
    const nlohmann::json document = AnimationJson::ParseDocument(text, source);
    const AnimationJson root(document, source);
    root.ExpectObject({"parameters", "states", "defaultState", "transitions"});

    AnimatorController controller;
    controller.source_ = source;
    if (root.Has("parameters")) {
        for (const AnimationJson& entry : root.Field("parameters").Items()) {
            AnimatorParameter parameter = ReadParameter(entry);
            // Checked before the push, so the new parameter is not compared with itself.
            if (controller.FindParameter(parameter.name) >= 0)
                entry.Field("name").Fail("a second parameter \"" + parameter.name + "\"");
            controller.parameters_.push_back(std::move(parameter));
        }
    }
    const AnimationJson states = root.Field("states");
    for (const AnimationJson& entry : states.Items()) {
        AnimatorStateDef state = ReadState(entry);
        if (controller.FindState(state.name) >= 0)
            entry.Field("name").Fail("a second state \"" + state.name + "\"");
        controller.states_.push_back(std::move(state));
    }
    if (controller.states_.empty()) states.Fail("expected at least one state");
    // When the key is absent, defaultState_ stays 0, the first state in the file; the check above
    // makes sure there is one.
    if (root.Has("defaultState"))
        controller.defaultState_ = ReadStateName(root.Field("defaultState"), controller);

    if (root.Has("transitions")) {
        // Holds back the transitions from named states until the any-state ones are all in place.
        // A file listing A to B, any state to C, B to A ends up as any state to C, A to B, B to A.
        std::vector<AnimatorTransition> fromStates;
        for (const AnimationJson& entry : root.Field("transitions").Items()) {
            AnimatorTransition transition = ReadTransition(entry, controller);
            auto& group =
                transition.from == AnimatorTransition::kAnyState ? controller.transitions_ : fromStates;
            group.push_back(std::move(transition));
        }
        controller.transitions_.insert(controller.transitions_.end(), fromStates.begin(), fromStates.end());
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Decode(const std::string& key,
                                                                     const std::string& text) {
    // The content key serves as the source named in errors. The default constructor is private, so
    // make_shared builds the object from Parse's result.
    return std::make_shared<const AnimatorController>(Parse(text, key));
}

// Parse refuses duplicate names, so at most one entry matches. Parse also relies on the -1 while
// the list is still being filled, to tell that a name is new.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// States without a clip add nothing and a shared clip is listed once: states with the clips idle,
// walk, none, idle give idle, walk.
std::vector<std::string> AnimatorController::ClipKeys() const {
    std::vector<std::string> keys;
    for (const AnimatorStateDef& state : states_)
        if (!state.clip.empty() && std::find(keys.begin(), keys.end(), state.clip) == keys.end())
            keys.push_back(state.clip);
    return keys;
}

}  // namespace ec
