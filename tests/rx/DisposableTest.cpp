/*
 * Pins down that a Disposable is a handle and not an owner: the action runs on the first Dispose
 * through either holder, and dropping or overwriting a handle ends nothing.
 */
#include "rx/Disposable.h"

#include <gtest/gtest.h>

#include "rx/CompositeDisposable.h"
#include "rx/Subject.h"

namespace rx {
namespace {

TEST(DisposableTest, ActionRunsOnceAndOnlyWhenDisposed) {
    int runs = 0;
    {
        Disposable d = Disposable::Create([&] { ++runs; });
        EXPECT_FALSE(d.IsDisposed());
        d.Dispose();
        d.Dispose();
        EXPECT_TRUE(d.IsDisposed());
        Disposable::Create([&] { ++runs; });  // dropped: a handle's end does not dispose
    }
    EXPECT_EQ(runs, 1);
    // A handle without a subscription converts to false, counts as already disposed and may still
    // be disposed.
    Disposable empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty.IsDisposed());
    empty.Dispose();
}

TEST(DisposableTest, ReplacingAHandleLeavesTheOldSubscriptionRunning) {
    Subject<int> s;
    int calls = 0;
    Disposable held = s.Subscribe([&](int) { ++calls; });
    held = s.Subscribe([&](int) { calls += 10; });
    s.OnNext(1);
    EXPECT_EQ(calls, 11);
    held.Dispose();
    // Only the first subscription is left, although no handle refers to it: 11 + 1 = 12.
    s.OnNext(1);
    EXPECT_EQ(calls, 12);
}

TEST(DisposableTest, AddToACompositeKeepsTheHandleUsable) {
    CompositeDisposable bag;
    int runs = 0;
    Disposable d = Disposable::Create([&] { ++runs; }).AddTo(bag);
    d.Dispose();  // either holder may end it, once
    bag.Dispose();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace rx
