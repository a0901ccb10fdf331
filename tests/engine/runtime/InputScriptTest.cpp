/*
 * Parses input scripts from JSON text and checks the sorted events, how they are handed out by
 * frame, and the wording of errors. A script is parsed once into a list ordered by frame, and
 * TakeDue then consumes that list as the frame number rises.
 */
#include "engine/runtime/InputScript.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ec {
namespace {

TEST(InputScript, ReadsEveryKindOfEventSortedByFrame) {
    InputScript script = InputScript::Parse(R"([
        {"frame": 30, "key": "Right", "down": true},
        {"frame": 10, "pointer": "down", "node": "ctrl_jump"},
        {"frame": 10, "pointer": "up", "x": 640, "y": 360, "id": 1},
        {"frame": 300, "focus": false},
        {"frame": 400, "quit": true}
    ])",
                                            "s.json");
    const auto& events = script.Events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(script.source(), "s.json");
    // The index is the zero-based place in the text: the pointer press for frame 10 is written
    // second, so it keeps index 1 although sorting puts it first.
    EXPECT_EQ(events[0].index, 1u) << "sorting keeps each event's place in the file";
    EXPECT_EQ(events[0].node, "ctrl_jump");
    EXPECT_EQ(events[1].kind, ScriptEvent::Kind::Pointer);
    // Two events share frame 10, and they stay in the order in which they were written.
    EXPECT_EQ(events[1].phase, ScriptEvent::PointerPhase::Up);
    EXPECT_FLOAT_EQ(events[1].x, 640);
    EXPECT_EQ(events[1].id, 1);
    EXPECT_EQ(events[2].key, "Right");
    EXPECT_TRUE(events[2].down);
    EXPECT_EQ(events[3].kind, ScriptEvent::Kind::Focus);
    EXPECT_FALSE(events[3].down);
    EXPECT_EQ(events[4].kind, ScriptEvent::Kind::Quit);
}

TEST(InputScript, TakeDueHandsOutEachEventOnce) {
    InputScript script =
        InputScript::Parse(R"([{"frame": 2, "quit": true}, {"frame": 5, "focus": true}])", "s");
    EXPECT_TRUE(script.TakeDue(1).empty());
    // An event is due once its frame has been reached, so the one for frame 2 is still handed out
    // when the first later call asks for frame 3.
    EXPECT_EQ(script.TakeDue(3).size(), 1u);
    EXPECT_TRUE(script.TakeDue(4).empty());
    EXPECT_EQ(script.TakeDue(9).size(), 1u);
    EXPECT_TRUE(script.TakeDue(10).empty());
}

TEST(InputScript, ErrorsNameTheSourceAndThePlace) {
    // Each pair holds a script and a part of the message it must cause. The number in brackets is
    // the zero-based event, so a fault in the second event reads [1].
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "s.json: not JSON"},
        {"{}", "s.json: expected a JSON list"},
        {R"([{"key": "A", "down": true}])", "s.json: [0].frame: missing"},
        {R"([{"frame": 0, "quit": true}])", "s.json: [0].frame: expected a whole number >= 1"},
        {R"([{"frame": 1, "quit": true}, {"frame": 2, "key": "A"}])", "s.json: [1].down: missing"},
        {R"([{"frame": 1, "pointer": "tap", "node": "x"}])", "s.json: [0].pointer: expected"},
        {R"([{"frame": 1, "pointer": "down", "x": 3}])", "needs \"node\" or \"x\" and \"y\""},
        {R"([{"frame": 1, "jump": 1}])", "s.json: [0]: expected one of"},
        {R"([{"frame": 1, "quit": true}, {"frame": 2, "key": "Rihgt", "down": true}])",
         "s.json: [1].key: unknown key name \"Rihgt\""},
    };
    for (const auto& [text, expected] : cases) {
        try {
            InputScript::Parse(text, "s.json");
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace ec
