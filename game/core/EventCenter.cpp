/*
 * Keeps the argument-independent half of the event bus: finding a stored entry, dropping emptied
 * keys and wording the errors. A removal goes through StoredEntry first, then stores the reduced
 * callback, then calls OnListenerRemoved, so a refused removal throws before the table has
 * changed.
 */
#include "game/core/EventCenter.h"

namespace game {

void EventCenter::OnListenerRemoved(EventName eventType) {
    const auto found = m_EventTable().find(eventType);
    // Store leaves a null entry once the last callback is gone; a key with callbacks left stays.
    if (found != m_EventTable().end() && !found->second) {
        m_EventTable().erase(found);
    }
}

const CallBackBase& EventCenter::StoredEntry(EventName eventType) {
    const auto found = m_EventTable().find(eventType);
    if (found == m_EventTable().end()) {
        throw std::runtime_error("移除监听错误：没有事件码" + ToString(eventType));
    }
    // Adding an empty callback leaves such a key, and the dereference below needs a non-null
    // entry.
    if (!found->second) {
        throw std::runtime_error("移除监听错误：事件" + ToString(eventType) + "没有对应的委托");
    }
    return *found->second;
}

std::string EventCenter::AddingKindMessage(EventName eventType, const CallBackBase& stored,
                                           const std::string& adding) {
    return "尝试为事件" + ToString(eventType) + "添加不同类型的委托，当前事件所对应的委托是" +
           stored.KindName() + "，要添加的委托类型为" + adding;
}

std::string EventCenter::RemovingKindMessage(EventName eventType, const CallBackBase& stored,
                                             const std::string& removing) {
    return "移除监听错误：尝试为事件" + ToString(eventType) + "移除不同类型的委托，当前委托类型为" +
           stored.KindName() + "，要移除的委托类型为" + removing;
}

std::string EventCenter::BroadcastKindMessage(EventName eventType) {
    return "广播事件错误：事件" + ToString(eventType) + "对应委托具有不同的类型";
}

}  // namespace game
