#pragma once

#include <optional>

#include "engine/graphics/Bounds.h"
#include "engine/scene/objects/Component.h"
#include "engine/scene/values/Vector2.h"

namespace ec {

// The rectangle of a UI node within its parent's, in canvas units (y up):
// - the anchors (fractions of the parent's rectangle, (0, 0) its bottom left, (1, 1) its top
//   right) give a box in the parent;
// - the node's size is that box's size plus sizeDelta;
// - its pivot (a fraction of its own rectangle) sits at the anchors' reference point, the box's
//   point at the pivot's fraction, moved by anchoredPosition.
// So "stretch" anchors (0, 0)-(1, 1) with sizeDelta and anchoredPosition 0 (zero offsets) fill
// the parent exactly, and equal anchors give a fixed size at a point of the parent.
// The object's Transform adds its local scale (x, y) about the pivot; its position and rotation
// do not move UI nodes. A UI node without a RectTransform fills its parent.
class RectTransform : public Component {
public:
    // Which side of the parent SetInsetAndSizeFromParentEdge measures from.
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // Fields, in registration order. The defaults make a 100 x 100 box at the parent's centre.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // The lower-left corner's offset from the lower-left anchor, and the upper-right corner's from
    // the upper-right anchor. Setting one keeps the other corner where it is.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // Puts the node `inset` units in from one edge of the parent with `size` units across that
    // axis, anchored to that edge; the other axis is left as it is.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle on screen (pixels, origin at the bottom left); none when no canvas holds it.
    std::optional<Bounds> screenRect() const;

    // Enters RectTransform in the component type table with its content fields.
    static void RegisterType();
};

}  // namespace ec
