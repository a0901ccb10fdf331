#pragma once

#include <optional>
#include <type_traits>
#include <utility>

namespace ec {

// Where a Task promise keeps its result until the awaiter takes it.
template <class T>
class TaskResult {
public:
    static_assert(!std::is_reference_v<T>, "a Task returns values, not references");
    void return_value(T value) { value_.emplace(std::move(value)); }
    T TakeValue() { return std::move(*value_); }

private:
    std::optional<T> value_;
};

template <>
class TaskResult<void> {
public:
    void return_void() const noexcept {}
    void TakeValue() const noexcept {}
};

}  // namespace ec
