// The streams keep their pieces in reused blocks: a subscription made and ended again,
// or a first one after KeepSpares, takes nothing from the heap; the callbacks behave as
// functions do (empty from an empty function, copies of their own, captures freed with
// the subscription).
#include "rx/Storage.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "rx/Callback.h"
#include "rx/Subject.h"
#include "support/AllocationCounter.h"

namespace storage_test {
namespace {

using rx::Disposable;
using rx::Subject;

// A pipeline with stages, a gate of another stream and callbacks whose captures are too
// big for any function's own buffer.
Disposable Pipeline(Subject<int>& source, Subject<int>& stop, std::vector<int>& seen, int& completions) {
    std::array<char, 200> ballast{};
    ballast[0] = 1;
    return source.Where([ballast](int v) { return v % 2 == ballast[0] - 1; })
        .Select([](int v) { return v * 10; })
        .TakeUntil(stop)
        .Subscribe([&seen, ballast](int v) { seen.push_back(v + ballast[1]); }, [&completions] { ++completions; });
}

TEST(StorageTest, ASubscriptionMadeAgainAfterOneEndedTakesNothingFromTheHeap) {
    Subject<int> source, stop;
    std::vector<int> seen;
    seen.reserve(16);
    int completions = 0;
    Pipeline(source, stop, seen, completions).Dispose();  // the blocks of this shape exist now

    long allocations = 0;
    {
        support::AllocationWindow window;
        Disposable again = Pipeline(source, stop, seen, completions);
        source.OnNext(1);
        source.OnNext(2);
        stop.OnNext(0);  // completes it: every stage ends and gives its blocks back
        source.OnNext(4);
        allocations = window.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(seen, (std::vector<int>{20}));
    EXPECT_EQ(completions, 1);
}

TEST(StorageTest, AfterKeepSparesAFirstSubscriptionOfANewShapeTakesNothingFromTheHeap) {
    Subject<int> source, stop;
    std::vector<int> seen;
    seen.reserve(16);
    int completions = 0;
    source.Subscribe([](int) {}).Dispose();  // the subjects' subscriber lists have room
    stop.Subscribe([](int) {}).Dispose();
    rx::KeepSpares(64);

    const rx::StorageCounts before = rx::CountStorage();
    long allocations = 0;
    {
        support::AllocationWindow window;
        Disposable first = Pipeline(source, stop, seen, completions);
        source.OnNext(2);
        allocations = window.count();
        first.Dispose();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(rx::CountStorage().heap, before.heap);
    EXPECT_EQ(rx::CountStorage().live, before.live) << "every block went back";
    EXPECT_EQ(seen, (std::vector<int>{20}));
}

TEST(StorageTest, CallbacksBehaveAsFunctions) {
    // Empty from an empty function or a null pointer; a subscriber left without
    // onCompleted is skipped at completion.
    EXPECT_FALSE(rx::Callback<void()>(std::function<void()>{}));
    EXPECT_FALSE(rx::Callback<void()>(static_cast<void (*)()>(nullptr)));
    Subject<int> subject;
    int values = 0;
    subject.Subscribe([&values](int) { ++values; }, std::function<void()>{});
    subject.OnNext(1);
    EXPECT_TRUE(subject.OnCompleted());
    EXPECT_EQ(values, 1);

    // A copy has its own state; the original keeps counting on its own.
    rx::Callback<int()> counter([n = 0]() mutable { return ++n; });
    counter();
    rx::Callback<int()> copy = counter;
    EXPECT_EQ(copy(), 2);
    EXPECT_EQ(copy(), 3);
    EXPECT_EQ(counter(), 2);

    // A moved-from callback is empty and the target is not run twice or lost.
    rx::Callback<int()> moved = std::move(counter);
    EXPECT_FALSE(counter);  // NOLINT(bugprone-use-after-move): what a move leaves is part of the type
    EXPECT_EQ(moved(), 3);
}

TEST(StorageTest, ACaptureIsFreedWhenItsSubscriptionEnds) {
    Subject<int> subject;
    auto held = std::make_shared<int>(5);
    std::weak_ptr<int> watch = held;
    Disposable d = subject.Subscribe([held](int) {});
    held.reset();
    EXPECT_FALSE(watch.expired()) << "the subscriber holds its capture";
    d.Dispose();
    d = Disposable{};
    EXPECT_TRUE(watch.expired()) << "ending the subscription and dropping its handle freed it";
}

}  // namespace
}  // namespace storage_test
