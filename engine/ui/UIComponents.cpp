/*
 * Describes the UI components to the type table by pairing text names with pointers to their
 * members. Each RegisterComponent call opens a chain that adds the type's fields and, for some
 * types, operations, which are methods entered under a name. Runtime state such as a tween's
 * progress is left out.
 */
#include "engine/ui/UIComponents.h"

#include "engine/scene/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"

namespace ec {

// The strings are separate from the C++ identifiers: renaming a member breaks the build here until
// its pointer is updated, but the registered name stays as it was. A new field needs a line in its
// chain as well as in its class, at the matching place, to keep the declared order.
void UIComponents::Register() {
    RegisterComponent<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot);
    // system_ and sequence_ are the canvas's private bookkeeping and get no entry.
    RegisterComponent<UICanvas>("UICanvas")
        .Field("renderMode", &UICanvas::renderMode)
        .Field("worldCamera", &UICanvas::worldCamera)
        .Field("planeDistance", &UICanvas::planeDistance)
        .Field("sortingOrder", &UICanvas::sortingOrder);
    RegisterComponent<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    RegisterComponent<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // Entered ahead of UIImage and Text, which name Graphic as their base instead of listing color
    // and raycastTarget again.
    RegisterComponent<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // sprite goes through AssetField rather than Field: it holds the content key of a picture, not
    // free text.
    RegisterComponent<UIImage>("UIImage")
        .Base<Graphic>()
        .AssetField("sprite", &UIImage::sprite)
        .Field("preserveAspect", &UIImage::preserveAspect);
    RegisterComponent<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap);
    RegisterComponent<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("selectedColor", &Selectable::selectedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("navigation", &Selectable::navigation)
        .Field("selectOnUp", &Selectable::selectOnUp)
        .Field("selectOnDown", &Selectable::selectOnDown)
        .Field("selectOnLeft", &Selectable::selectOnLeft)
        .Field("selectOnRight", &Selectable::selectOnRight)
        .Operation("Select", &Selectable::Select);
    // Selectable's fields come in through Base, so this chain adds just what a click needs.
    RegisterComponent<Button>("Button")
        .Base<Selectable>()
        .Field("onClickTarget", &Button::onClickTarget)
        .Field("onClickOperation", &Button::onClickOperation)
        .Operation("Press", &Button::Press);
    RegisterComponent<EventTrigger>("EventTrigger")
        .Field("target", &EventTrigger::target)
        .Field("entries", &EventTrigger::entries);
    // onForwardEnd and onBackwardEnd are absent because their listeners are added by code. The
    // operations are the two public ways to start a play; Play with its raw direction stays
    // private.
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
