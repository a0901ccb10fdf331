#pragma once

#include <gtest/gtest.h>

#include "engine/scene/objects/World.h"
#include "tests/engine/scene/TestComponents.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {

// A fresh engine with the test components registered and an empty journal.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() : WorldFixture(FixtureContent()) {}
    // Takes what EngineHarness takes.
    template <class... More>
    explicit WorldFixture(const HarnessContent& content, More... more) : harness(content, more...) {}

    void SetUp() override {
        RegisterTestComponents();
        Journal::Clear();
    }

    EngineHarness harness;
    World& world = harness.world();
};

}  // namespace ec::test
