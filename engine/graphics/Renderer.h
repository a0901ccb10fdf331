#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/graphics/Bounds.h"
#include "engine/graphics/DrawCommand.h"
#include "engine/scene/objects/Component.h"

namespace ec {

class CameraView;
class GraphicsSystem;

// Base of what cameras draw in the world. Registers with GraphicsSystem::Current() when it wakes.
// Renderers draw sorted by sortingOrder (lowest first), then the larger z first (further from the
// camera), then in wake order.
//
// Visibility: once per frame (headless runs too) the system tests the world bounds of every
// renderer against every active camera that draws its object's layer. When the answer changes,
// every component of the renderer's object gets OnBecameVisible or OnBecameInvisible. A renderer
// starts invisible; a disabled renderer, one on an inactive object and one with nothing to draw
// are invisible.
class Renderer : public Component {
public:
    int sortingOrder = 0;

    ~Renderer() override;
    void Awake() override;
    void OnDestroy() override;

    // Seen by some camera at the last visibility update.
    bool isVisible() const { return visible_; }
    // The world box of what it draws; the zero box at the object's position when there is nothing.
    Bounds bounds() const;

    // Enters Renderer in the component type table with its content fields.
    static void RegisterType();

protected:
    // False when there is nothing to draw.
    virtual bool WorldBounds(Bounds& out) const = 0;
    // What to draw for this camera; false for nothing. The system calls it only right after
    // WorldBounds returned true, in the same frame with nothing moved in between, so that it may
    // reuse what WorldBounds worked out.
    virtual bool Prepare(Canvas& canvas, const CameraView& view, DrawCommand& command) = 0;
    // Draws a command whose `custom` is this renderer (after the commands sorted before it).
    virtual void DrawCustom(Canvas& /*canvas*/, const CameraView& /*view*/) {}

    // The system it registered with, or null.
    GraphicsSystem* system() const { return system_; }

private:
    friend class GraphicsSystem;

    GraphicsSystem* system_ = nullptr;
    std::uint64_t sequence_ = 0;   // wake order
    std::size_t systemIndex_ = 0;  // place in the system's list, for removal in constant time
    bool visible_ = false;
};

}  // namespace ec
