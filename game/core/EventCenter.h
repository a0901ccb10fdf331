#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/core/CallBack.h"
#include "game/core/CallBackBase.h"
#include "game/core/EventName.h"
#include "game/core/Singleton.h"

namespace game {

// The static event bus: one combined callback per key. All callbacks under one key must be of one
// kind; misuse raises std::runtime_error with the bus's fixed messages and leaves the table as it
// was. Main thread only: the bus takes no lock. The table is a service of GameServices, so a reset
// of the services empties it.
class EventCenter {
public:
    // Appends `callBack` to the key's entry.
    template <typename... Args>
    static void AddListener(EventName eventType, const CallBack<Args...>& callBack) {
        const CallBack<Args...>* stored = OnListenerAdding<Args...>(eventType);
        Store(m_EventTable()[eventType], stored != nullptr ? stored->Combine(callBack) : callBack);
    }

    // Takes the last occurrence of `callBack` out of the key's entry (an entry without it stays as
    // it was) and drops the key when its entry becomes empty.
    template <typename... Args>
    static void RemoveListener(EventName eventType, const CallBack<Args...>& callBack) {
        const CallBack<Args...>& stored = OnListenerRemoving<Args...>(eventType);
        Store(m_EventTable()[eventType], stored.Remove(callBack));
        OnListenerRemoved(eventType);
    }

    // Invokes the key's entry with `args`; a key nobody listens to does nothing. The kind is the
    // arguments' types as deduced: name them when they differ, e.g. Broadcast<std::string>(key, "text").
    template <typename... Args>
    static void Broadcast(EventName eventType, Args... args) {
        const auto found = m_EventTable().find(eventType);
        if (found == m_EventTable().end()) return;
        const auto* callBack = dynamic_cast<const CallBack<Args...>*>(found->second.get());
        if (callBack == nullptr) {
            throw std::runtime_error(BroadcastKindMessage(eventType));
        }
        // A copy, so that listeners may add or remove callbacks while it runs.
        const CallBack<Args...> invoked = *callBack;
        invoked.Invoke(args...);
    }

private:
    // Check before adding; the stored entry, or nullptr when it is empty (the key then exists).
    template <typename... Args>
    static const CallBack<Args...>* OnListenerAdding(EventName eventType) {
        const auto found = m_EventTable().find(eventType);
        if (found == m_EventTable().end() || !found->second) {
            m_EventTable().try_emplace(eventType);
            return nullptr;
        }
        const auto* stored = dynamic_cast<const CallBack<Args...>*>(found->second.get());
        if (stored == nullptr) {
            throw std::runtime_error(AddingKindMessage(eventType, *found->second, CallBack<Args...>::Kind()));
        }
        return stored;
    }

    // Check before removing; the stored entry, which is not empty.
    template <typename... Args>
    static const CallBack<Args...>& OnListenerRemoving(EventName eventType) {
        const CallBackBase& entry = StoredEntry(eventType);
        const auto* stored = dynamic_cast<const CallBack<Args...>*>(&entry);
        if (stored == nullptr) {
            throw std::runtime_error(RemovingKindMessage(eventType, entry, CallBack<Args...>::Kind()));
        }
        return *stored;
    }

    // Clean-up after removing: drops the key when its entry is empty.
    static void OnListenerRemoved(EventName eventType);

    // The key's entry; throws the missing-key or empty-entry message.
    static const CallBackBase& StoredEntry(EventName eventType);
    static std::string AddingKindMessage(EventName eventType, const CallBackBase& stored,
                                         const std::string& adding);
    static std::string RemovingKindMessage(EventName eventType, const CallBackBase& stored,
                                           const std::string& removing);
    static std::string BroadcastKindMessage(EventName eventType);

    // An empty callback is kept as an empty entry.
    template <typename... Args>
    static void Store(std::unique_ptr<CallBackBase>& entry, CallBack<Args...> value) {
        entry = value.Empty() ? nullptr : std::make_unique<CallBack<Args...>>(std::move(value));
    }

    using Table = std::map<EventName, std::unique_ptr<CallBackBase>>;

    struct EventTable : Singleton<EventTable> {
        Table entries;
    };

    // The table; empty when the program starts.
    static Table& m_EventTable() { return EventTable::Instance().entries; }
};

}  // namespace game
