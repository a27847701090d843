#pragma once
// RoutineFramePool: where routine (coroutine) frames live. A started routine's frame is
// taken from a free list of its size class and given back when the routine ends, so
// starting routines in a warm game allocates nothing; the heap is asked only while the
// pool grows to the most frames of a size alive at once. Main thread only, like the
// routines themselves; the blocks are kept for the whole run.
#include <cstddef>

namespace engine {

class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    // `size` is the one Allocate was given (the frame's sized delete passes it back).
    static void Free(void* block, std::size_t size) noexcept;

    // Size classes are steps of kGranule bytes up to kLargest; a larger frame is rare
    // (a routine with big locals) and goes to the heap each time.
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kLargest = 4096;
};

}  // namespace engine
