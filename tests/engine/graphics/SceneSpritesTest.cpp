/*
 * Checks which sprites and cameras SceneSprites::Collect finds in the object definitions of one
 * scene and in the templates that they reach through the engine's TemplateCache. The fixture
 * registers Spawner before any scene is read, because a template is also reached through that
 * component's asset field. The test compares the uses with a table entry by entry, so their order
 * counts too, and then checks the one camera.
 */
#include "engine/graphics/SceneSprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ContentFiles.h"
#include "engine/scene/content/ContentReader.h"
#include "engine/scene/content/TemplateCache.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/engine/graphics/Spawner.h"

namespace ec::test {
namespace {

class SceneSpritesTest : public GraphicsFixture {
protected:
    SceneSpritesTest() { Spawner::Register(); }

    // Parses the content file into definitions only and loads nothing into the world. `key` serves
    // both as the file to read and as the name given to the reader.
    std::vector<ObjectDef> Read(const std::string& key) {
        std::vector<std::string> loading;
        ContentReader reader(harness.engine().scenes().templates(), loading);
        return reader.ReadScene(ContentFiles::ReadText(key), key);
    }
};

TEST_F(SceneSpritesTest, SpritesOfTheSceneAndOfTheTemplatesItNamesWithTheirScales) {
    const SceneSprites sprites =
        SceneSprites::Collect(Read("graphics/Preload.scene"), harness.engine().scenes().templates());
    struct Expected {
        const char* what;
        std::string key;
        float pixelsPerUnit;
        Vector2 scale;
        Vector2 position;
        // True also for an instance of a template placed in the scene; false for a template that
        // is only named.
        bool inScene;
    };
    const Expected expected[] = {
        {"child of a parent mirrored and scaled", "graphics/white.svg", 64, {2, 1}, {0, -1}, true},
        {"template instance with its scale overridden",
         "graphics/halves.svg",
         64,
         {0.5f, 0.5f},
         {1, -1},
         true},
        {"template named by an asset field", "graphics/white.svg", 32, {1, 1}, {0, 0}, false},
        {"template inside that template", "graphics/halves.svg", 64, {1, 1}, {0, 0}, false},
    };
    // Must stop the test on a mismatch: the loop indexes uses() by the table's length and would
    // read past the end of a shorter list.
    ASSERT_EQ(sprites.uses().size(), std::size(expected)) << "pictures, missing files and a template naming "
                                                             "itself are passed over";
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_EQ(sprites.uses()[i].key, expected[i].key);
        EXPECT_EQ(sprites.uses()[i].pixelsPerUnit, expected[i].pixelsPerUnit);
        EXPECT_EQ(sprites.uses()[i].scale, expected[i].scale);
        EXPECT_EQ(sprites.uses()[i].position, expected[i].position);
        EXPECT_EQ(sprites.uses()[i].inScene, expected[i].inScene);
    }
    ASSERT_EQ(sprites.cameras().size(), 1u);
    EXPECT_EQ(sprites.cameras()[0].orthographicSize, 1.875f);
    EXPECT_EQ(sprites.cameras()[0].position, (Vector2{0, 0}));
}

}  // namespace
}  // namespace ec::test
