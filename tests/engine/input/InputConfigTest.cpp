/*
 * Checks how a JSON text becomes an InputConfig: a malformed one must be refused with an error
 * that names its source and the place in it, and a good one must fill the fields of its bindings.
 * The refusals form a table whose texts go through ErrorOf, which turns the thrown error into a
 * string to compare. The last two tests read through ContentFiles, so they set its root before
 * calling Load. One of them feeds the loaded config to a live Input, to see that key presses reach
 * the inputs by name.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/base/ContentFiles.h"
#include "engine/input/Input.h"
#include "engine/input/InputConfig.h"

namespace ec {
namespace {

// Returns the message of the runtime_error that Parse throws, or "no error" when the text is
// accepted, so a config that should have been refused fails the comparison. An exception of
// another kind is not caught here and fails the test by itself.
std::string ErrorOf(const std::string& text) {
    try {
        InputConfig::Parse(text, "test.json");
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

struct ErrorCase {
    const char* name;
    const char* text;
    const char* message;  // after "input config test.json: "
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class ConfigErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ConfigErrors, NameTheFileAndThePlace) {
    const std::string error = ErrorOf(GetParam().text);
    const std::string prefix = std::string("input config test.json: ") + GetParam().message;
    // Only as much of the error is compared as the row spells out, so a row may stop early, as
    // "expected a number from 0" does. A shorter error is no problem for substr, which clips at
    // the end and then compares unequal.
    EXPECT_EQ(error.substr(0, prefix.size()), prefix) << error;
}

// A place is written as a path, with zero-based indexes for lists: the misspelled second key of
// Jump is inputs.Jump.keys[1]. The PressPointInsideDeadZone row sets no press_point, so it is the
// default that fails to lie above 0.6. The lambda at the end puts the row's name into the test's
// name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    InputConfig, ConfigErrors,
    testing::Values(
        ErrorCase{"NotJson", R"({"inputs": )", "not JSON"},
        ErrorCase{"NotAnObject", R"([])", "expected an object"},
        ErrorCase{"NoInputs", R"({})", "missing \"inputs\""},
        ErrorCase{"UnknownTopField", R"({"inputs": {}, "deadzone": 0.1})", "deadzone: unknown field"},
        ErrorCase{"InputsNotAnObject", R"({"inputs": []})", "inputs: expected an object of named inputs"},
        ErrorCase{"UnknownKeyName", R"({"inputs": {"Jump": {"keys": ["Space", "Spcae"]}}})",
                  "inputs.Jump.keys[1]: unknown key name \"Spcae\""},
        ErrorCase{"KeysNotAList", R"({"inputs": {"Jump": {"keys": "Space"}}})",
                  "inputs.Jump.keys: expected a list of names"},
        ErrorCase{"KeyNotAText", R"({"inputs": {"Jump": {"negative_keys": [32]}}})",
                  "inputs.Jump.negative_keys[0]: expected a name"},
        ErrorCase{"UnknownPadButton", R"({"inputs": {"Jump": {"pad_buttons": ["a", "z"]}}})",
                  "inputs.Jump.pad_buttons[1]: unknown pad button name \"z\""},
        ErrorCase{"UnknownPadAxis", R"({"inputs": {"H": {"pad_axes": [{"axis": "leftz"}]}}})",
                  "inputs.H.pad_axes[0].axis: unknown pad axis name \"leftz\""},
        ErrorCase{"PadAxisWithoutAxis", R"({"inputs": {"H": {"pad_axes": [{"invert": true}]}}})",
                  "inputs.H.pad_axes[0]: missing \"axis\""},
        ErrorCase{"InvertNotABool", R"({"inputs": {"H": {"pad_axes": [{"axis": "leftx", "invert": 1}]}}})",
                  "inputs.H.pad_axes[0].invert: expected true or false"},
        ErrorCase{"MisspelledField", R"({"inputs": {"Jump": {"key": ["Space"]}}})",
                  "inputs.Jump.key: unknown field"},
        ErrorCase{"BindsNothing", R"({"inputs": {"Jump": {}}})", "inputs.Jump: binds no key"},
        ErrorCase{"DeadZoneOfOne", R"({"dead_zone": 1, "inputs": {}})",
                  "dead_zone: expected a number from 0"},
        ErrorCase{"DeadZoneNotANumber", R"({"dead_zone": "0.2", "inputs": {}})",
                  "dead_zone: expected a number"},
        ErrorCase{"PressPointInsideDeadZone", R"({"dead_zone": 0.6, "inputs": {}})",
                  "press_point must be above dead_zone"},
        ErrorCase{"ZeroSensitivity", R"({"inputs": {"H": {"keys": ["D"], "sensitivity": 0}}})",
                  "inputs.H.sensitivity: expected a number above 0"},
        ErrorCase{"GravityWithoutSensitivity", R"({"inputs": {"H": {"keys": ["D"], "gravity": 3}}})",
                  "inputs.H: \"gravity\" and \"snap\" need \"sensitivity\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputConfigTest, ReadsEveryField) {
    const InputConfig config = InputConfig::Parse(R"({"dead_zone": 0.1, "press_point": 0.7, "inputs": {
        "H": {"keys": ["D"], "negative_keys": ["A"], "pad_buttons": ["dpright"], "negative_pad_buttons": ["dpleft"],
              "pad_axes": [{"axis": "leftx"}, {"axis": "righty", "invert": true}],
              "sensitivity": 3, "gravity": 5, "snap": true}}})",
                                                  "test.json");
    EXPECT_FLOAT_EQ(config.deadZone, 0.1f);
    EXPECT_FLOAT_EQ(config.pressPoint, 0.7f);
    const InputBinding& h = config.inputs.at("H");
    EXPECT_EQ(h.keys, std::vector<Key>{Key::D});
    EXPECT_EQ(h.negativeKeys, std::vector<Key>{Key::A});
    EXPECT_EQ(h.padButtons, std::vector<PadButton>{PadButton::DpadRight});
    EXPECT_EQ(h.negativePadButtons, std::vector<PadButton>{PadButton::DpadLeft});
    // Stops the test if the count is wrong, because the lines below index both entries.
    ASSERT_EQ(h.padAxes.size(), 2u);
    EXPECT_EQ(h.padAxes[0].axis, PadAxis::LeftX);
    // The first axis leaves "invert" out, so this checks the default; the second one sets it.
    EXPECT_FALSE(h.padAxes[0].invert);
    EXPECT_EQ(h.padAxes[1].axis, PadAxis::RightY);
    EXPECT_TRUE(h.padAxes[1].invert);
    EXPECT_FLOAT_EQ(h.sensitivity, 3);
    EXPECT_FLOAT_EQ(h.gravity, 5);
    EXPECT_TRUE(h.snap);
}

// The game reads these names; each row is a key the player expects to work for them.
TEST(InputConfigTest, ContentFileBindsTheNamesTheGameReads) {
    ContentFiles::SetRoot(EC_CONTENT_DIR);
    Input input{InputConfig::Load("input.json")};
    // One key may serve several inputs and one input several keys: Up must press both Jump and
    // Vertical, and Jump must answer to Space as well.
    const std::vector<std::pair<const char*, std::vector<const char*>>> rows = {
        {"Space", {"Jump", "Submit"}},
        {"Up", {"Jump", "Vertical"}},
        {"Escape", {"Pause", "Cancel"}},
        {"R", {"Restart"}},
        {"Return", {"Submit"}},
        {"Left", {"Horizontal"}},
        {"Right", {"Horizontal"}},
        {"A", {"Horizontal"}},
        {"D", {"Horizontal"}},
        {"Down", {"Vertical"}},
        {"W", {"Vertical"}},
        {"S", {"Vertical"}},
    };
    // Each row has a frame of its own and lets its key go at the end. Otherwise Space, still held,
    // would keep Jump pressed, and the Up row could not show a new press of it.
    for (const auto& row : rows) {
        input.BeginFrame();
        input.KeyEvent(row.first, true);
        for (const char* name : row.second)
            EXPECT_TRUE(input.GetButtonDown(name)) << row.first << " -> " << name;
        input.KeyEvent(row.first, false);
    }
    input.BeginFrame();
    input.KeyEvent("Left", true);
    input.KeyEvent("Up", true);
    // Read in the same frame as the press, so an exact -1 is possible only if the value does not
    // ramp up over time.
    EXPECT_EQ(input.GetAxis("Horizontal"), -1) << "left is negative, with no smoothing";
    EXPECT_EQ(input.GetAxis("Vertical"), 1) << "up is positive";
}

TEST(InputConfigTest, MissingContentFileNamesTheKey) {
    ContentFiles::SetRoot(EC_CONTENT_DIR);
    try {
        InputConfig::Load("no-such-input.json");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        // Looks for the file name alone, which leaves the rest of the wording free to change.
        EXPECT_NE(std::string(error.what()).find("no-such-input.json"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace ec
