#pragma once

#include <vector>

#include "engine/scene/objects/GameObject.h"
#include "engine/ui/UIEventFilter.h"

namespace ec {

// Delivery of UI events to the components that implement a handler interface (UIEventHandlers.h).
// Only enabled components take events, and a UIEventFilter only those it says it takes. An
// exception from a handler is logged like one from a notification ("error in <Type>.<hook> on
// ...") and the others still run.
class UIEvents {
public:
    // Calls `call(handler)` on every enabled component of `object` that takes Handler's event, in
    // component order. Returns whether there was one. The object may be inactive (exits and ups
    // still reach an object that was hidden while a pointer was on it).
    template <class Handler, class Call>
    static bool Execute(GameObject& object, const char* hook, Call&& call) {
        bool handled = false;
        // A copy: handlers may add or destroy components.
        const std::vector<Component*> components = object.GetComponents<Component>();
        for (Component* component : components) {
            if (component->destroyed()) continue;
            Handler* handler = Takes<Handler>(*component);
            if (!handler) continue;
            handled = true;
            object.world().CallHook(*component, hook, [&] { call(*handler); });
        }
        return handled;
    }

    // `object` or its nearest ancestor with an enabled component that takes Handler's event; null
    // when there is none (or `object` is null).
    template <class Handler>
    static GameObject* FindHandler(GameObject* object) {
        for (GameObject* at = object; at; at = at->parent())
            for (Component* component : at->GetComponents<Component>())
                if (Takes<Handler>(*component)) return at;
        return nullptr;
    }

    // Execute on FindHandler(object); returns the object that took the event, or null.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* object, const char* hook, Call&& call) {
        GameObject* target = FindHandler<Handler>(object);
        if (target) Execute<Handler>(*target, hook, call);
        return target;
    }

private:
    // The component as a Handler when it is enabled and takes the event; else null.
    template <class Handler>
    static Handler* Takes(Component& component) {
        if (!component.enabled()) return nullptr;
        auto* handler = dynamic_cast<Handler*>(&component);
        if (!handler) return nullptr;
        const auto* filter = dynamic_cast<const UIEventFilter*>(&component);
        return filter && !filter->TakesEvent(typeid(Handler)) ? nullptr : handler;
    }
};

}  // namespace ec
