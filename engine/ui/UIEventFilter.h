#pragma once

#include <typeinfo>

namespace ec {

// For a component that implements handler interfaces but takes only some of those events (an
// EventTrigger): UIEvents skips it for the others, so that they reach the objects above it.
class UIEventFilter {
public:
    virtual ~UIEventFilter() = default;
    // `handler` is the interface of the event, e.g. typeid(IPointerDownHandler).
    virtual bool TakesEvent(const std::type_info& handler) const = 0;
};

}  // namespace ec
