#pragma once
// ObjectStorage: the memory scene things live in (objects, transforms, components, their
// component and child lists). Blocks come in sizes of 16-byte steps, carved from chunks
// that stay with the process: a scene that unloads puts its blocks back on their size's
// free list, and the next build takes them from there without asking the heap. What is
// larger than the biggest size goes to the heap as usual. Main thread only, as Object.
//
// Memory is all it reuses: a Ref to something destroyed still reads empty (its handle's
// generation moved on), whatever now lives in the block.
#include <cstddef>
#include <new>

namespace engine {

class ObjectStorage {
public:
    // Blocks up to this size come from the free lists.
    static constexpr std::size_t kLargestBlock = 1024;

    static void* Allocate(std::size_t size);
    // `size` is the one the block was allocated with.
    static void Free(void* block, std::size_t size) noexcept;
};

// For the standard containers of scene things: their storage from ObjectStorage.
template <class T>
class ObjectStorageAllocator {
public:
    using value_type = T;
    ObjectStorageAllocator() = default;
    template <class U>
    ObjectStorageAllocator(const ObjectStorageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(ObjectStorage::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { ObjectStorage::Free(block, count * sizeof(T)); }

    template <class U>
    friend bool operator==(const ObjectStorageAllocator&, const ObjectStorageAllocator<U>&) {
        return true;
    }
};

}  // namespace engine
