#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/scene/objects/GameObject.h"
#include "tests/support/ContentRoots.h"
#include "tests/support/EngineHarness.h"

namespace ec::test {

// A headless engine on the fixture content with a GraphicsSystem presenting its frames, and
// helpers to place cameras and sprites. The output is 160 x 120 pixels.
class GraphicsFixture : public ::testing::Test {
protected:
    static constexpr int Width = 160;
    static constexpr int Height = 120;

    // A camera at (x, y, -10) showing 2 x size units from bottom to top.
    Camera& AddCamera(const std::string& name, float x, float y, float size) {
        GameObject& object = harness.world().CreateObject(name);
        object.transform().SetPosition({x, y, -10});
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographicSize = size;
        return camera;
    }

    EngineHarness harness{FixtureContent(), 1.0 / 60.0,
                          HarnessSystems{.graphics = true, .outputWidth = Width, .outputHeight = Height}};
    GraphicsSystem& graphics = *harness.graphics();
};

}  // namespace ec::test
