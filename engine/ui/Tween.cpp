/*
 * Moves a progress value between 0 and 1 and writes the eased result into one property of the
 * object. Play() only sets the direction and applies the current value; Update() then advances,
 * applies and, at the end, stops and calls the listeners. Progress survives a change of direction,
 * which is why a reversed play continues from where it is.
 */
#include "engine/ui/Tween.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/time/Time.h"
#include "engine/scene/types/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace ec {
namespace {

// Progress this close to an end counts as there: sums of frame steps drift by float rounding, which
// would otherwise cost a play one more frame.
constexpr float kEndSnap = 1e-5f;

}  // namespace

void Tween::PlayForward() { Play(1); }

void Tween::PlayBackward() { Play(-1); }

void Tween::Play(int direction) {
    direction_ = direction;
    Apply();
}

void Tween::Update() {
    if (direction_ == 0) return;
    const float seconds = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The step is a fraction of the whole way: 0.03 s of a 0.3 s duration is 0.1. A duration of 0
    // takes the full way without dividing.
    const float step = duration > 0 ? seconds / duration : 1.0f;
    progress_ = std::clamp(progress_ + static_cast<float>(direction_) * step, 0.0f, 1.0f);
    if (progress_ < kEndSnap) progress_ = 0;
    if (progress_ > 1 - kEndSnap) progress_ = 1;
    Apply();
    const bool forward = direction_ > 0;
    // Exact comparison works because the clamp and the snapping above set exactly 0 or 1 at the
    // ends.
    if (progress_ != (forward ? 1.0f : 0.0f)) return;
    // Cleared before the listeners run, so that a play started by one of them is not cancelled.
    direction_ = 0;
    (forward ? onForwardEnd : onBackwardEnd).Invoke();
}

void Tween::Apply() {
    const Vector2 value = Vector2::Lerp(from, to, Easing::Apply(easing, progress_));
    Transform& t = transform();
    switch (what) {
        case Property::AnchoredPosition:
            if (RectTransform* rect = GetComponent<RectTransform>()) {
                rect->anchoredPosition = value;
                return;
            }
            [[fallthrough]];
        case Property::LocalPosition:
            t.SetLocalPosition({value.x, value.y, t.localPosition().z});
            return;
        case Property::Scale:
            t.SetLocalScale({value.x, value.y, t.localScale().z});
            return;
        case Property::Alpha:
            if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
                group->alpha = value.x;
            } else if (Graphic* graphic = GetComponent<Graphic>()) {
                graphic->color.a = value.x;
            } else if (!warned_) {
                // Apply() runs on each step, so the flag keeps this to one warning per tween.
                warned_ = true;
                Log::Warning("Tween on \"" + gameObject().name() +
                             "\" has no CanvasGroup or Graphic to fade");
            }
            return;
    }
}

void Tween::RegisterType() {
    RegisterComponent<Tween>("Tween")
        .Field("what", &Tween::what)
        .Field("from", &Tween::from)
        .Field("to", &Tween::to)
        .Field("duration", &Tween::duration)
        .Field("easing", &Tween::easing)
        .Field("ignoreTimeScale", &Tween::ignoreTimeScale)
        .Operation("PlayForward", &Tween::PlayForward)
        .Operation("PlayBackward", &Tween::PlayBackward);
}

}  // namespace ec
