// The counter behind every zero-allocation test sees each way of reaching the heap, not
// only operator new; a counter blind to one of them would pass a frame that allocates.
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include <string.h>

namespace {

// Stored through a volatile pointer so the optimiser cannot drop an allocation and its free.
void* volatile g_sink = nullptr;

struct AllocationKind {
    const char* name;
    void (*allocateAndFree)();
};

const AllocationKind kKinds[] = {
    {"malloc", [] { g_sink = std::malloc(24); std::free(g_sink); }},
    {"calloc", [] { g_sink = std::calloc(3, 8); std::free(g_sink); }},
    {"realloc", [] { g_sink = std::realloc(nullptr, 40); std::free(g_sink); }},
    {"aligned_alloc", [] { g_sink = std::aligned_alloc(64, 128); std::free(g_sink); }},
    {"strdup", [] { g_sink = ::strdup("a string of some length"); std::free(g_sink); }},
    {"new", [] { auto* p = new int(7); g_sink = p; delete p; }},
    {"aligned new", [] {
         struct alignas(64) Wide { char bytes[64]; };
         auto* p = new Wide();
         g_sink = p;
         delete p;
     }},
    {"std::string", [] { std::string s(100, 'x'); g_sink = s.data(); }},
    {"make_shared", [] { auto p = std::make_shared<long>(1); g_sink = p.get(); }},
};

class AllocationCounterSees : public ::testing::TestWithParam<AllocationKind> {};

TEST_P(AllocationCounterSees, EachWayOfAllocating) {
    support::AllocationCounter::Begin();
    GetParam().allocateAndFree();
    EXPECT_GE(support::AllocationCounter::End(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AllocationCounterSees, ::testing::ValuesIn(kKinds), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(AllocationCounterTest, CountsOnlyInsideTheWindowAndOnEveryThread) {
    support::AllocationCounter::Begin();
    EXPECT_EQ(support::AllocationCounter::End(), 0);
    kKinds[0].allocateAndFree();  // outside a window
    {
        support::AllocationWindow window;
        std::thread([] { kKinds[0].allocateAndFree(); }).join();  // the thread itself allocates too
        EXPECT_GE(window.count(), 2);
    }
}

}  // namespace
