#include "support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/loop/AddressSanitizer.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void CountOne() {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#if CHAMBER_ASAN
// The sanitizer owns malloc and operator new; it calls these hooks on every allocation
// of its allocator, whichever function made it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, std::size_t) { CountOne(); }
void OnFree(const volatile void*) {}
void InstallHooks() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    if (!installed) std::abort();  // a counter that sees nothing would pass every test
}
}  // namespace

#elif defined(__EMSCRIPTEN__)
// The browser toolchain's allocator exports malloc, free and memalign a second time under
// these names so that a program can replace the malloc family, as below; calloc and
// realloc are built on them.
extern "C" {
void* emscripten_builtin_malloc(std::size_t size);
void emscripten_builtin_free(void* block);
void* emscripten_builtin_memalign(std::size_t alignment, std::size_t size);
std::size_t malloc_usable_size(void* block);

void* malloc(std::size_t size) {
    CountOne();
    return emscripten_builtin_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    CountOne();
    if (size != 0 && count > static_cast<std::size_t>(-1) / size) return nullptr;
    void* block = emscripten_builtin_malloc(count * size);
    if (block) std::memset(block, 0, count * size);
    return block;
}
void* realloc(void* block, std::size_t size) {
    CountOne();
    void* moved = emscripten_builtin_malloc(size);
    if (moved && block) {
        const std::size_t old = malloc_usable_size(block);
        std::memcpy(moved, block, old < size ? old : size);
    }
    if (moved || size == 0) emscripten_builtin_free(block);
    return moved;
}
void free(void* block) { emscripten_builtin_free(block); }
void* memalign(std::size_t alignment, std::size_t size) {
    CountOne();
    return emscripten_builtin_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    CountOne();
    return emscripten_builtin_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    CountOne();
    void* block = emscripten_builtin_memalign(alignment, size);
    if (!block) return ENOMEM;
    *out = block;
    return 0;
}
}  // extern "C"

namespace {
void InstallHooks() {}
}  // namespace

#else
// glibc's allocator under its own names; the replacements below count and forward to it.
// operator new of the standard library calls malloc, so it is counted there.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);

void* malloc(std::size_t size) noexcept {
    CountOne();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    CountOne();
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) noexcept {
    CountOne();
    return __libc_realloc(block, size);
}
void free(void* block) noexcept { __libc_free(block); }
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    CountOne();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    CountOne();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    CountOne();
    void* block = __libc_memalign(alignment, size);
    if (!block) return ENOMEM;
    *out = block;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    CountOne();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    CountOne();
    return __libc_pvalloc(size);
}
}  // extern "C"

namespace {
void InstallHooks() {}
}  // namespace
#endif

namespace support {

void AllocationCounter::Begin() {
    InstallHooks();
    g_allocations = 0;
    g_counting = true;
}

long AllocationCounter::End() {
    g_counting = false;
    return g_allocations;
}

long AllocationCounter::Count() { return g_allocations; }

}  // namespace support
