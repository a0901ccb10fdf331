#pragma once

#include <string>

#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Ref.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace ec {

// A Selectable that is clicked by a pointer going down and up on it, or by "Submit" while it is
// selected. A click of an interactable button first sends the content-declared message
// (onClickOperation to onClickTarget, or to the button's own object when no target is set, through
// SendMessage; a target that has been destroyed gets nothing), then calls the onClick listeners in
// the order they were added. A button that is not interactable ignores clicks.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    // Fields, in registration order (after Selectable's).
    Ref<GameObject> onClickTarget;
    std::string onClickOperation;  // empty: no message

    // Listeners added by code (not content).
    Listeners onClick;

    // Clicks the button as a pointer would (nothing happens unless it is interactable).
    void Press();

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override;

    // Enters Button in the component type table with its content fields and operations.
    static void RegisterType();
};

}  // namespace ec
