#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/support/EngineHarness.h"

namespace ec::test {

// A headless engine with a PhysicsSystem on tests/fixtures/physics2d/project.json (gravity
// (0, -10), layer "Ghost" does not collide with "Floor"). The frame is one physics step of 0.02 s.
class PhysicsFixture : public ::testing::Test {
protected:
    // The physics step's own length (a float 0.02 would fall behind it and skip a step now and then).
    static constexpr double FrameSeconds = 0.02;

    PhysicsFixture();

    World& world() { return harness_->world(); }
    PhysicsSystem& physics() { return *harness_->physics(); }
    EngineHarness& harness() { return *harness_; }
    // Frames of one physics step each.
    void Steps(int count) { harness_->StepFrames(count); }

    // A static box collider object (no body).
    GameObject& MakeFloor(const std::string& name, Vector2 position, Vector2 size,
                          const std::string& layer = "Floor");
    // A dynamic 1x1 box body with a ContactProbe.
    GameObject& MakeCrate(const std::string& name, Vector2 position);
    int Layer(const std::string& name) const;

    std::unique_ptr<EngineHarness> harness_;
};

}  // namespace ec::test
