#include "engine/ui/UIPlacement.h"

#include "engine/ui/RectTransform.h"

namespace ec {
namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

UIPlacement UIPlacement::Root(int width, int height, float factor) {
    UIPlacement root;
    root.rect = {{0, 0}, Vector2{static_cast<float>(width), static_cast<float>(height)} / factor};
    root.scale = {factor, factor};
    root.canvasScale = factor;
    return root;
}

UIPlacement UIPlacement::Child(const RectTransform* rect, Vector2 localScale) const {
    // A node without a RectTransform stretches over its parent with no offsets.
    const Vector2 anchorMin = rect ? rect->anchorMin : Vector2{0, 0};
    const Vector2 anchorMax = rect ? rect->anchorMax : Vector2{1, 1};
    const Vector2 pivot = rect ? rect->pivot : Vector2{0.5f, 0.5f};
    const Vector2 sizeDelta = rect ? rect->sizeDelta : Vector2{};
    const Vector2 anchoredPosition = rect ? rect->anchoredPosition : Vector2{};

    const Vector2 parentSize = this->rect.size();
    const Vector2 low = this->rect.min + Times(parentSize, anchorMin);
    const Vector2 high = this->rect.min + Times(parentSize, anchorMax);
    const Vector2 size = high - low + sizeDelta;
    // The pivot sits at the anchors' reference point (the anchor box at the pivot's fraction)
    // moved by anchoredPosition.
    const Vector2 pivotInParent = low + Times(high - low, pivot) + anchoredPosition;

    UIPlacement child;
    child.rect = {-Times(size, pivot), Times(size, Vector2{1, 1} - pivot)};
    child.origin = ToScreen(pivotInParent);
    child.scale = Times(scale, localScale);
    child.canvasScale = canvasScale;
    return child;
}

Bounds UIPlacement::screenRect() const {
    Bounds box = Bounds::At(ToScreen(rect.min));
    box.Encapsulate(ToScreen(rect.max));
    return box;
}

}  // namespace ec
