#pragma once

#include "engine/graphics/Bounds.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

class RectTransform;

// Where one UI node lies on the screen. Screen pixels have the origin at the bottom left and y up
// (as Camera's screen points). A node's own units are canvas units (screen pixels divided by the
// canvas's scale factor) before the node's own scale, with the origin at the node's pivot.
struct UIPlacement {
    Bounds rect;            // the node's rectangle in its own units; (0, 0) is the pivot
    Vector2 origin;         // the pivot on screen
    Vector2 scale{1, 1};    // screen pixels per own unit on each axis; negative when mirrored
    float canvasScale = 1;  // the canvas's scale factor alone, without the nodes' own scales

    // The root of a canvas covering width x height screen pixels at scale factor `factor`.
    static UIPlacement Root(int width, int height, float factor);

    // A child node laid out by `rect` (null: it fills this node exactly) with its transform's
    // local scale (x, y), which scales it and its children about its pivot.
    UIPlacement Child(const RectTransform* rect, Vector2 localScale) const;

    Vector2 ToScreen(Vector2 local) const {
        return {origin.x + scale.x * local.x, origin.y + scale.y * local.y};
    }
    // The rectangle on screen, min below and left of max even when mirrored.
    Bounds screenRect() const;
    // The node's own scale relative to its canvas (the product of the local scales).
    Vector2 nodeScale() const { return scale / canvasScale; }
};

}  // namespace ec
