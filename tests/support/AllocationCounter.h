#pragma once
// AllocationCounter: counts global operator new calls between Begin() and End(), for the
// tests that check a steady frame allocates nothing. Every test program links the
// counting operator new; it only counts while a window is open.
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
