/*
 * Checks how controller JSON becomes states, parameters and transitions, and how bad JSON is
 * refused. One test parses a full controller and reads back each part, one covers the defaults,
 * and a table of broken texts covers the errors. States are referred to by their index in the
 * file, so the expected numbers follow the order of the JSON lists. Transitions are the exception,
 * since they are reordered by priority while parsing. Nothing is played here and no clip is
 * loaded; clip names are only compared as keys.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "tests/engine/animation/AnimationTestHelpers.h"

namespace ec {
namespace {

// A controller with four parameters, the given transitions and two states unless others are given.
std::string Controller(const std::string& transitions, const std::string& states = "") {
    // The arguments are pasted in unescaped and must be comma-separated JSON objects without the
    // surrounding brackets; an empty `transitions` gives an empty list. Giving `states` removes
    // Idle and Walk, so transitions passed along with it must name the new states.
    return R"({
        "parameters": [{"name": "Walking", "type": "bool"}, {"name": "Dismay", "type": "trigger"},
                       {"name": "Speed", "type": "float"}, {"name": "Lives", "type": "int"}],
        "states": [)" +
           (states.empty() ? R"({"name": "Idle", "clip": "Idle.anim"}, {"name": "Walk", "clip": "Walk.anim"})"
                           : states) +
           R"(],
        "transitions": [)" +
           transitions + "]}";
}

TEST(AnimatorControllerTest, ReadsStatesParametersAndTransitionsInPriorityOrder) {
    // The any-state transition is deliberately written second, so that its move to the front is
    // visible. Idle.anim is shared by two states and Blank has no clip, which matters for the list
    // of clip keys.
    const AnimatorController controller = AnimatorController::Parse(R"({
        "parameters": [{"name": "Walking", "type": "bool", "default": true}, {"name": "Dismay", "type": "trigger"},
                       {"name": "Speed", "type": "float", "default": 1.5}, {"name": "Lives", "type": "int", "default": 3}],
        "states": [{"name": "Idle", "clip": "Hen/Idle.anim"}, {"name": "Walk", "clip": "Hen/Walk.anim", "speed": 2},
                   {"name": "Dismay", "clip": "Hen/Idle.anim"}, {"name": "Blank"}],
        "defaultState": "Walk",
        "transitions": [
            {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walking", "equals": true}]},
            {"from": "any state", "to": "Dismay", "conditions": [{"parameter": "Dismay"}], "toSelf": true},
            {"from": "Dismay", "to": "Idle", "exitTime": 1}
        ]})",
                                                                    "Hen.controller");
    EXPECT_EQ(controller.Source(), "Hen.controller");
    // "Walk" is the second state, so index 1 shows that the named default wins over the first
    // state.
    EXPECT_EQ(controller.DefaultState(), 1);
    EXPECT_FLOAT_EQ(controller.States()[1].speed, 2);
    // A state may go without a clip; its key is then empty.
    EXPECT_EQ(controller.States()[3].clip, "");
    // Each clip is listed once though two states use Hen/Idle.anim, and the empty key of Blank is
    // left out. The list can thus serve as the set of clips to load.
    EXPECT_EQ(controller.ClipKeys(), (std::vector<std::string>{"Hen/Idle.anim", "Hen/Walk.anim"}));
    // The initial value has a separate field for each parameter type: `flag` for a bool, `number`
    // for a float and `whole` for an int.
    EXPECT_TRUE(controller.Parameters()[0].initial.flag);
    EXPECT_FLOAT_EQ(controller.Parameters()[2].initial.number, 1.5f);
    EXPECT_EQ(controller.Parameters()[3].initial.whole, 3);

    const auto& transitions = controller.Transitions();
    // An assertion rather than an expectation, because the lines below index three transitions and
    // would read past the end of a shorter list.
    ASSERT_EQ(transitions.size(), 3u);
    EXPECT_EQ(transitions[0].from, AnimatorTransition::kAnyState) << "any-state transitions come first";
    EXPECT_TRUE(transitions[0].toSelf);
    // The condition in the file names only the parameter; the test to apply comes from the
    // parameter being a trigger.
    EXPECT_EQ(transitions[0].conditions[0].mode, AnimatorCondition::Mode::TriggerSet);
    // Behind the any-state transition the others keep their file order: Idle to Walk, then Dismay
    // to Idle. States are stored as indexes, so Idle is 0 and Walk is 1.
    EXPECT_EQ(transitions[1].from, 0);
    EXPECT_EQ(transitions[1].to, 1);
    // For a bool, "equals": true is turned into its own mode instead of a stored operand.
    EXPECT_EQ(transitions[1].conditions[0].mode, AnimatorCondition::Mode::IsTrue);
    // value() throws when there is no exit time, so this also checks that one was read. The exit
    // time is what allows this transition to have no conditions.
    EXPECT_FLOAT_EQ(transitions[2].exitTime.value(), 1);
    EXPECT_TRUE(transitions[2].conditions.empty());
}

TEST(AnimatorControllerTest, DefaultsToTheFirstState) {
    // The helper writes no "defaultState", and the empty transition list must be accepted.
    const AnimatorController controller = AnimatorController::Parse(Controller(""), "Hen.controller");
    EXPECT_EQ(controller.DefaultState(), 0);
    EXPECT_EQ(controller.FindState("Walk"), 1);
    // An unknown name gives -1 instead of an error, so a caller has to check the result before
    // using it as an index.
    EXPECT_EQ(controller.FindState("Run"), -1);
}

TEST(AnimatorControllerTest, LoadErrorsNameTheFileAndPlace) {
    // Each text is meant to break a single rule, and the items before the bad one are valid so
    // that the reported index is tested: with a good first transition and "Sit" in the second, the
    // error must say transitions[1]. "any state" is refused as a state name because transitions
    // use it as a source; as a target it counts as an unknown state. Fractions for an int, such as
    // 0.5 or 2.5, are refused and not rounded.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"{", "Hen.controller: not JSON"},
        {R"({"parameters": []})", "Hen.controller: states: missing"},
        {R"({"states": []})", "Hen.controller: states: expected at least one state"},
        {Controller("", R"({"name": "A"}, {"name": "B"}, {"name": "C", "clip": 5})"),
         "Hen.controller: states[2].clip: expected a text"},
        {Controller("", R"({"name": "A"}, {"name": "A"})"),
         "Hen.controller: states[1].name: a second state \"A\""},
        {Controller("", R"({"name": "any state"})"),
         "Hen.controller: states[0].name: \"any state\" is reserved"},
        {Controller("", R"({"name": "A", "speed": -1})"),
         "Hen.controller: states[0].speed: expected a speed of 0 or more"},
        {Controller("", R"({"name": "A", "motion": "x"})"), "Hen.controller: states[0].motion: unknown key"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})",
         "Hen.controller: defaultState: unknown state \"B\""},
        {R"({"parameters": [{"name": "P", "type": "vector"}], "states": [{"name": "A"}]})",
         "Hen.controller: parameters[0].type: expected \"bool\", \"trigger\", \"float\" or \"int\""},
        {R"({"parameters": [{"name": "P", "type": "trigger", "default": true}], "states": [{"name": "A"}]})",
         "Hen.controller: parameters[0].default: a trigger has no default"},
        {R"({"parameters": [{"name": "P", "type": "int", "default": 0.5}], "states": [{"name": "A"}]})",
         "Hen.controller: parameters[0].default: expected a whole number"},
        {R"({"parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "int"}], "states": [{"name": "A"}]})",
         "Hen.controller: parameters[1].name: a second parameter \"P\""},
        {Controller(R"({"from": "Idle", "to": "Run", "exitTime": 1})"),
         "Hen.controller: transitions[0].to: unknown state \"Run\""},
        {Controller(
             R"({"from": "Idle", "to": "Walk", "exitTime": 1}, {"from": "Sit", "to": "Walk", "exitTime": 1})"),
         "Hen.controller: transitions[1].from: unknown state \"Sit\""},
        {Controller(R"({"from": "Idle", "to": "any state", "exitTime": 1})"),
         "Hen.controller: transitions[0].to: unknown state \"any state\""},
        {Controller(R"({"from": "Idle", "to": "Walk"})"),
         "Hen.controller: transitions[0]: needs conditions or an exit time"},
        {Controller(R"({"from": "Idle", "to": "Walk", "exitTime": 1, "duration": 0.25})"),
         "Hen.controller: transitions[0].duration: unknown key"},
        {Controller(R"({"from": "Idle", "to": "Walk", "exitTime": -1})"),
         "Hen.controller: transitions[0].exitTime: expected an exit time of 0 or more"},
        {Controller(R"({"from": "Idle", "to": "Walk", "exitTime": 1, "toSelf": true})"),
         "Hen.controller: transitions[0].toSelf: only for \"any state\" transitions"},
        {Controller(
             R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Running", "equals": true}]})"),
         "Hen.controller: transitions[0].conditions[0].parameter: unknown parameter \"Running\""},
        {Controller(R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walking"}]})"),
         "Hen.controller: transitions[0].conditions[0]: a bool condition needs \"equals\""},
        {Controller(
             R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walking", "equals": 1}]})"),
         "Hen.controller: transitions[0].conditions[0].equals: expected true or false"},
        {Controller(
             R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Dismay", "equals": true}]})"),
         "Hen.controller: transitions[0].conditions[0].equals: a trigger condition has no test"},
        {Controller(R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "equals": 1}]})"),
         "Hen.controller: transitions[0].conditions[0]: a float condition needs \"greater\" or \"less\""},
        {Controller(
             R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Lives", "greater": 1, "less": 3}]})"),
         "Hen.controller: transitions[0].conditions[0]: expected one test, found \"greater\" and \"less\""},
        {Controller(R"({"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Lives", "less": 2.5}]})"),
         "Hen.controller: transitions[0].conditions[0].less: expected a whole number"},
        {Controller(R"({"from": "Idle", "to": "Walk", "conditions": {"parameter": "Dismay"}})"),
         "Hen.controller: transitions[0].conditions: expected a list"},
    };
    // Only a std::runtime_error counts as the expected refusal; another exception type would pass
    // through the helper and fail the test.
    for (const auto& c : cases)
        test::ExpectError([&] { AnimatorController::Parse(c.text, "Hen.controller"); }, c.message, c.text);
}

}  // namespace
}  // namespace ec
