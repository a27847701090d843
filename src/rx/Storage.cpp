/*
 * Keeps one free list per 16-byte size step and serves small pieces from it. TakeBlock pops the
 * head of the matching list or, when that is empty, takes a new block from the heap; GiveBlock
 * pushes the block back, so the last one freed is the first reused. KeepSpares fills the same
 * lists ahead of need. The lists and counters are shared without a lock, so calls must not overlap
 * across threads.
 */
#include "rx/Storage.h"

#include <algorithm>

#include "engine/loop/AddressSanitizer.h"

#if CHAMBER_ASAN
// A block on a free list is poisoned past its link, so a piece used after it was freed
// is still caught.
extern "C" void __asan_poison_memory_region(void const volatile* addr, std::size_t size);
extern "C" void __asan_unpoison_memory_region(void const volatile* addr, std::size_t size);
#endif

namespace rx {
namespace detail {
namespace {

constexpr std::size_t kSizes = kLargest / kBlockStep;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeList {
    FreeBlock* head = nullptr;
    std::size_t spare = 0;
    std::size_t live = 0;
    std::size_t peak = 0;
};

// Never freed: the lists outlive every stream, static ones included, and what they
// hold stays reachable.
SizeList* Lists() {
    static SizeList* lists = new SizeList[kSizes];
    return lists;
}
// Counts only what FromHeap takes; requests above kLargest bypass it and the lists' counters.
std::size_t g_heapBlocks = 0;

void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if CHAMBER_ASAN
    // The link stays readable because the list itself still follows it.
    __asan_poison_memory_region(static_cast<char*>(block) + sizeof(FreeBlock), bytes - sizeof(FreeBlock));
#endif
}
void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if CHAMBER_ASAN
    __asan_unpoison_memory_region(block, bytes);
#endif
}

// Rounds up to a step: 1 to 16 bytes give 0, 17 gives 1 (a 32-byte block), 512 gives 31, the last
// list. Zero counts as one byte, which keeps the subtraction from wrapping.
std::size_t SizeIndex(std::size_t bytes) { return (std::max<std::size_t>(bytes, 1) - 1) / kBlockStep; }

void* FromHeap(std::size_t bytes) {
    ++g_heapBlocks;
    return ::operator new(bytes);
}

}  // namespace

void* TakeBlock(std::size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    SizeList& list = Lists()[SizeIndex(bytes)];
    list.live += 1;
    list.peak = std::max(list.peak, list.live);
    if (FreeBlock* block = list.head) {
        list.head = block->next;
        list.spare -= 1;
        Unpoison(block, (SizeIndex(bytes) + 1) * kBlockStep);
        return block;
    }
    return FromHeap((SizeIndex(bytes) + 1) * kBlockStep);
}

// `bytes` must fall in the size step given to TakeBlock, since it alone picks the list.
void GiveBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    SizeList& list = Lists()[SizeIndex(bytes)];
    list.live -= 1;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = list.head;
    list.head = freed;
    list.spare += 1;
    Poison(freed, (SizeIndex(bytes) + 1) * kBlockStep);
}

}  // namespace detail

void KeepSpares(std::size_t floor) {
    detail::SizeList* lists = detail::Lists();
    for (std::size_t i = 0; i < detail::kSizes; ++i) {
        detail::SizeList& list = lists[i];
        // Blocks in use don't count towards the target: with floor 4, peak 10 and 3 spares, 7 are
        // added however many are live.
        const std::size_t want = std::max(floor, list.peak);
        while (list.spare < want) {
            auto* block = static_cast<detail::FreeBlock*>(detail::FromHeap((i + 1) * detail::kBlockStep));
            block->next = list.head;
            list.head = block;
            list.spare += 1;
            detail::Poison(block, (i + 1) * detail::kBlockStep);
        }
    }
}

StorageCounts CountStorage() {
    StorageCounts counts;
    const detail::SizeList* lists = detail::Lists();
    for (std::size_t i = 0; i < detail::kSizes; ++i) {
        counts.live += lists[i].live;
        counts.spare += lists[i].spare;
    }
    counts.heap = detail::g_heapBlocks;
    return counts;
}

}  // namespace rx
