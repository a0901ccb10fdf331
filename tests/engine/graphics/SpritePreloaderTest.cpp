#include "engine/graphics/SpritePreloader.h"

#include <gtest/gtest.h>

#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Template.h"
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

}  // namespace
}  // namespace ec::test
