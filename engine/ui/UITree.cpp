/*
 * Works out what a canvas node inherits, one step at a time from parent to child. RootNode starts
 * the chain and ChildNode extends it; Walk and PlacementOf both build on these two, so they agree
 * on where a node lies.
 */
#include "engine/ui/UITree.h"

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"

namespace ec {
namespace {

// Passes the object's enabled CanvasGroup (if any) down into the node.
void ApplyGroup(UINode& node) {
    const CanvasGroup* group = node.object->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) return;
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    node.alpha *= group->alpha;
    // Once false, it stays false for the whole subtree.
    node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
}

}  // namespace

UINode UITree::RootNode(const UICanvas& canvas) {
    UINode root;
    root.object = &canvas.gameObject();
    root.placement = canvas.RootPlacement();
    ApplyGroup(root);
    return root;
}

UINode UITree::ChildNode(const UINode& parent, GameObject& child) {
    UINode node;
    node.object = &child;
    node.placement =
        parent.placement.Child(child.GetComponent<RectTransform>(), child.transform().localScale().xy());
    node.alpha = parent.alpha;
    node.blocksRaycasts = parent.blocksRaycasts;
    // Must follow the copies above, since it combines the group with the inherited values.
    ApplyGroup(node);
    return node;
}

UICanvas* UITree::RootCanvasOf(const GameObject& object) {
    UICanvas* outermost = nullptr;
    // Climbs to the top without stopping at the first hit, so an outer canvas replaces a nested
    // one.
    for (const GameObject* at = &object; at; at = at->parent())
        if (UICanvas* canvas = at->GetComponent<UICanvas>()) outermost = canvas;
    return outermost;
}

std::optional<UIPlacement> UITree::PlacementOf(GameObject& object) {
    const UICanvas* canvas = RootCanvasOf(object);
    if (!canvas) return std::nullopt;
    std::vector<GameObject*> path;  // from the object up to, not including, the canvas's object
    // Ends because the canvas's object is the object itself or an ancestor; in the first case the
    // path stays empty and the root's placement is returned.
    for (GameObject* at = &object; at != &canvas->gameObject(); at = at->parent()) path.push_back(at);
    UINode node = RootNode(*canvas);
    for (auto it = path.rbegin(); it != path.rend(); ++it) node = ChildNode(node, **it);
    return node.placement;
}

}  // namespace ec
