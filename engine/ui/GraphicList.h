#pragma once

#include <vector>

#include "engine/scene/values/Vector2.h"
#include "engine/ui/UINode.h"

namespace ec {

class Graphic;
class UICanvas;
struct UIDrawContext;

// The graphics of the shown canvases in drawing order, with their placements: what is drawn, and
// (back to front) what pointers hit. Made again from the trees whenever it is needed, so it holds
// raw pointers only for the frame.
class GraphicList {
public:
    struct Entry {
        Graphic* graphic;
        UINode node;
    };

    // `canvases`: root canvases in drawing order.
    void Collect(const std::vector<UICanvas*>& canvases);

    // The top-most graphic with raycastTarget under the screen point that is still enabled on an
    // active object and not under a CanvasGroup that lets pointers through; null when none.
    Graphic* Raycast(Vector2 screenPoint) const;

    void Draw(const UIDrawContext& context) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace ec
