/*
 * Converts between the stored position, size and pivot and the edge offsets derived from them. The
 * offsets are not stored, so their setters rewrite `sizeDelta` and `anchoredPosition` together.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/types/TypeBuilder.h"
#include "engine/ui/UITree.h"

namespace ec {
namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Times(sizeDelta, pivot); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Times(sizeDelta, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // Shifting the position by the (1 - pivot) share of the change keeps offsetMax in place: at
    // pivot 0.5, raising offsetMin by 10 takes 10 off the size and adds 5 to the position.
    const Vector2 change = offset - offsetMin();
    sizeDelta -= change;
    anchoredPosition += Times(change, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    // Here the pivot's own share is used, which keeps offsetMin in place.
    const Vector2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += Times(change, pivot);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    const float anchor = far ? 1.0f : 0.0f;
    float& low = vertical ? anchorMin.y : anchorMin.x;
    float& high = vertical ? anchorMax.y : anchorMax.x;
    // Both anchors meet at the chosen edge, so nothing stretches along this axis; the other axis
    // keeps its values.
    low = high = anchor;
    (vertical ? sizeDelta.y : sizeDelta.x) = size;
    // Inset 10, size 100 and pivot 0.5 give 10 + 50 = 60 from a near edge and -10 - 50 = -60 from
    // a far one.
    const float pivotFraction = vertical ? pivot.y : pivot.x;
    (vertical ? anchoredPosition.y : anchoredPosition.x) =
        far ? -inset - size * (1 - pivotFraction) : inset + size * pivotFraction;
}

std::optional<Bounds> RectTransform::screenRect() const {
    const std::optional<UIPlacement> placement = UITree::PlacementOf(gameObject());
    if (!placement) return std::nullopt;
    return placement->screenRect();
}

void RectTransform::RegisterType() {
    RegisterComponent<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot);
}

}  // namespace ec
