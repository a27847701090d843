/*
 * Checks how a group of Disposable handles ends what it holds: by Dispose, by Clear and by its own
 * destruction. Effects are measured outside the group, by counting runs of an action or asking a
 * Subject whether observers remain.
 */
#include "rx/CompositeDisposable.h"

#include <gtest/gtest.h>

#include "rx/Subject.h"

namespace rx {
namespace {

TEST(CompositeDisposableTest, DisposesEverythingItHoldsAndWhatComesLater) {
    CompositeDisposable bag;
    int runs = 0;
    bag.Add(Disposable::Create([&] { ++runs; }));
    bag.Add(Disposable::Create([&] { ++runs; }));
    EXPECT_EQ(bag.Count(), 2u);
    bag.Dispose();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(bag.IsDisposed());
    bag.Add(Disposable::Create([&] { ++runs; }));
    // A closed bag disposes a newcomer at once instead of keeping it, so runs goes from 2 to 3 and
    // the count stays 0.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(bag.Count(), 0u);
}

TEST(CompositeDisposableTest, ClearKeepsItOpenAndDestructionDisposes) {
    Subject<int> s;
    int calls = 0;
    {
        CompositeDisposable bag;
        bag.Add(s.Subscribe([&](int) { ++calls; }));
        bag.Clear();
        EXPECT_FALSE(bag.IsDisposed());
        s.Subscribe([&](int) { ++calls; }).AddTo(bag);
        s.OnNext(1);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_FALSE(s.HasObservers());
}

TEST(CompositeDisposableTest, ADisposalThatAddsToTheSameBagIsSafe) {
    CompositeDisposable bag;
    int runs = 0;
    bag.Add(Disposable::Create([&] { bag.Add(Disposable::Create([&] { ++runs; })); }));
    bag.Dispose();  // the one added while closing is disposed at once
    EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposableTest, CountIgnoresSubscriptionsThatEnded) {
    Subject<int> s;
    CompositeDisposable bag;
    // Each of these 40 ends itself on the first value; only the plain subscription added next is
    // still counted.
    for (int i = 0; i < 40; ++i) bag.Add(s.First().Subscribe([](int) {}));
    bag.Add(s.Subscribe([](int) {}));
    s.OnNext(1);
    EXPECT_EQ(bag.Count(), 1u);
}

}  // namespace
}  // namespace rx
