/*
 * Checks how a camera maps between world, screen, viewport and window coordinates, and which
 * camera counts as the main one. Most cases use one camera on a 200 x 100 output, where the
 * expected numbers can be worked out by hand. Screen y grows upwards from the bottom left, window
 * y downwards from the top left, and the z of a screen point is its distance from the camera.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/graphics/GraphicsFixture.h"

namespace ec::test {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Bounds have 2D corners; lifted to Vector3 they can use the overload above.
void ExpectNear(const Bounds& actual, const Bounds& expected) {
    ExpectNear(Vector3(actual.min), Vector3(expected.min));
    ExpectNear(Vector3(actual.max), Vector3(expected.max));
}

class Cameras : public GraphicsFixture {
protected:
    // 200 x 100 pixels: the camera at (3, 2, -10) with half height 2.5 shows x -2..8, y -0.5..4.5.
    void SetUp() override { graphics.SetOutputSize(200, 100); }
};

TEST_F(Cameras, ScreenPointsStartAtTheBottomLeftAndRoundTrip) {
    // 5 units over 100 pixels make 20 pixels a unit, so the half width is 200 / 20 / 2 = 5.
    Camera& camera = AddCamera("Main Camera", 3, 2, 2.5f);
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // For the last case x = -2 + 50 / 20 = 0.5, y = -0.5 + 75 / 20 = 3.25 and z = -10 + 10 = 0.
    const Case cases[] = {
        {{0, 0, 10}, {-2, -0.5f, 0}},      // the view's bottom-left corner, on the z = 0 plane
        {{200, 100, 10}, {8, 4.5f, 0}},    // top right
        {{100, 50, 0}, {3, 2, -10}},       // centre, at the camera itself
        {{50, 75, 10}, {0.5f, 3.25f, 0}},  // y up: 75 is above the middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
        const Vector3 viewport{c.screen.x / 200, c.screen.y / 100, c.screen.z};
        ExpectNear(camera.ViewportToWorldPoint(viewport), c.world);
        ExpectNear(camera.WorldToViewportPoint(c.world), viewport);
    }
    // The follow camera's half width: centre minus the left edge seen from the bottom-left corner.
    EXPECT_NEAR(camera.transform().position().x - camera.ScreenToWorldPoint({0, 0, 0}).x, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    ExpectNear(camera.viewBounds(), Bounds{{-2, -0.5f}, {8, 4.5f}});
}

TEST_F(Cameras, WindowPixelsStartAtTheTopLeft) {
    Camera& camera = AddCamera("Main Camera", 3, 2, 2.5f);
    ExpectNear(camera.WindowToScreenPoint({0, 0}), {0, 100, 0});
    // Only y is flipped: 100 - 25 = 75.
    ExpectNear(camera.WindowToScreenPoint({50, 25}), {50, 75, 0});
    ExpectNear(camera.ScreenToWorldPoint(camera.WindowToScreenPoint({0, 0})), {-2, 4.5f, -10});
}

TEST_F(Cameras, ATurnedCameraTurnsTheView) {
    Camera& camera = AddCamera("Main Camera", 3, 2, 2.5f);
    camera.transform().SetRotation(90);  // the top of the screen now looks along world -x
    // The top centre lies 2.5 units up from the camera, which after the turn means x = 3 - 2.5 =
    // 0.5.
    ExpectNear(camera.ScreenToWorldPoint({100, 100, 10}), {0.5f, 2, 0});
    for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{4, -1, 0}, Vector3{3.5f, 6, 2}})
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
    // The half sizes change places: x is 3 -/+ 2.5 and y is 2 -/+ 5.
    ExpectNear(camera.viewBounds(), Bounds{{0.5f, -3}, {5.5f, 7}});
}

TEST_F(Cameras, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = AddCamera("Untagged", 0, 0, 1);
    Camera& disabled = AddCamera("Disabled", 0, 0, 1);
    disabled.gameObject().SetTag("MainCamera");
    disabled.SetEnabled(false);
    Camera& main = AddCamera("Main", 0, 0, 1);
    main.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &main);
    // Enabled last but created before "Main", it takes over: the moment of enabling does not
    // decide.
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &disabled);
    // With this one destroyed and "Main" inactive only the untagged camera is left, and that does
    // not count.
    Object::DestroyNow(&disabled.gameObject());
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &main);
    Camera& later = AddCamera("Later", 0, 0, 1);
    later.gameObject().SetTag("MainCamera");
    Object::DestroyNow(&untagged.gameObject());  // the newest camera takes its place in the list
    EXPECT_EQ(Camera::main(), &main) << "wake order, not list order";
}

TEST_F(Cameras, TheAspectFollowsTheOutputSize) {
    Camera& camera = AddCamera("Main Camera", 0, 0, 1);
    // Set after the camera was made: the camera follows the current output size.
    graphics.SetOutputSize(120, 120);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    EXPECT_EQ(camera.pixelWidth(), 120);
    // A refused size changes nothing, so the height below is still 120.
    EXPECT_THROW(graphics.SetOutputSize(0, 100), std::invalid_argument);
    EXPECT_THROW(graphics.SetOutputSize(100, 9000), std::invalid_argument);
    EXPECT_EQ(camera.pixelHeight(), 120);
}

}  // namespace
}  // namespace ec::test
