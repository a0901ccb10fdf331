#include "engine/ui/Button.h"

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

}  // namespace ec
