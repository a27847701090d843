#include "engine/loop/RoutineFramePool.h"

#include <new>

#include "engine/loop/AddressSanitizer.h"

// A block in a free list is poisoned for AddressSanitizer, so a routine frame used after
// its routine ended is still reported although its memory is recycled. The link at its
// start stays readable: the leak checker follows no pointer stored in poisoned memory.
#if CHAMBER_ASAN
#include <sanitizer/asan_interface.h>
#define CHAMBER_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CHAMBER_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CHAMBER_POISON(p, n) ((void)(p), (void)(n))
#define CHAMBER_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

// A free block holds the link to the next one in its first bytes.
struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t kClasses = RoutineFramePool::kLargest / RoutineFramePool::kGranule;

FreeBlock*& Head(std::size_t cls) {
    static FreeBlock* heads[kClasses] = {};
    return heads[cls];
}

// 0 for 1..64 bytes, 1 for 65..128 ...
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / RoutineFramePool::kGranule; }

std::size_t BlockSize(std::size_t cls) { return (cls + 1) * RoutineFramePool::kGranule; }

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t cls = ClassOf(size);
    FreeBlock*& head = Head(cls);
    if (!head) return ::operator new(BlockSize(cls));
    FreeBlock* block = head;
    head = block->next;
    CHAMBER_UNPOISON(block + 1, BlockSize(cls) - sizeof(FreeBlock));
    return block;
}

void RoutineFramePool::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size > kLargest) {
        ::operator delete(p);
        return;
    }
    const std::size_t cls = ClassOf(size);
    FreeBlock*& head = Head(cls);
    FreeBlock* block = ::new (p) FreeBlock{head};
    head = block;
    CHAMBER_POISON(block + 1, BlockSize(cls) - sizeof(FreeBlock));
}

}  // namespace engine
