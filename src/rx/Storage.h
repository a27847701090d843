#pragma once
// Storage: where the streams keep their pieces (stages, subscriber slots, lifetime
// links, callbacks). Blocks come in sizes of 16 bytes up to kLargest; a freed block goes
// to the free list of its size and the next piece of that size takes it again, so once a
// game has run a little, making and ending subscriptions costs no heap allocation. The
// lists only grow (up to what was ever in use at once plus the spares KeepSpares asks
// for). Larger pieces go to the heap. Main thread only, as the streams are.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace rx {

// Tops every size's free list up to its spares: at least `floor` blocks, and as many as
// were ever in use at once, for a size ever used. The game asks for it while a level
// loads, so that what the level's play subscribes finds its storage ready.
void KeepSpares(std::size_t floor);

// What the lists hold, for the tests.
struct StorageCounts {
    std::size_t live = 0;   // blocks handed out
    std::size_t spare = 0;  // blocks on the free lists
    std::size_t heap = 0;   // blocks taken from the heap since the start
};
StorageCounts CountStorage();

namespace detail {

inline constexpr std::size_t kBlockStep = 16;
inline constexpr std::size_t kLargest = 512;

void* TakeBlock(std::size_t bytes);
void GiveBlock(void* block, std::size_t bytes) noexcept;

// An allocator over the blocks, for allocate_shared.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= kBlockStep, "a block is aligned to 16 bytes");
        return static_cast<T*>(TakeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { GiveBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T, class... A>
std::shared_ptr<T> MakeShared(A&&... args) {
    return std::allocate_shared<T>(BlockAllocator<T>{}, std::forward<A>(args)...);
}

// A base for classes made with new: they live in blocks too.
struct InBlocks {
    static void* operator new(std::size_t bytes) { return TakeBlock(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { GiveBlock(p, bytes); }
};

}  // namespace detail
}  // namespace rx
