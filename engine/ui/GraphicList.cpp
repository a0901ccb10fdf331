/*
 * Flattens the canvas trees into one list in walk order, which Draw follows forwards and Raycast
 * backwards, so that what is painted last is hit first. Each entry copies its node, so placement,
 * alpha and raycast blocking are as they were at Collect.
 */
#include "engine/ui/GraphicList.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UITree.h"

namespace ec {

void GraphicList::Collect(const std::vector<UICanvas*>& canvases) {
    entries_.clear();
    for (const UICanvas* canvas : canvases) {
        UITree::Walk(*canvas, [this](const UINode& node) {
            node.object->ForEachComponent<Graphic>([&](Graphic* graphic) {
                if (graphic->isActiveAndEnabled()) entries_.push_back({graphic, node});
            });
            return true;
        });
    }
}

Graphic* GraphicList::Raycast(Vector2 screenPoint) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        Graphic* graphic = it->graphic;
        // Handlers run since the list was made may have hidden or destroyed it.
        if (graphic->destroyed() || !graphic->isActiveAndEnabled()) continue;
        if (!graphic->raycastTarget || !it->node.blocksRaycasts) continue;
        if (it->node.placement.screenRect().Contains(screenPoint)) return graphic;
    }
    return nullptr;
}

// Unlike Raycast, this does not look at whether a graphic is still live, so collect again after
// handlers have run.
void GraphicList::Draw(const UIDrawContext& context) const {
    for (const Entry& entry : entries_) entry.graphic->Draw(context, entry.node.placement, entry.node.alpha);
}

}  // namespace ec
