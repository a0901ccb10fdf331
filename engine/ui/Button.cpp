#include "engine/ui/Button.h"

#include "engine/scene/types/TypeBuilder.h"

namespace ec {

void Button::Press() {
    if (!IsInteractable()) return;
    if (!onClickOperation.empty()) {
        // A target that was set and has been destroyed gets nothing (it is not the button).
        GameObject* target = onClickTarget.handle().IsEmpty() ? &gameObject() : onClickTarget.Get();
        if (target) target->SendMessage(onClickOperation);
    }
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnSubmit() { Press(); }

void Button::RegisterType() {
    RegisterComponent<Button>("Button")
        .Base<Selectable>()
        .Field("onClickTarget", &Button::onClickTarget)
        .Field("onClickOperation", &Button::onClickOperation)
        .Operation("Press", &Button::Press);
}

}  // namespace ec
