#pragma once
// The coroutine library under one name for every compiler the tree is built with:
// GCC 12 and clang 14 ship <coroutine>, the browser toolchain's libc++ 13 only
// <experimental/coroutine>. Routines name engine::coro::coroutine_handle and the two
// suspend types, never std:: directly.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "no coroutine library: neither <coroutine> nor <experimental/coroutine> is available"
#endif
