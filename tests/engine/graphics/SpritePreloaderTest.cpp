#include "engine/graphics/SpritePreloader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/ContentFiles.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/content/ContentReader.h"
#include "engine/scene/content/Template.h"
#include "engine/scene/content/TemplateCache.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/engine/graphics/Spawner.h"

namespace ec::test {
namespace {

class SpritePreloaderTest : public GraphicsFixture {
protected:
    SpritePreloaderTest() {
        Spawner::Register();
        harness.engine().scenes().SetPreparer(&preloader);
    }
    ~SpritePreloaderTest() override { harness.engine().scenes().SetPreparer(nullptr); }

    static bool Visible(const GameObject* object) {
        return object && object->GetComponent<SpriteRenderer>()->isVisible();
    }

    SpritePreloader preloader{graphics};
};

TEST_F(SpritePreloaderTest, ARunThatDrawsEveryFrameFindsTheRastersOfTheSceneAndItsTemplatesMadeWhileItLoads) {
    struct Case {
        bool drawEveryFrame;
        std::size_t rasters;  // after the load, before any frame drew the scene
    };
    // At 32 pixels a unit: white 64 x 32 and halves 16 x 16 in the scene; white 64 x 64 and halves
    // 32 x 32 in the template that a component names. A run that draws only screenshots prepares
    // none.
    for (const Case& c : {Case{true, 4}, Case{false, 0}}) {
        SCOPED_TRACE(c.drawEveryFrame ? "drawn every frame" : "headless");
        graphics.SetDrawEveryFrame(c.drawEveryFrame);
        graphics.textures().Clear();
        harness.LoadScene("graphics/Preload.scene");
        EXPECT_EQ(graphics.textures().Count(), c.rasters);
        if (!c.drawEveryFrame) continue;

        const GameObject* burst =
            Object::Instantiate(*Template::Load("graphics/Burst.prefab"), {-1.5f, 1, 0}, 0);
        harness.StepFrames(1);
        World& world = harness.world();
        for (const GameObject* drawn :
             {world.Find("Wide"), world.Find("Spark"), burst->FindChild("Piece"), burst->FindChild("Spark")})
            EXPECT_TRUE(Visible(drawn));
        EXPECT_EQ(graphics.textures().Count(), c.rasters) << "the first draws made no raster of their own";
    }
}

TEST_F(SpritePreloaderTest, EachRasterIsAJobOfItsOwnThoseInTheFirstViewFirstThenTheBiggestFirst) {
    graphics.SetDrawEveryFrame(true);
    TemplateCache& templates = harness.engine().scenes().templates();
    std::vector<std::string> loading;
    ContentReader reader(templates, loading);
    const std::string key = "graphics/FirstView.scene";
    const std::vector<ObjectDef> objects = reader.ReadScene(ContentFiles::ReadText(key), key);

    const ScenePreparer::Plan plan = preloader.Begin()(objects, templates);
    std::vector<std::pair<std::string, int>> rasters;  // key, width
    for (const ScenePreparer::Job& job : plan.jobs) {
        const auto made = std::static_pointer_cast<TextureCache::Prepared>(job());
        ASSERT_NE(made, nullptr);
        rasters.emplace_back(made->key, made->rasterWidth);
    }
    // The camera looks at "Near" only; the rest lies off to the side or in a template a component
    // names, and the same picture at another size is a raster apart.
    const std::vector<std::pair<std::string, int>> expected{{"graphics/white.svg", 32},
                                                            {"graphics/halves.svg", 128},
                                                            {"graphics/white.svg", 64},
                                                            {"graphics/halves.svg", 32}};
    EXPECT_EQ(rasters, expected);
}

}  // namespace
}  // namespace ec::test
