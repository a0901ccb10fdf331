/*
 * Checks when renderers tell their objects that they became visible or invisible as cameras move,
 * layers change and components are switched off or destroyed. AddSprite puts a VisibilityLog
 * beside each SpriteRenderer, and the log collects the callbacks. Take hands the collected events
 * over and empties the log, so a check sees only what came since the last Take. Visibility is
 * brought up to date by stepping a frame or by calling graphics.UpdateVisibility() directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/objects/Ref.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace ec::test {
namespace {

using Events = std::vector<std::string>;

// Notes the visibility notifications its object gets.
class VisibilityLog : public Component {
public:
    Events events;
    // Static, so it outlives each test and keeps the names from earlier ones; a test that reads it
    // has to clear it first.
    static inline Events order;  // the names of the objects notified, in turn, of every log
    void OnBecameVisible() override {
        events.push_back("visible");
        order.push_back(gameObject().name());
    }
    void OnBecameInvisible() override { events.push_back("invisible"); }
    Events Take() { return std::exchange(events, {}); }
};

// Destroys another object the moment its own object becomes visible.
class Destroyer : public Component {
public:
    Ref<GameObject> victim;
    // Destroys at once, inside the callback, so the victim is gone while the notifications of that
    // frame are still being given.
    void OnBecameVisible() override { Object::DestroyNow(victim.Get()); }
};

class Visibility : public GraphicsFixture {
protected:
    // A 1 x 1 unit sprite centred at (x, y) with a VisibilityLog beside it.
    SpriteRenderer& AddSprite(const std::string& name, float x, float y,
                              const std::string& key = "graphics/white.svg") {
        GameObject& object = harness.world().CreateObject(name);
        object.transform().SetPosition({x, y, 0});
        object.AddComponent<VisibilityLog>();
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = key;
        sprite.pixelsPerUnit = 64;
        return sprite;
    }
    static Events Take(Component& renderer) { return renderer.GetComponent<VisibilityLog>()->Take(); }
    void MoveTo(Camera& camera, float x) { camera.transform().SetPosition({x, 0, -10}); }
};

TEST_F(Visibility, ChangesOnceEachTimeTheCameraMovesOnOrOff) {
    Camera& camera = AddCamera("Main Camera", 0, 0, 1.875f);  // sees x -2.5..2.5
    SpriteRenderer& sprite = AddSprite("Crate", 10, 0);       // covers x 9.5..10.5
    struct Step {
        float cameraX;
        Events events;
        bool visible;
    };
    // The steps build on each other, as each starts from the visibility the last one left. The
    // view reaches 2.5 to either side: with the camera at 7 its right edge is 9.5, exactly the
    // sprite's left edge, which does not count as overlap. At 7.01 the edge is 9.51 and the sprite
    // is seen.
    const Step steps[] = {
        {0, {}, false},  // starts invisible, and says nothing about it
        {9, {"visible"}, true},
        {9.5f, {}, true},
        {7, {"invisible"}, false},  // the view's right edge only touches the sprite's left edge
        {7.01f, {"visible"}, true},
        {0, {"invisible"}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.cameraX);
        MoveTo(camera, step.cameraX);
        harness.StepFrames(1);
        EXPECT_EQ(Take(sprite), step.events);
        EXPECT_EQ(sprite.isVisible(), step.visible);
    }
}

TEST_F(Visibility, DisabledOrInactiveRenderersAreInvisible) {
    AddCamera("Main Camera", 0, 0, 1.875f);
    SpriteRenderer& sprite = AddSprite("Crate", 0, 0);
    sprite.SetEnabled(false);
    // The sprite is in full view but was disabled before its first frame. It was never visible, so
    // no "invisible" is due either.
    harness.StepFrames(2);
    EXPECT_EQ(Take(sprite), Events{});
    EXPECT_FALSE(sprite.isVisible());

    // Each change gets at least one frame before the next, so every state is there for an update
    // to notice. The log is read once at the end and must hold two full pairs, one closed by
    // disabling the renderer and one by deactivating its object.
    sprite.SetEnabled(true);
    harness.StepFrames(1);
    sprite.SetEnabled(false);
    harness.StepFrames(1);
    sprite.SetEnabled(true);
    harness.StepFrames(1);
    sprite.gameObject().SetActive(false);
    harness.StepFrames(2);
    EXPECT_EQ(Take(sprite), (Events{"visible", "invisible", "visible", "invisible"}));
    EXPECT_FALSE(sprite.isVisible());
}

TEST_F(Visibility, AnyCameraThatDrawsTheLayerCounts) {
    Camera& left = AddCamera("Left", 0, 0, 1.875f);
    Camera& right = AddCamera("Right", 20, 0, 1.875f);
    SpriteRenderer& sprite = AddSprite("Crate", 0, 0);
    harness.StepFrames(1);
    EXPECT_EQ(Take(sprite), Events{"visible"});

    // Right saw x 17.5..22.5 until now. Gaining a second camera and then losing the first are both
    // silent, since at least one camera sees the sprite throughout.
    MoveTo(right, 0);  // both see it
    harness.StepFrames(1);
    MoveTo(left, 20);  // one still does
    harness.StepFrames(1);
    EXPECT_EQ(Take(sprite), Events{});

    // Clears bit 8 and leaves the other layers drawn. Left stands at x 20 by now, so Right is the
    // only camera that could still show the sprite.
    right.cullingMask = ~(1 << 8);  // does not draw the sprite's layer
    sprite.gameObject().SetLayer(8);
    harness.StepFrames(1);
    EXPECT_EQ(Take(sprite), Events{"invisible"});
    // All bits set, so the mask no longer hides the sprite; now the disabled camera does, and
    // nothing changes for the log.
    right.cullingMask = -1;
    right.SetEnabled(false);
    harness.StepFrames(1);
    EXPECT_EQ(Take(sprite), Events{});
    right.SetEnabled(true);
    harness.StepFrames(1);
    EXPECT_EQ(Take(sprite), Events{"visible"});
}

TEST_F(Visibility, ANotificationMayDestroyAnotherRendererThatChangedTheSameFrame) {
    Camera& camera = AddCamera("Main Camera", 20, 0, 1.875f);
    SpriteRenderer& first = AddSprite("First", 0, 0);
    SpriteRenderer& second = AddSprite("Second", 0.5f, 0);
    first.gameObject().AddComponent<Destroyer>().victim = &second.gameObject();
    // A first frame with both sprites out of view (the camera sees x 17.5..22.5), so that both
    // turn visible in the same later frame.
    harness.StepFrames(1);
    MoveTo(camera, 0);
    harness.StepFrames(1);
    EXPECT_EQ(Take(first), Events{"visible"});
    // Looked up by name because `second` refers to a destroyed object from here on and must not be
    // used.
    EXPECT_EQ(harness.world().Find("Second"), nullptr);
    harness.StepFrames(1);
    EXPECT_EQ(graphics.renderers().size(), 1u);
}

TEST_F(Visibility, NotificationsKeepWakeOrderAfterRenderersLeave) {
    Camera& camera = AddCamera("Camera", 50, 0, 1.875f);  // far from the sprites
    std::vector<SpriteRenderer*> sprites;
    for (const char* name : {"A", "B", "C", "D", "E"}) sprites.push_back(&AddSprite(name, 0, 0));
    // Lets the system take in all five sprites while none is in view, so the later update has a
    // change to report for each one left.
    graphics.UpdateVisibility();
    // Leaving renderers move others about in the system's list.
    Object::DestroyNow(&sprites[0]->gameObject());
    // A and C are gone, and their entries in `sprites` dangle. B, D and E must still be notified
    // in the order they were created.
    Object::DestroyNow(&sprites[2]->gameObject());
    VisibilityLog::order.clear();
    MoveTo(camera, 0);
    graphics.UpdateVisibility();
    EXPECT_EQ(VisibilityLog::order, (Events{"B", "D", "E"}));
}

TEST_F(Visibility, WhatDrawsNothingIsNeverVisible) {
    AddCamera("Main Camera", 0, 0, 1.875f);
    SpriteRenderer& unnamed = AddSprite("Unnamed", 0, 0, "");
    SpriteRenderer& missing = AddSprite("Missing", 0, 0, "graphics/missing.svg");
    SpriteRenderer& flat = AddSprite("Flat", 0, 0);
    // No height leaves no area to draw, though the picture itself is fine.
    flat.transform().SetLocalScale({1, 0, 1});
    GameObject& wire = harness.world().CreateObject("Wire");
    wire.AddComponent<VisibilityLog>();
    LineRenderer& line = wire.AddComponent<LineRenderer>();
    // A single point makes no segment, so the line has nothing to draw until a second point is
    // added below.
    line.points = {{0, 0, 0}};
    harness.StepFrames(3);
    for (Component* renderer : std::vector<Component*>{&unnamed, &missing, &flat, &line})
        EXPECT_EQ(Take(*renderer), Events{}) << renderer->name();
    // Three frames have passed but the missing picture is logged once, not once a frame.
    EXPECT_EQ(harness.log().Count("sprite graphics/missing.svg: "), 1);

    line.points.push_back({1, 1, 0});
    harness.StepFrames(1);
    EXPECT_EQ(Take(line), Events{"visible"});
    EXPECT_TRUE(line.bounds().Contains({1, 1}));
}

}  // namespace
}  // namespace ec::test
