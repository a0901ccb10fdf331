#pragma once

// The engine's only include of the coroutine library. The browser toolchain's standard library
// still ships it under <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace ec {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace ec
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace ec {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace ec
#else
#error "no coroutine support in this standard library"
#endif
