#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/objects/Component.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/objects/Ref.h"
#include "engine/ui/UIEventFilter.h"
#include "engine/ui/UIEventHandlers.h"

namespace ec {

// UI events of its object bound in content to named operations: each entry "<Event>:<Operation>"
// sends the operation (SendMessage, no argument) to `target`, or to its own object when no target
// is set, when the event reaches this object. Events: PointerEnter, PointerExit, PointerDown,
// PointerUp, PointerClick, Select, Deselect, Submit, Cancel. Several entries may share an event
// (they run in list order). It takes only the events it lists, so the others still reach the
// objects above it. Entries it cannot read are logged once, when it wakes, and ignored.
class EventTrigger : public Component,
                     public UIEventFilter,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    // Fields, in registration order.
    Ref<GameObject> target;
    std::vector<std::string> entries;

    void Awake() override;
    bool TakesEvent(const std::type_info& handler) const override;

    void OnPointerEnter(const PointerEventData&) override { Fire("PointerEnter"); }
    void OnPointerExit(const PointerEventData&) override { Fire("PointerExit"); }
    void OnPointerDown(const PointerEventData&) override { Fire("PointerDown"); }
    void OnPointerUp(const PointerEventData&) override { Fire("PointerUp"); }
    void OnPointerClick(const PointerEventData&) override { Fire("PointerClick"); }
    void OnSelect() override { Fire("Select"); }
    void OnDeselect() override { Fire("Deselect"); }
    void OnSubmit() override { Fire("Submit"); }
    void OnCancel() override { Fire("Cancel"); }

    // Enters EventTrigger in the component type table with its content fields.
    static void RegisterType();

private:
    bool Lists(std::string_view event) const;
    void Fire(std::string_view event);
};

}  // namespace ec
