/*
 * Builds the headless engine the physics tests run on, and the floors and crates they place in its
 * world. Each test constructs its own fixture and so gets its own world, but ContactProbe's
 * records are shared between tests and have to be emptied here.
 */
#include "tests/engine/physics2d/PhysicsFixture.h"

#include "engine/physics2d/LayerMask.h"
#include "tests/engine/physics2d/ContactProbe.h"
#include "tests/support/ContentRoots.h"

namespace ec::test {

PhysicsFixture::PhysicsFixture()
    : harness_(std::make_unique<EngineHarness>(
          HarnessContent{EC_FIXTURE_DIR, EC_FIXTURE_DIR "/physics2d/project.json"}, FrameSeconds,
          HarnessSystems{.physics = true})) {
    ContactProbe::Register();
    ContactProbe::Records().clear();
}

GameObject& PhysicsFixture::MakeFloor(const std::string& name, Vector2 position, Vector2 size,
                                      const std::string& layer) {
    GameObject& floor = world().CreateObject(name);
    floor.SetLayer(Layer(layer));
    // Placed before the collider is added, because a later move reaches the physics world only at
    // the next step.
    floor.transform().SetPosition(position);
    floor.AddComponent<BoxCollider2D>().SetSize(size);
    floor.AddComponent<ContactProbe>();
    return floor;
}

GameObject& PhysicsFixture::MakeCrate(const std::string& name, Vector2 position) {
    GameObject& crate = world().CreateObject(name);
    crate.transform().SetPosition(position);
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>();
    crate.AddComponent<ContactProbe>();
    return crate;
}

int PhysicsFixture::Layer(const std::string& name) const {
    const int layer = LayerMask::NameToLayer(name);
    // EXPECT and not ASSERT: ASSERT returns without a value, which a function returning int can't
    // do.
    EXPECT_GE(layer, 0) << name;
    return layer;
}

}  // namespace ec::test
