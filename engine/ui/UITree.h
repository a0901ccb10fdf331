#pragma once

#include <optional>

#include "engine/scene/objects/GameObject.h"
#include "engine/ui/UINode.h"

namespace ec {

class UICanvas;

// Walks the UI nodes of a canvas: the canvas's object, then its active descendants depth first,
// each parent before its children and children in sibling order, which is the drawing order
// (later nodes lie on top).
class UITree {
public:
    // `visit(const UINode&)` returns false to skip the node's children. The tree must not change
    // during the walk.
    template <class Visit>
    static void Walk(const UICanvas& canvas, Visit&& visit) {
        WalkFrom(RootNode(canvas), visit);
    }

    static UINode RootNode(const UICanvas& canvas);
    static UINode ChildNode(const UINode& parent, GameObject& child);

    // The outermost canvas holding the object (its own or an ancestor's); null when none does.
    static UICanvas* RootCanvasOf(const GameObject& object);
    // Where the object lies as a UI node; none when no canvas holds it.
    static std::optional<UIPlacement> PlacementOf(GameObject& object);

private:
    template <class Visit>
    static void WalkFrom(const UINode& node, Visit& visit) {
        if (!visit(node)) return;
        for (GameObject* child : node.object->children())
            if (child->activeInHierarchy()) WalkFrom(ChildNode(node, *child), visit);
    }
};

}  // namespace ec
