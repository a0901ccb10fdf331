#pragma once

#include <cstddef>
#include <stdexcept>
#include <type_traits>

#include "engine/scene/objects/Object.h"
#include "engine/scene/objects/ObjectTable.h"

namespace ec {

// A reference to a GameObject or component that reads as empty once the target is destroyed.
// Cheap to copy (a slot index and a generation); resolving is one table look-up.
// T may be incomplete where a Ref is only declared or copied (a member in a header).
template <class T>
class Ref {
public:
    Ref() = default;
    // Implicit, so that a Ref is assigned like a pointer.
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? target->handle() : ObjectHandle{}) {}
    Ref(T& target) : handle_(target.handle()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle_(other.handle()) {}

    // The target, or null when there is none or it has been destroyed.
    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs a GameObject or component type");
        return static_cast<T*>(ObjectTable::Resolve(handle_));
    }
    explicit operator bool() const { return Get() != nullptr; }
    // Throws std::runtime_error on an empty reference instead of crashing, so that the error reaches
    // the log through the notification that used it.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    ObjectHandle handle() const { return handle_; }
    // Same target (or both empty); a destroyed target compares equal to null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const {
        T* target = Get();
        if (!target) throw std::runtime_error("reference to a missing or destroyed object");
        return target;
    }

    ObjectHandle handle_;
};

}  // namespace ec
