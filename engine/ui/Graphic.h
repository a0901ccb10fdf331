#pragma once

#include "engine/scene/objects/Component.h"
#include "engine/scene/values/Color.h"

namespace ec {

struct UIDrawContext;
struct UIPlacement;

// Base of what a UI node shows (UIImage, Text). Graphics draw in UI tree order, each in its
// node's rectangle, coloured by `color` times the tint (which a Selectable's colour transition
// sets) with the alpha of the CanvasGroups above multiplied in. With raycastTarget a graphic
// catches pointers over its rectangle (whatever its alpha); without it pointers pass through.
class Graphic : public Component {
public:
    // Fields, in registration order.
    Color color;
    bool raycastTarget = true;

    // Multiplies `color` when drawn; white until a Selectable tints it. Not a content field.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // color x tint, with the alpha also multiplied by `groupAlpha`.
    Color DrawnColor(float groupAlpha) const;

    // Enters Graphic in the component type table with its content fields.
    static void RegisterType();

protected:
    friend class GraphicList;
    // Draws into `placement`'s screen rectangle with the CanvasGroup alpha `groupAlpha`.
    virtual void Draw(const UIDrawContext& context, const UIPlacement& placement, float groupAlpha) = 0;

private:
    Color tint_;
};

}  // namespace ec
