#pragma once

#include "engine/scene/objects/Component.h"
#include "engine/scene/values/Vector2.h"
#include "engine/ui/Easing.h"
#include "engine/ui/Listeners.h"

namespace ec {

// A two-ended animation of one property of its own object, authored in content: the value runs
// from `from` (progress 0) to `to` (progress 1) along the easing curve in `duration` seconds.
// PlayForward() heads for `to`, PlayBackward() back towards `from`, each from wherever the value is
// now (a play reverses a play in the other direction; asking again for the running play changes
// nothing). A play that reaches its end stops there and calls that end's listeners once:
// onForwardEnd at `to`, onBackwardEnd on arriving back at `from`. A play asked for while the value
// already rests at that end arrives in the next frame step. The value is set at once when a play
// is asked for and then every frame step while playing; nothing is set before the first play.
//
// What is animated (`what`):
// - AnchoredPosition: the RectTransform's anchoredPosition (x, y); without a RectTransform, the
//   transform's local position (x, y; z stays);
// - LocalPosition: the transform's local position (x, y; z stays);
// - Scale: the transform's local scale (x, y; z stays);
// - Alpha: from.x to to.x, into the CanvasGroup's alpha, or without one the Graphic's colour alpha.
// Unscaled time by default (UI keeps moving while the game is paused); scaled with ignoreTimeScale off.
class Tween : public Component {
public:
    enum class Property { AnchoredPosition = 0, LocalPosition = 1, Scale = 2, Alpha = 3 };

    // Fields, in registration order.
    Property what = Property::AnchoredPosition;
    Vector2 from;
    Vector2 to;
    float duration = 0.3f;  // seconds; 0 or less jumps to the end at the next step
    Ease easing = Ease::Linear;
    bool ignoreTimeScale = true;

    // Listeners added by code (not content).
    Listeners onForwardEnd;
    Listeners onBackwardEnd;

    void PlayForward();
    void PlayBackward();

    // 0 at `from`, 1 at `to`.
    float progress() const { return progress_; }
    bool isPlaying() const { return direction_ != 0; }

    void Update() override;

    // Enters Tween in the component type table with its content fields and operations.
    static void RegisterType();

private:
    void Play(int direction);
    void Apply();

    float progress_ = 0;
    int direction_ = 0;  // +1 forwards, -1 backwards, 0 resting
    bool warned_ = false;
};

}  // namespace ec
