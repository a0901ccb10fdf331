/*
 * Turns UI events into messages by matching event names against the text entries. Awake only
 * reports entries it cannot read; TakesEvent and Fire parse the list anew on each call, so a
 * changed list counts from the next event. `kEvents` ties the handler type given to TakesEvent to
 * the name that the handler methods pass to Fire.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/base/Log.h"
#include "engine/scene/types/TypeBuilder.h"

namespace ec {
namespace {

struct EventName {
    const std::type_info* handler;
    std::string_view name;
};

// Each name must equal the string its handler method passes to Fire. A handler without a row here
// makes TakesEvent answer false, and Awake reports its entries as unreadable.
const EventName kEvents[] = {
    {&typeid(IPointerEnterHandler), "PointerEnter"},
    {&typeid(IPointerExitHandler), "PointerExit"},
    {&typeid(IPointerDownHandler), "PointerDown"},
    {&typeid(IPointerUpHandler), "PointerUp"},
    {&typeid(IPointerClickHandler), "PointerClick"},
    {&typeid(ISelectHandler), "Select"},
    {&typeid(IDeselectHandler), "Deselect"},
    {&typeid(ISubmitHandler), "Submit"},
    {&typeid(ICancelHandler), "Cancel"},
};

// "<Event>:<Operation>" split at the first colon; false when either part is missing.
bool Split(std::string_view entry, std::string_view& event, std::string_view& operation) {
    const std::size_t colon = entry.find(':');
    // "Submit:a:b" gives the operation "a:b", while ":Press" and "Submit:" fail. The resulting
    // views point into the text of `entry`, which must outlive them.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == entry.size()) return false;
    event = entry.substr(0, colon);
    operation = entry.substr(colon + 1);
    return true;
}

bool Known(std::string_view event) {
    for (const EventName& known : kEvents)
        if (known.name == event) return true;
    return false;
}

}  // namespace

void EventTrigger::Awake() {
    for (const std::string& entry : entries) {
        std::string_view event;
        std::string_view operation;
        if (!Split(entry, event, operation) || !Known(event))
            Log::Error(
                "EventTrigger on \"" + gameObject().name() + "\": cannot read entry \"" + entry +
                "\" (expected <Event>:<Operation>, the event one of PointerEnter, PointerExit, PointerDown, "
                "PointerUp, PointerClick, Select, Deselect, Submit, Cancel)");
    }
}

bool EventTrigger::TakesEvent(const std::type_info& handler) const {
    // Compares the type_info objects, not their addresses, because one type may have several such
    // objects.
    for (const EventName& known : kEvents)
        if (*known.handler == handler) return Lists(known.name);
    return false;
}

bool EventTrigger::Lists(std::string_view event) const {
    for (const std::string& entry : entries) {
        std::string_view name;
        std::string_view operation;
        if (Split(entry, name, operation) && name == event) return true;
    }
    return false;
}

void EventTrigger::Fire(std::string_view event) {
    // A target that was set and has been destroyed gets nothing (it is not this object).
    GameObject* receiver = target.handle().IsEmpty() ? &gameObject() : target.Get();
    if (!receiver) return;
    // A copy: an operation may change the list.
    const std::vector<std::string> current = entries;
    // The receiver is settled before the loop, so an operation that sets another `target`
    // redirects only later events.
    for (const std::string& entry : current) {
        std::string_view name;
        std::string_view operation;
        // `operation` is a view into the copied list, so its text stays valid even if the receiver
        // clears `entries`.
        if (Split(entry, name, operation) && name == event) receiver->SendMessage(operation);
    }
}

void EventTrigger::RegisterType() {
    RegisterComponent<EventTrigger>("EventTrigger")
        .Field("target", &EventTrigger::target)
        .Field("entries", &EventTrigger::entries);
}

}  // namespace ec
