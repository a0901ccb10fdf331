/*
 * Feeds the content reader scene texts with one mistake each and checks the exact error that comes
 * back. Control runs through one helper in the fixture, which reads a text under the name
 * Level1.scene, catches the error and returns its message as a string. That way a long table of
 * inputs and expected messages can share a single comparison. Cases that name a template also read
 * prefab files, so the content root has to point at the fixture directory before a read and be put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/base/ContentFiles.h"
#include "engine/scene/content/ContentError.h"
#include "engine/scene/content/ContentReader.h"
#include "engine/scene/content/TemplateCache.h"
#include "tests/engine/scene/TestComponents.h"

namespace ec::test {
namespace {

// Fixture that owns what a read needs: the registered test components, the fixture content root,
// and a template cache built on a small project of its own.
class ReadingContent : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        // The root is set through static functions and so outlives the test. It is remembered
        // before the change because TearDown has to put back what was there, or later tests in the
        // same process would read from the fixture directory.
        previousRoot_ = ContentFiles::Root();
        ContentFiles::SetRoot(EC_FIXTURE_DIR);
    }
    void TearDown() override { ContentFiles::SetRoot(previousRoot_); }

    // Returns the message of the ContentError that reading the text raises. A text that reads
    // without error gives "(no error)", which matches no expected message and so fails the
    // comparison with a readable result. Exceptions of other types are not caught here and fail
    // the test by themselves.
    std::string ErrorOf(const std::string& text) {
        // A new list for each read, so nothing that one read leaves in it reaches the next. The
        // template cache, in contrast, is shared by the reads of one test.
        std::vector<std::string> loading;
        ContentReader reader(templates_, loading);
        try {
            reader.ReadScene(text, "Level1.scene");
        } catch (const ContentError& error) {
            return error.what();
        }
        return "(no error)";
    }

    // A layer's number is its place in the list, so the empty names are needed as padding: they
    // put Water at 4 and Floor at 9. Two tags exist, which is why "Nope" and "Player" are refused
    // below. Taking "Stein" out would also affect Crate.prefab, whose copies carry that tag and
    // layer 9.
    static ProjectConfig Project() {
        return ProjectConfig::Parse(
            R"({"tags": ["Untagged", "Stein"], "layers": ["Default", "", "", "", "Water", "", "", "", "", "Floor"]})",
            "p.json");
    }

    std::string previousRoot_;
    // Built together with the fixture object, which is before SetUp changes the content root, so
    // its construction must not depend on the fixture directory.
    TemplateCache templates_{Project()};
};

// A scene text and the whole message it must produce, file name and place included.
struct BadContent {
    const char* text;
    const char* error;
};

// Places count from zero. In the case with four objects, the first three are empty and valid, and
// the fourth has a valid Quiet at components[0], so the bad speed of the Gadget after it is
// reported at objects[3].components[1].speed.
TEST_F(ReadingContent, ErrorsNameTheFileAndTheJsonPlace) {
    // Each text has one mistake, so the expected message does not depend on which check runs
    // first. List cases put a valid element before the bad one: weights [1, "x"] must fail at [1],
    // and targets [null, {"ref": 1}] also at [1], which shows that null is accepted as a
    // reference. Overrides are reported by component type name instead of by index, as in
    // overrides.components.Gadget.speed.
    const std::vector<BadContent> cases = {
        {"[]", "Level1.scene: expected {\"objects\": [...]}"},
        {R"({"objects": [], "extra": 1})", "Level1.scene: unknown key \"extra\""},
        {R"({"objects": [3]})", "Level1.scene: objects[0]: expected an object"},
        {R"({"objects": [{"name": 3}]})", "Level1.scene: objects[0].name: expected a text"},
        {R"({"objects": [{"tag": "Nope"}]})",
         "Level1.scene: objects[0].tag: tag \"Nope\" is not defined in project.json"},
        {R"({"objects": [{"layer": 40}]})",
         "Level1.scene: objects[0].layer: expected a layer name or a number 0..31"},
        {R"({"objects": [{"layer": "Lava"}]})",
         "Level1.scene: objects[0].layer: layer \"Lava\" is not defined in project.json"},
        {R"({"objects": [{"position": [1]}]})",
         "Level1.scene: objects[0].position: expected [x, y] or [x, y, z]"},
        {R"({"objects": [{"rotation": "up"}]})",
         "Level1.scene: objects[0].rotation: expected a number (degrees)"},
        {R"({"objects": [{"active": 1}]})", "Level1.scene: objects[0].active: expected true or false"},
        {R"({"objects": [{"colour": "red"}]})", "Level1.scene: objects[0].colour: unknown key"},
        {R"({"objects": [{"components": {}}]})", "Level1.scene: objects[0].components: expected a list"},
        {R"({"objects": [{"components": [{}]}]})",
         "Level1.scene: objects[0].components[0].type: expected a component type name"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         "Level1.scene: objects[0].components[0].type: unknown component type \"Nope\""},
        {R"({"objects": [{"components": [{"type": "Gadget", "nope": 1}]}]})",
         "Level1.scene: objects[0].components[0].nope: Gadget has no field \"nope\""},
        {R"({"objects": [{}, {}, {}, {"components": [{"type": "Quiet"}, {"type": "Gadget", "speed": "fast"}]}]})",
         "Level1.scene: objects[3].components[1].speed: expected a number"},
        {R"({"objects": [{"components": [{"type": "Gadget", "count": 1.5}]}]})",
         "Level1.scene: objects[0].components[0].count: expected a whole number"},
        {R"({"objects": [{"components": [{"type": "Gadget", "flag": "yes"}]}]})",
         "Level1.scene: objects[0].components[0].flag: expected true or false"},
        {R"({"objects": [{"components": [{"type": "Gadget", "label": 5}]}]})",
         "Level1.scene: objects[0].components[0].label: expected a text"},
        {R"({"objects": [{"components": [{"type": "Gadget", "offset": [1, 2, 3]}]}]})",
         "Level1.scene: objects[0].components[0].offset: expected [x, y]"},
        {R"({"objects": [{"components": [{"type": "Gadget", "tint": "#12345"}]}]})",
         "Level1.scene: objects[0].components[0].tint: expected [r, g, b], [r, g, b, a] or \"#rrggbb\""},
        {R"({"objects": [{"components": [{"type": "Gadget", "weights": [1, "x"]}]}]})",
         "Level1.scene: objects[0].components[0].weights[1]: expected a number"},
        {R"({"objects": [{"components": [{"type": "Gadget", "weights": 1}]}]})",
         "Level1.scene: objects[0].components[0].weights: expected a list"},
        {R"({"objects": [{"components": [{"type": "Gadget", "target": 5}]}]})",
         "Level1.scene: objects[0].components[0].target: expected {\"ref\": \"<id>\"} or null"},
        {R"({"objects": [{"components": [{"type": "Gadget", "targets": [null, {"ref": 1}]}]}]})",
         "Level1.scene: objects[0].components[0].targets[1]: expected {\"ref\": \"<id>\"} or null"},
        {R"({"objects": [{"components": [{"type": "Gadget", "target": {"ref": "ghost"}}]}]})",
         "Level1.scene: objects[0].components[0].target: no object with id \"ghost\""},
        {R"({"objects": [{"components": [{"type": "Gadget", "enabled": 0}]}]})",
         "Level1.scene: objects[0].components[0].enabled: expected true or false"},
        {R"({"objects": [{"id": "a"}, {"id": "a"}]})",
         "Level1.scene: objects[1].id: id \"a\" is already used at objects[0].id"},
        {R"({"objects": [{"children": [{"components": [{"type": "Gadget", "flag": 1}]}]}]})",
         "Level1.scene: objects[0].children[0].components[0].flag: expected true or false"},
        {R"({"objects": [{"template": 7}]})", "Level1.scene: objects[0].template: expected a content key"},
        {R"({"objects": [{"template": "scenes/Missing.prefab"}]})",
         "Level1.scene: objects[0].template: content file \"scenes/Missing.prefab\" is missing or "
         "unreadable"},
        {R"({"objects": [{"template": "scenes/Crate.prefab", "children": []}]})",
         "Level1.scene: objects[0].children: a template instance has only \"template\", \"id\" and "
         "\"overrides\""},
        {R"({"objects": [{"template": "scenes/Crate.prefab", "overrides": {"components": {"Quiet": {}}}}]})",
         "Level1.scene: objects[0].overrides.components.Quiet: the template's root has no Quiet component"},
        {R"({"objects": [{"template": "scenes/Crate.prefab", "overrides": {"components": {"Gadget": {"speed": []}}}}]})",
         "Level1.scene: objects[0].overrides.components.Gadget.speed: expected a number"},
        {R"({"objects": [{"template": "scenes/Crate.prefab", "overrides": {"tag": "Player"}}]})",
         "Level1.scene: objects[0].overrides.tag: tag \"Player\" is not defined in project.json"},
        {R"({"objects": [{"template": "scenes/Crate.prefab", "overrides": {"components": {"Gadget": {"target": {"ref": "lid"}}}}}]})",
         "Level1.scene: objects[0].overrides.components.Gadget.target: no object with id \"lid\""},
    };
    // EXPECT lets the loop go on after a mismatch, so one run lists all the failing cases, each
    // with its input text.
    for (const BadContent& bad : cases) EXPECT_EQ(ErrorOf(bad.text), bad.error) << bad.text;
}

TEST_F(ReadingContent, NotJsonSaysWhere) {
    // rfind with start position 0 can match just at the beginning, so this is a "starts with"
    // test. The rest of the message comes from the JSON parser and is left open.
    EXPECT_EQ(ErrorOf("{\"objects\": [").rfind("Level1.scene: not JSON: parse error at line 1", 0), 0u)
        << ErrorOf("{\"objects\": [");
}

TEST_F(ReadingContent, ATemplateThatIncludesItselfIsRefused) {
    const std::string error = ErrorOf(R"({"objects": [{"template": "scenes/Loop.prefab"}]})");
    // Two separate checks leave the middle of the message free: it must start at the place in the
    // scene that names the template, and contain the chain of inclusions somewhere after that.
    EXPECT_EQ(error.rfind("Level1.scene: objects[0].template: ", 0), 0u) << error;
    EXPECT_NE(error.find("template includes itself (scenes/Loop.prefab -> scenes/Loop.prefab)"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace ec::test
