#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/CallBackBase.h"
#include "game/core/CallBackTarget.h"
#include "game/core/TypeName.h"

namespace game {

// A callback value of the event bus, taking the arguments Args (none to five). One value may hold
// several callbacks of its kind, invoked in the order they were combined. Values are immutable
// and cheap to copy, so invoking a copy is safe while listeners are added or removed.
//
// Each callback carries a CallBackTarget so that it can be removed again. A listener removes itself
// with a CallBack made the same way it was added:
//   EventCenter::AddListener(EventName::input_jump, CallBack<>(this, &TouchInput::OnJump));
//   EventCenter::RemoveListener(EventName::input_jump, CallBack<>(this, &TouchInput::OnJump));
// A lambda is identified by the owner address given with it; every callback of one owner is
// equal to every other, so removal takes the owner's last one. An object must remove its
// callbacks before it is destroyed: the bus keeps its address, not a reference that expires.
template <typename... Args>
class CallBack final : public CallBackBase {
    static_assert(sizeof...(Args) <= 5, "a CallBack takes at most five arguments");

public:
    using Function = std::function<void(Args...)>;

    // No callbacks.
    CallBack() = default;

    explicit CallBack(void (*function)(Args...))
        : CallBack(CallBackTarget::Of(function), Function(function)) {}

    // `method` is a member function pointer of T (or of a base of T), const or not.
    template <typename T, typename Method,
              typename = std::enable_if_t<std::is_member_function_pointer_v<Method>>>
    CallBack(T* object, Method method)
        : CallBack(CallBackTarget::Of(std::make_pair(static_cast<const T*>(object), method)),
                   Function([object, method](Args... args) { (object->*method)(args...); })) {}

    CallBack(const void* owner, Function function)
        : CallBack(CallBackTarget::Of(owner), std::move(function)) {}

    // This value's callbacks followed by those of `other`.
    CallBack Combine(const CallBack& other) const {
        if (Empty()) return other;
        if (other.Empty()) return *this;
        auto entries = std::make_shared<std::vector<Entry>>(*entries_);
        entries->insert(entries->end(), other.entries_->begin(), other.entries_->end());
        return CallBack(std::move(entries));
    }

    // This value without the last occurrence of `other`'s callbacks (as one run, in order); the
    // value unchanged when it holds no such run.
    CallBack Remove(const CallBack& other) const {
        if (Empty() || other.Empty() || other.entries_->size() > entries_->size()) return *this;
        const std::vector<Entry>& mine = *entries_;
        const std::vector<Entry>& theirs = *other.entries_;
        for (std::size_t start = mine.size() - theirs.size() + 1; start-- > 0;) {
            if (Matches(mine, start, theirs)) {
                auto entries = std::make_shared<std::vector<Entry>>(mine.begin(), mine.begin() + start);
                entries->insert(entries->end(), mine.begin() + start + theirs.size(), mine.end());
                return CallBack(std::move(entries));
            }
        }
        return *this;
    }

    // Calls each callback in order; an exception stops the rest and reaches the caller.
    void Invoke(Args... args) const {
        const auto entries = entries_;
        if (!entries) return;
        for (const Entry& entry : *entries) {
            entry.function(args...);
        }
    }

    bool Empty() const { return !entries_; }

    std::string KindName() const override { return Kind(); }

    static std::string Kind() {
        if constexpr (sizeof...(Args) == 0) {
            return "CallBack";
        } else {
            std::string names;
            ((names += (names.empty() ? "" : ", ") + TypeName<Args>()), ...);
            return "CallBack<" + names + ">";
        }
    }

private:
    struct Entry {
        CallBackTarget target;
        Function function;
    };

    CallBack(CallBackTarget target, Function function)
        : entries_(std::make_shared<const std::vector<Entry>>(
              std::vector<Entry>{{std::move(target), std::move(function)}})) {}

    // An empty list is kept as no list, so that Empty() has one meaning.
    explicit CallBack(std::shared_ptr<std::vector<Entry>> entries) {
        if (!entries->empty()) entries_ = std::move(entries);
    }

    static bool Matches(const std::vector<Entry>& mine, std::size_t start, const std::vector<Entry>& theirs) {
        for (std::size_t i = 0; i < theirs.size(); ++i) {
            if (!(mine[start + i].target == theirs[i].target)) return false;
        }
        return true;
    }

    std::shared_ptr<const std::vector<Entry>> entries_;
};

}  // namespace game
