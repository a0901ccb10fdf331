#include <gtest/gtest.h>

#include "engine/graphics/Affine2D.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace ec::test {
namespace {

using Affine = GraphicsFixture;

// The drawing code's own local-to-world map must land every point where Transform puts it.
TEST_F(Affine, MapsPointsLikeTheTransformThroughTurnedMirroredParents) {
    struct Level {
        Vector3 position;
        float rotation;
        Vector3 scale;
    };
    const Level chain[] = {
        {{2, -1, 0}, 30, {-1, 1, 1}},     // mirrored and turned root
        {{0.5f, 3, 1}, 0, {2, 0.5f, 1}},  // stretched, not turned
        {{-1, 1, 0}, -75, {1, -1, 1}},    // flipped upside down and turned
    };
    GameObject* parent = nullptr;
    for (const Level& level : chain) {
        GameObject& object = harness.world().CreateObject("Link");
        object.SetParent(parent, false);
        object.transform().SetLocalPosition(level.position);
        object.transform().SetLocalRotation(level.rotation);
        object.transform().SetLocalScale(level.scale);
        parent = &object;

        const Affine2D map = Affine2D::Of(object.transform());
        for (const Vector2 local : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{-2.5f, 4}}) {
            const Vector3 expected = object.transform().TransformPoint(local);
            const Vector2 actual = map.Point(local);
            EXPECT_NEAR(actual.x, expected.x, 1e-4f);
            EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace ec::test
