#pragma once
// AllocationCounter: counts heap allocations between Begin() and End(), for the tests
// that check a steady frame allocates nothing. Every allocation is seen, not only
// operator new: malloc, calloc, realloc and the aligned forms (and so every new, which
// rests on them), on any thread. Every test program links the counter; it only counts
// while a window is open.
namespace support {

class AllocationCounter {
public:
    static void Begin();
    // Allocations since Begin().
    static long End();
    static long Count();
};

// Opens a window for its lifetime: `{ AllocationWindow w; Tick(); EXPECT_EQ(w.count(), 0); }`
class AllocationWindow {
public:
    AllocationWindow() { AllocationCounter::Begin(); }
    ~AllocationWindow() { AllocationCounter::End(); }
    long count() const { return AllocationCounter::Count(); }
};

}  // namespace support
