/*
 * Drives named buttons and axes of Input from a small JSON config, using key events made by hand.
 * A frame is BeginFrame, then the key events, then EndEvents with the frame time, and only after
 * that are the getters read. Keys stay held from one frame to the next, so later checks in a test
 * build on the frames before them. The frame time handed to EndEvents decides how far a smoothed
 * axis moves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace ec {
namespace {

// Horizontal has no sensitivity, so its smoothed and raw values must match. Smooth and Snappy
// share W and S and differ only in gravity and snap.
const char* const kConfig = R"({"inputs": {
    "Horizontal": {"keys": ["Right", "D"], "negative_keys": ["Left", "A"]},
    "Jump": {"keys": ["Space", "Up"]},
    "Smooth": {"keys": ["W"], "negative_keys": ["S"], "sensitivity": 4, "gravity": 2},
    "Snappy": {"keys": ["W"], "negative_keys": ["S"], "sensitivity": 4, "snap": true}
}})";

class NamedInputTest : public testing::Test {
protected:
    Input input{InputConfig::Parse(kConfig, "test.json")};

    // Runs one whole frame. Keys not listed keep their state, so an empty list lets time pass with
    // the same keys held. The default of 0.125 s is exact in binary, which keeps steps such as 4 *
    // 0.125 = 0.5 free of rounding.
    void Frame(const std::vector<std::pair<const char*, bool>>& keys, float seconds = 0.125f) {
        input.BeginFrame();
        for (const auto& key : keys) input.KeyEvent(key.first, key.second);
        input.EndEvents(seconds);
    }
};

struct AxisCase {
    std::vector<const char*> held;
    float axis;
    bool button;
};

TEST_F(NamedInputTest, AxisFromHeldKeysOnBothSides) {
    // Opposite sides cancel to 0 but still count as a held button, and two keys on one side give
    // 1, not 2.
    const std::vector<AxisCase> cases = {
        {{}, 0, false},
        {{"Right"}, 1, true},
        {{"D"}, 1, true},
        {{"Left"}, -1, true},
        {{"Left", "Right"}, 0, true},
        {{"A", "D"}, 0, true},
        {{"Right", "D"}, 1, true},
    };
    for (const AxisCase& c : cases) {
        // Each row needs its own Input, because keys pressed for an earlier row would still be
        // held.
        Input fresh{InputConfig::Parse(kConfig, "test.json")};
        fresh.BeginFrame();
        for (const char* key : c.held) fresh.KeyEvent(key, true);
        fresh.EndEvents(0.125f);
        std::string label = "held:";
        for (const char* key : c.held) label += std::string(" ") + key;
        EXPECT_EQ(fresh.GetAxisRaw("Horizontal"), c.axis) << label;
        EXPECT_EQ(fresh.GetAxis("Horizontal"), c.axis) << label << ": no sensitivity, no smoothing";
        EXPECT_EQ(fresh.GetButton("Horizontal"), c.button) << label;
    }
}

TEST_F(NamedInputTest, ButtonEdgesComeFromAnyOfItsKeys) {
    Frame({{"Space", true}});
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    Frame({{"Up", true}});
    EXPECT_TRUE(input.GetButtonDown("Jump")) << "a second key pressed is a new press";
    Frame({{"Space", false}});
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_TRUE(input.GetButton("Jump")) << "Up still holds it";
    Frame({{"Up", false}});
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Jump"));
    // Both edges must survive a press and release within one frame, though the button ends that
    // frame up.
    Frame({{"Space", true}, {"Space", false}});
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Jump"));
    Frame({});
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_FALSE(input.GetButtonUp("Jump"));
}

TEST_F(NamedInputTest, AxisSidesGoDownAsAButton) {
    Frame({{"Left", true}});
    EXPECT_TRUE(input.GetButtonDown("Horizontal"));
    EXPECT_LT(input.GetAxis("Horizontal"), 0);
    // The button is held at the end of both frames, yet the key of the other side still counts as
    // a new press.
    Frame({{"Left", false}, {"Right", true}});
    EXPECT_TRUE(input.GetButtonDown("Horizontal"));
    EXPECT_GT(input.GetAxis("Horizontal"), 0);
}

TEST_F(NamedInputTest, SmoothedAxisRampsAtSensitivityAndFallsAtGravity) {
    // 0.125 s frames: sensitivity 4 adds 0.5 a frame, gravity 2 takes 0.25.
    const std::vector<std::pair<std::vector<std::pair<const char*, bool>>, float>> frames = {
        {{{"W", true}}, 0.5f},
        {{}, 1.0f},
        {{}, 1.0f},
        {{{"W", false}}, 0.75f},
        {{}, 0.5f},
        {{{"S", true}}, 0.25f},  // towards the other side: gravity until 0, without snap
        {{}, 0.0f},
        {{}, -0.5f},
    };
    // The rows form one run: 0.5 + 0.5 reaches 1 and stays capped there, release gives 1 - 0.25 =
    // 0.75, and S only starts to push below 0 once gravity has brought the value to 0.
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame(frames[i].first);
        EXPECT_FLOAT_EQ(input.GetAxis("Smooth"), frames[i].second) << "frame " << i;
        EXPECT_FLOAT_EQ(input.GetAxisRaw("Smooth"), input.GetKey("S")   ? -1.0f
                                                    : input.GetKey("W") ? 1.0f
                                                                        : 0.0f);
    }
}

TEST_F(NamedInputTest, SnapJumpsToZeroWhenTheSideChanges) {
    Frame({{"W", true}});
    Frame({});
    EXPECT_FLOAT_EQ(input.GetAxis("Snappy"), 1.0f);
    // Snap drops the 1.0 left by W to 0 first, so this frame ends at 0 - 4 * 0.125 = -0.5.
    Frame({{"W", false}, {"S", true}});
    EXPECT_FLOAT_EQ(input.GetAxis("Snappy"), -0.5f);
    Frame({{"S", false}});
    EXPECT_FLOAT_EQ(input.GetAxis("Snappy"), 0.0f) << "gravity defaults to the sensitivity";
}

TEST_F(NamedInputTest, SmoothingFollowsUnscaledTimeGivenByTheEngine) {
    // With no time passed the raw axis already shows the key while the smoothed one has not moved.
    // The next frame adds 4 * 0.0625 = 0.25.
    Frame({{"W", true}}, 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Smooth"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Smooth"), 1.0f);
    Frame({}, 0.0625f);
    EXPECT_FLOAT_EQ(input.GetAxis("Smooth"), 0.25f);
}

TEST_F(NamedInputTest, UnknownNameIsAnErrorNamingIt) {
    const std::vector<std::function<void()>> calls = {
        [&] { input.GetButton("Jmup"); },   [&] { input.GetButtonDown("Jmup"); },
        [&] { input.GetButtonUp("Jmup"); }, [&] { input.GetAxis("Jmup"); },
        [&] { input.GetAxisRaw("Jmup"); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // This records a failure without leaving the loop, so one getter that does not throw
            // cannot hide the others.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "no input named \"Jmup\" in the input config");
        }
    }
    EXPECT_THROW(input.GetButton("jump"), std::invalid_argument) << "names are case-sensitive";
}

}  // namespace
}  // namespace ec
