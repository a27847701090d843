/*
 * Pins down when a ReactiveProperty<int> calls its subscriber: during Subscribe, on a changed or
 * forced value, and no longer once the property is destroyed.
 */
#include "rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rx {
namespace {

TEST(ReactivePropertyTest, SendsTheCurrentValueThenOnlyChanges) {
    ReactiveProperty<int> p(3);
    std::vector<int> seen;
    p.Subscribe([&](int v) { seen.push_back(v); });
    p.SetValue(3);
    p.SetValue(4);
    p.SetValue(4);
    p.SetValueAndForceNotify(4);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 4}));
    EXPECT_EQ(p.Value(), 4);
}

TEST(ReactivePropertyTest, AChangeMadeByTheFirstCallbackReachesTheSubscriber) {
    ReactiveProperty<int> p(1);
    std::vector<int> seen;
    p.Subscribe([&](int v) {
        seen.push_back(v);
        // Runs while Subscribe is still handing over the 1; the test on v keeps the nested call
        // with 2 from setting again.
        if (v == 1) p.SetValue(2);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(ReactivePropertyTest, DestroyedPropertyDropsAndRefusesSubscribers) {
    auto p = std::make_unique<ReactiveProperty<int>>(0);
    Observable<int> stream = *p;
    int calls = 0;
    stream.Subscribe([&](int) { ++calls; });
    p.reset();
    // The copied stream outlives the property, and calls stays at the 1 from the first Subscribe.
    EXPECT_FALSE(stream.Subscribe([&](int) { ++calls; }));
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace rx
