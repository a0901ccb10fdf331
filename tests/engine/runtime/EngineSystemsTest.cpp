/*
 * Checks which engine systems get made and in what order they go away. The harness builds the
 * requested systems around an engine; a component that records the current systems in its
 * OnDestroy shows that the world's objects are torn down first. The last test builds EngineSystems
 * directly to reach an invalid mix of options.
 */
#include "engine/runtime/EngineSystems.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputConfig.h"
#include "engine/physics2d/PhysicsSystem.h"
#include "engine/scene/types/TypeBuilder.h"
#include "engine/sound/AudioSystem.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {
namespace {

// Notes, when destroyed, which systems still live.
class ShutdownWitness : public Component {
public:
    // Static, so the record can still be read after the component and its harness are gone.
    static inline std::vector<std::string> seen;

    void OnDestroy() override {
        seen.push_back(std::string(PhysicsSystem::HasCurrent() ? "physics" : "-") + " " +
                       (GraphicsSystem::HasCurrent() ? "graphics" : "-") + " " +
                       (AudioSystem::HasCurrent() ? "audio" : "-"));
    }
};

TEST(EngineSystems, TheEnginesObjectsGoWhileTheSystemsLiveAndThenTheSystemsGo) {
    RegisterComponent<ShutdownWitness>("ShutdownWitness");
    // The list outlives a test run, so a repeat in the same process would otherwise start with old
    // entries.
    ShutdownWitness::seen.clear();
    {
        EngineHarness harness(FixtureContent(), 1.0 / 60.0,
                              HarnessSystems{.physics = true, .graphics = true, .audio = true});
        harness.world().CreateObject("Witness").AddComponent<ShutdownWitness>();
        harness.StepFrames(1);
    }
    // A single entry also shows that the witness was destroyed once.
    EXPECT_EQ(ShutdownWitness::seen, (std::vector<std::string>{"physics graphics audio"}));
    EXPECT_FALSE(PhysicsSystem::HasCurrent());
    EXPECT_FALSE(GraphicsSystem::HasCurrent());
    EXPECT_FALSE(AudioSystem::HasCurrent());
}

TEST(EngineSystems, OnlyTheSystemsAskedForAreMade) {
    // The members not named keep their defaults, which leave those systems out.
    EngineHarness harness(FixtureContent(), 1.0 / 60.0, HarnessSystems{.physics = true});
    EXPECT_NE(harness.physics(), nullptr);
    EXPECT_EQ(harness.graphics(), nullptr);
    EXPECT_EQ(harness.audio(), nullptr);
    EXPECT_EQ(harness.ui(), nullptr);
    EXPECT_FALSE(GraphicsSystem::HasCurrent());
    EXPECT_FALSE(AudioSystem::HasCurrent());
}

TEST(EngineSystems, AUIWithoutDrawingIsRefused) {
    EngineHarness harness(FixtureContent());
    Input input{InputConfig::Parse(R"({"inputs": {}})", "test input")};
    EngineSystemsOptions options;
    options.graphics = false;
    // Supplying an input is what asks for a UI, and with graphics off the constructor throws.
    options.uiInput = &input;
    EXPECT_THROW(EngineSystems(harness.engine(), options), std::invalid_argument);
}

}  // namespace
}  // namespace ec::test
