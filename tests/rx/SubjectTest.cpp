/*
 * Drives Subject through plain and nested delivery, changes to the subscriber list in
 * mid-delivery, completion, errors, disposal, destruction and moving. Callbacks append strings to
 * the fixture's journal, and one comparison at the end checks who was called, with what value and
 * in which order. The expected journals therefore depend on the order of the Subscribe calls as
 * well as on the values pushed.
 */
#include "rx/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "rx/Unit.h"

namespace rx {
namespace {

using Journal = std::vector<std::string>;

class SubjectTest : public ::testing::Test {
protected:
    Subject<int> subject;
    Journal journal;

    // A subscriber that writes "name:value" for values and "name:done" for completion.
    Disposable Record(const std::string& name) {
        // Both callbacks copy name, since the reference may not outlive this call. Callers may
        // drop the returned Disposable: destroying it does not end the subscription.
        return subject.Subscribe([this, name](int v) { journal.push_back(name + ":" + std::to_string(v)); },
                                 [this, name] { journal.push_back(name + ":done"); });
    }
};

TEST_F(SubjectTest, DeliversInSubscriptionOrderAndTwiceToADoubleSubscription) {
    Record("a");
    Record("b");
    Record("a");
    EXPECT_TRUE(subject.OnNext(7));
    EXPECT_EQ(journal, (Journal{"a:7", "b:7", "a:7"}));
}

TEST_F(SubjectTest, ReentrantRaiseIsDeliveredCompletelyBeforeTheOuterGoesOn) {
    Subject<Unit> other;
    other.Subscribe([this] { journal.push_back("other"); });
    subject.Subscribe([&](int v) {
        journal.push_back("a:" + std::to_string(v));
        if (v == 1) {
            // Goes through the whole list again, so b gets 2 before the outer loop brings it 1.
            // The test on v == 1 ends the recursion.
            subject.OnNext(2);
            other.OnNext();
        }
    });
    Record("b");
    subject.OnNext(1);
    EXPECT_EQ(journal, (Journal{"a:1", "a:2", "b:2", "other", "b:1"}));
}

TEST_F(SubjectTest, SubscriberAddedDuringDeliveryMissesOnlyTheCurrentValue) {
    bool added = false;
    subject.Subscribe([&](int v) {
        journal.push_back("a:" + std::to_string(v));
        if (added) return;
        // Must be set before the nested OnNext(2) re-enters this callback, or that call would
        // subscribe a second "late".
        added = true;
        Record("late");
        if (v == 1) subject.OnNext(2);  // pushed after "late" subscribed: it gets this one
    });
    subject.OnNext(1);
    subject.OnNext(3);
    EXPECT_EQ(journal, (Journal{"a:1", "a:2", "late:2", "a:3", "late:3"}));
}

TEST_F(SubjectTest, SubscriberRemovedDuringDeliveryIsSkippedIfNotYetCalled) {
    // Declared ahead of the callback that captures them by reference; b gets its subscription only
    // after that callback is registered.
    Disposable b;
    Disposable self;
    self = subject.Subscribe([&](int v) {
        journal.push_back("a:" + std::to_string(v));
        b.Dispose();
        self.Dispose();  // removing itself while running is fine too
    });
    b = Record("b");
    Record("c");
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(journal, (Journal{"a:1", "c:1", "c:2"}));
    EXPECT_TRUE(b.IsDisposed());
    EXPECT_TRUE(subject.HasObservers());
}

TEST_F(SubjectTest, DisposeClosesTheSubject) {
    Record("a");
    subject.Subscribe([&](int) {
        journal.push_back("closer");
        subject.Dispose();  // mid-delivery: later subscribers are dropped too
    });
    Record("c");
    // Still true, because the subject was open when the push began; pushes after the closing
    // return false.
    EXPECT_TRUE(subject.OnNext(1));
    EXPECT_EQ(journal, (Journal{"a:1", "closer"}));

    EXPECT_TRUE(subject.IsDisposed());
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_FALSE(subject.OnNext(2));
    EXPECT_FALSE(subject.OnCompleted());
    Disposable refused = Record("late");
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.IsDisposed());
    subject.Dispose();  // twice: harmless
    EXPECT_EQ(journal, (Journal{"a:1", "closer"}));
}

TEST_F(SubjectTest, CompletionEndsEverySubscriptionAndAnswersLateSubscribers) {
    Disposable a = Record("a");
    Record("b");
    EXPECT_TRUE(subject.OnCompleted());
    EXPECT_TRUE(a.IsDisposed());
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_TRUE(subject.IsCompleted());
    EXPECT_FALSE(subject.IsDisposed());

    EXPECT_TRUE(subject.OnNext(1));  // ignored, not an error
    subject.OnCompleted();
    // Gets its "done" inside Subscribe and comes back already ended, which is how "late:done"
    // enters the journal without a further completion.
    Disposable late = Record("late");
    EXPECT_TRUE(late.IsDisposed());
    EXPECT_EQ(journal, (Journal{"a:done", "b:done", "late:done"}));
}

TEST_F(SubjectTest, ErrorReachesSubscribersAndUnhandledOnesAreLogged) {
    std::vector<std::string> logged;
    // The sink writes to a local vector, so the previous sink has to be put back before this test
    // returns.
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
    subject.Subscribe([](int) {}, [&](const Error& e) { journal.push_back("a:" + e.message); }, [] {});
    // Has no error callback, so its error goes to the log and makes the single entry expected
    // below.
    subject.Subscribe([](int) {});
    subject.OnError(Error{"broken"});
    subject.Subscribe([](int) {}, [&](const Error& e) { journal.push_back("late:" + e.message); }, [] {});
    engine::Log::SetSink(previous);
    EXPECT_EQ(journal, (Journal{"a:broken", "late:broken"}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("broken"), std::string::npos);
}

TEST_F(SubjectTest, SubjectDestroyedByItsOwnSubscriberFinishesSafely) {
    auto owned = std::make_unique<Subject<int>>();
    owned->Subscribe([&](int) {
        journal.push_back("first");
        // Destroys the subject while its OnNext is still on the stack. The delivery must then stop
        // without touching the freed object, so "second" is not called.
        owned.reset();
    });
    owned->Subscribe([&](int) { journal.push_back("second"); });
    owned->OnNext(1);
    EXPECT_EQ(journal, (Journal{"first"}));
}

TEST_F(SubjectTest, MovedSubjectKeepsItsSubscribersAndTheSourceIsClosed) {
    Record("a");
    // The subscription goes along with the move: 4 reaches "a" through the new object, while 5 on
    // the old one reaches nobody.
    Subject<int> moved = std::move(subject);
    EXPECT_TRUE(moved.OnNext(4));
    EXPECT_FALSE(subject.OnNext(5));  // NOLINT(bugprone-use-after-move): moved-from is closed
    EXPECT_EQ(journal, (Journal{"a:4"}));
}

}  // namespace
}  // namespace rx
