#include "engine/scene/ObjectStorage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/loop/AddressSanitizer.h"

#if CHAMBER_ASAN
#include <sanitizer/asan_interface.h>
// A block on a free list is poisoned: touching it is reported as a use after free, as
// the heap's would be. The list's link inside it is unpoisoned only to be read or written.
#define CHAMBER_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define CHAMBER_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define CHAMBER_POISON(block, size) ((void)(block), (void)(size))
#define CHAMBER_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine {
namespace {

constexpr std::size_t kStep = 16;  // every block aligned to it, as the heap's are
constexpr std::size_t kSizes = ObjectStorage::kLargestBlock / kStep;
// A chunk holds at least this many bytes of one size, so a level's few thousand objects
// come from a few dozen chunks.
constexpr std::size_t kChunkBytes = 16 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeList {
    FreeBlock* free = nullptr;
};

std::array<SizeList, kSizes>& Lists() {
    // Never destroyed: objects freed during the process' exit still find their list.
    static auto* lists = new std::array<SizeList, kSizes>{};
    return *lists;
}

std::size_t SizeIndex(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

// Every chunk starts with a link to the one made before it, the newest held here: each
// stays reachable from its start, as a leak checker asks of memory kept to the end.
struct ChunkHeader {
    ChunkHeader* previous;
    alignas(kStep) unsigned char blocks[1];
};
constexpr std::size_t kHeaderBytes = offsetof(ChunkHeader, blocks);
ChunkHeader* g_newestChunk = nullptr;

// Carves a new chunk into blocks of one size and puts them on its list.
void Grow(SizeList& list, std::size_t blockSize) {
    const std::size_t count = kChunkBytes / blockSize > 8 ? kChunkBytes / blockSize : 8;
    // Aligned on purpose: the heap's own alignment is only 8 in the browser build.
    auto* header =
        static_cast<ChunkHeader*>(::operator new(kHeaderBytes + count * blockSize, std::align_val_t{kStep}));
    header->previous = g_newestChunk;
    g_newestChunk = header;
    unsigned char* chunk = reinterpret_cast<unsigned char*>(header) + kHeaderBytes;
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
        block->next = list.free;
        list.free = block;
        CHAMBER_POISON(block, blockSize);
    }
}

}  // namespace

void* ObjectStorage::Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargestBlock) return ::operator new(size);
    const std::size_t index = SizeIndex(size);
    const std::size_t blockSize = (index + 1) * kStep;
    SizeList& list = Lists()[index];
    if (!list.free) Grow(list, blockSize);
    FreeBlock* block = list.free;
    CHAMBER_UNPOISON(block, sizeof(FreeBlock));
    list.free = block->next;
    CHAMBER_UNPOISON(block, blockSize);
    return block;
}

void ObjectStorage::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = SizeIndex(size);
    SizeList& list = Lists()[index];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = list.free;
    list.free = freed;
    CHAMBER_POISON(freed, (index + 1) * kStep);
}

}  // namespace engine
