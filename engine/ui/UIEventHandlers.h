#pragma once

#include "engine/ui/PointerEventData.h"

namespace ec {

// The UI events a component opts into by also deriving from the interface, for example
//   class TouchButton : public ec::Component, public ec::IPointerEnterHandler, public ec::IPointerExitHandler
// UISystem calls them on enabled components (docs/ui.md has the rules). They are small
// interfaces kept together so that a component can pick any set of them.

// The pointer came over the object or one of its children (a finger touching down counts).
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

// The pointer left the object and its children (slid off, or lifted); once per enter.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

// The pointer went down on the object (or, without a handler there, a child of it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// The pointer that went down on the object was released, wherever it is now; once per down.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// The pointer went down and was released over the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// The object became the current selection.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

// The object stopped being the current selection.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// The "Submit" input went down while the object (or a child of it) was selected.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

// The "Cancel" input went down while the object (or a child of it) was selected.
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};

}  // namespace ec
