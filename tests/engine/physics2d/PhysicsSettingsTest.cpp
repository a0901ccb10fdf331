/*
 * Checks how the "physics" section of a project's JSON becomes PhysicsSettings: its defaults, its
 * values and its error messages. Read wraps a section in a small project text and passes it
 * through ProjectConfig, so the layer names in the rules are resolved against a real layer list.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/physics2d/PhysicsSettings.h"
#include "engine/scene/content/ProjectConfig.h"

namespace ec {
namespace {

// An empty argument leaves the "physics" key out altogether, which differs from passing an empty
// object. The position in the list is the layer's number, so "Feet" is 8 and "Floor" is 9.
PhysicsSettings Read(const std::string& physics) {
    const std::string text = R"({"layers": ["Default", "", "", "", "", "", "", "", "Feet", "Floor"])" +
                             (physics.empty() ? std::string() : ", \"physics\": " + physics) + "}";
    return PhysicsSettings::FromProject(ProjectConfig::Parse(text, "project.json"));
}

TEST(PhysicsSettingsTest, MissingSectionGivesEarthGravityAndAFullMatrix) {
    const PhysicsSettings settings = Read("");
    EXPECT_EQ(settings.gravity, Vector2(0, -9.81f));
    EXPECT_TRUE(settings.layerCollisions.empty());
}

TEST(PhysicsSettingsTest, ReadsGravityAndRulesByNameOrNumber) {
    // The second rule uses plain numbers, and 31 is accepted although the list names nothing at
    // that position.
    const PhysicsSettings settings =
        Read(R"({"gravity": [1, -20], "layerCollisions": [["Feet", "Floor", false], [0, 31, true]]})");
    EXPECT_EQ(settings.gravity, Vector2(1, -20));
    ASSERT_EQ(settings.layerCollisions.size(), 2u);
    EXPECT_EQ(settings.layerCollisions[0].a, 8);
    EXPECT_EQ(settings.layerCollisions[0].b, 9);
    EXPECT_FALSE(settings.layerCollisions[0].collide);
    EXPECT_EQ(settings.layerCollisions[1].b, 31);
    EXPECT_TRUE(settings.layerCollisions[1].collide);
}

// Each case has one fault, and the message must lead to it by path: [1][1] is the second entry of
// the second rule, whose first entry is valid.
TEST(PhysicsSettingsTest, BadSectionsNameTheirPlace) {
    struct Case {
        const char* physics;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "project.json: physics: expected an object"},
        {R"({"gravity": [0]})", "project.json: physics.gravity: expected [x, y]"},
        {R"({"gravity": [0, "down"]})", "project.json: physics.gravity: expected [x, y]"},
        {R"({"speed": 2})", "project.json: physics.speed: unknown key"},
        {R"({"layerCollisions": {}})", "project.json: physics.layerCollisions: expected a list"},
        {R"({"layerCollisions": [["Feet", "Floor"]]})",
         "project.json: physics.layerCollisions[0]: expected [layer, layer, true or false]"},
        {R"({"layerCollisions": [["Feet", "Floor", false], ["Feet", "Roof", true]]})",
         "project.json: physics.layerCollisions[1][1]: layer \"Roof\" is not defined in project.json"},
        {R"({"layerCollisions": [[32, "Floor", true]]})",
         "project.json: physics.layerCollisions[0][0]: expected a layer name or a number 0..31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.physics);
        try {
            Read(c.physics);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            // rfind with start 0 can match only at the beginning, so this is a "starts with" check
            // and the message may go on after the expected text.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace ec
