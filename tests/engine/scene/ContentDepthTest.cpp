/*
 * Feeds over-deep JSON to the content readers and checks that each one refuses it with an error
 * naming the file, without crashing. Helper functions build the nested text and turn an exception
 * into its message, so that success and failure can both be compared as strings. Two bounds are
 * covered: the nesting of the JSON itself and the nesting of templates that refer to other
 * templates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/ContentFiles.h"
#include "engine/input/InputConfig.h"
#include "engine/runtime/InputScript.h"
#include "engine/scene/content/ContentError.h"
#include "engine/scene/content/ContentReader.h"
#include "engine/scene/content/ProjectConfig.h"
#include "engine/scene/content/TemplateCache.h"
#include "tests/engine/scene/TestComponents.h"
#include "tests/support/TempFolder.h"

namespace ec::test {
namespace {

// `levels` arrays inside each other around `inner`.
std::string Nested(int levels, const std::string& inner = "0") {
    // Nested(2) gives "[[0]]".
    return std::string(levels, '[') + inner + std::string(levels, ']');
}

// A scene whose one object has children `levels` objects deep.
std::string DeepScene(int levels) {
    // Built from the innermost object outwards: each round puts an opening in front and its
    // closing at the end. One round adds an object and a list, so it counts as two levels of JSON.
    std::string text = R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i) text.insert(0, R"({"name": "n", "children": [)").append("]}");
    return R"({"objects": [)" + text + "]}";
}

std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::exception& error) {
        return error.what();
    }
    // A fixed text for success lets a test expect it with the same comparison as an error.
    return "(no error)";
}

class ContentDepth : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        previousRoot_ = ContentFiles::Root();
        // Templates are looked up under the content root, so this makes the files a test writes
        // into folder_ available by key.
        ContentFiles::SetRoot(folder_.Path());
    }
    void TearDown() override { ContentFiles::SetRoot(previousRoot_); }

    std::string SceneError(const std::string& text) {
        return ErrorOf([&] {
            // Each read starts with its own empty list, while the template cache is shared within
            // the test.
            std::vector<std::string> loading;
            ContentReader(templates_, loading).ReadScene(text, "Deep.scene");
        });
    }

    TempFolder folder_;
    std::string previousRoot_;
    TemplateCache templates_{ProjectConfig()};
};

TEST_F(ContentDepth, EveryContentReaderRefusesTextNestedPastTheBoundNamingTheFile) {
    // Deep enough to exhaust memory or the stack of a reader that walks the tree recursively.
    const std::string deep = Nested(100000);
    // Wrapped in an object for the readers of object files. The input script expects a list at the
    // top and gets the bare arrays.
    const std::string deepInObject = "{\"extra\": " + deep + "}";
    struct Case {
        const char* reader;
        std::function<void()> read;
        std::string prefix;
    };
    const std::vector<Case> cases = {
        {"project", [&] { ProjectConfig::Parse(deepInObject, "project.json"); }, "project.json: "},
        {"input config", [&] { InputConfig::Parse(deepInObject, "input.json"); },
         "input config input.json: "},
        {"animation clip", [&] { AnimationClip::Parse(deepInObject, "Walk.anim"); }, "Walk.anim: "},
        {"animator controller", [&] { AnimatorController::Parse(deepInObject, "Hen.controller"); },
         "Hen.controller: "},
        {"input script", [&] { InputScript::Parse(deep, "walk.json"); }, "walk.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        // Compares the whole message, so the bound of 64 and the prefix with the file name must
        // both match.
        EXPECT_EQ(ErrorOf(c.read), c.prefix + "nested deeper than 64 levels");
    }
}

TEST_F(ContentDepth, SceneChildrenPastTheBoundAreRefusedWithTheFileName) {
    // 20 rounds with the enclosing object, list and leaf make 2 + 40 + 1 = 43 levels, below 64.
    // 200 rounds make 403.
    EXPECT_EQ(SceneError(DeepScene(20)), "(no error)") << "real scenes nest this deep and more";
    EXPECT_EQ(SceneError(DeepScene(200)), "Deep.scene: nested deeper than 64 levels");
}

TEST_F(ContentDepth, ALongChainOfTemplatesInsideTemplatesIsRefused) {
    // Four more than the bound of 16 gives 20 files, T0 to T19.
    const int chain = static_cast<int>(ContentReader::kMaxTemplateNesting) + 4;
    for (int i = 0; i < chain; ++i) {
        // Each file holds only a reference to the next one, and the last holds a plain object that
        // ends the chain.
        const std::string next = i + 1 < chain
                                     ? R"({"template": "T)" + std::to_string(i + 1) + R"(.template"})"
                                     : R"({"name": "last"})";
        folder_.Write("T" + std::to_string(i) + ".template", next);
    }
    const std::string error = SceneError(R"({"objects": [{"template": "T0.template"}]})");
    // The message starts at the scene and the place where the chain was entered, while the bound
    // is named further on.
    EXPECT_EQ(error.rfind("Deep.scene: objects[0].template: ", 0), 0u) << error;
    EXPECT_NE(error.find("templates nested deeper than 16 levels"), std::string::npos) << error;

    // Starting at T10 leaves ten templates, T10 to T19, which is within the bound.
    const std::string shortChain = SceneError(R"({"objects": [{"template": "T10.template"}]})");
    EXPECT_EQ(shortChain, "(no error)");
}

}  // namespace
}  // namespace ec::test
