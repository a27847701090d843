/*
 * Runs stream operators against hand-driven Subjects and compares what comes out, written as text,
 * with the expected sequence. A table of scripts covers the plain operators; separate tests cover
 * disposal, reentrancy and closed or ended sources; the last group ticks an engine and stamps each
 * value with its frame number. Many tests also check that the sources have no observers left,
 * because a finished pipeline must release every source it subscribed to.
 */
#include "rx/Observable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "rx/Subject.h"

namespace rx {
namespace {

// Writes what a stream delivers as "v v C" (C: completed, E: failed).
struct Tape {
    std::string text;
    void Put(const std::string& s) { text += text.empty() ? s : " " + s; }
    // The callbacks point back at this Tape, so it has to stay in place for as long as the
    // subscription may deliver.
    Observer<int> Sink() {
        return Observer<int>{[this](const int& v) { Put(std::to_string(v)); }, [this](const Error&) { Put("E"); },
                                 [this] { Put("C"); }};
    }
};

struct OperatorCase {
    const char* name;
    std::function<Observable<int>(const Observable<int>& main, const Observable<int>& other)> build;
    // Tokens: a number goes into main, "|" completes main, "t" pushes 0 into other,
    // "T" completes other.
    const char* script;
    const char* expected;
};

class OperatorTable : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorTable, DeliversWhatTheOperatorLetsThrough) {
    const OperatorCase& c = GetParam();
    Subject<int> main;
    Subject<int> other;
    Tape tape;
    // Subscribed before the script starts, so output that needs no input is recorded first:
    // Take(0) writes its C before the 1 is sent.
    Disposable d = c.build(main, other).Subscribe(tape.Sink());
    std::istringstream script(c.script);
    for (std::string token; script >> token;) {
        if (token == "|") {
            main.OnCompleted();
        } else if (token == "t") {
            other.OnNext(0);
        } else if (token == "T") {
            other.OnCompleted();
        } else {
            // Any token other than the three above must be a number, since std::stoi throws on
            // anything else.
            main.OnNext(std::stoi(token));
        }
    }
    EXPECT_EQ(tape.text, c.expected);
    // A finished stream must have let go of both subjects even if they are still open. First, for
    // example, ends at 5 while main never completes. Cases whose text ends in a value are still
    // running and skip these checks.
    if (tape.text.ends_with("C") || tape.text.ends_with("E")) {
        EXPECT_TRUE(d.IsDisposed());
        EXPECT_FALSE(main.HasObservers());
        EXPECT_FALSE(other.HasObservers());
    }
}

using O = Observable<int>;
// In the Merge case the completion of main alone ends nothing: the next t still delivers 0, and C
// comes only once T completes the other source too.
INSTANTIATE_TEST_SUITE_P(
    Operators, OperatorTable,
    ::testing::Values(
        OperatorCase{"Where", [](const O& m, const O&) { return m.Where([](int v) { return v % 2 == 0; }); },
                     "1 2 3 4 |", "2 4 C"},
        OperatorCase{"Select", [](const O& m, const O&) { return m.Select([](int v) { return v * 10; }); }, "1 2 |",
                     "10 20 C"},
        OperatorCase{"First", [](const O& m, const O&) { return m.First(); }, "5 6", "5 C"},
        OperatorCase{"FirstOfEmptyFails", [](const O& m, const O&) { return m.First(); }, "|", "E"},
        OperatorCase{"Take", [](const O& m, const O&) { return m.Take(2); }, "1 2 3", "1 2 C"},
        OperatorCase{"TakeZeroCompletesAtOnce", [](const O& m, const O&) { return m.Take(0); }, "1", "C"},
        OperatorCase{"Skip", [](const O& m, const O&) { return m.Skip(2); }, "1 2 3 4 |", "3 4 C"},
        OperatorCase{"TakeUntil", [](const O& m, const O& o) { return m.TakeUntil(o); }, "1 t 2", "1 C"},
        OperatorCase{"TakeUntilIgnoresTheOthersCompletion", [](const O& m, const O& o) { return m.TakeUntil(o); },
                     "1 T 2", "1 2"},
        OperatorCase{"SkipUntil", [](const O& m, const O& o) { return m.SkipUntil(o); }, "1 t 2 t 3 |", "2 3 C"},
        OperatorCase{"Merge", [](const O& m, const O& o) { return m.Merge(o); }, "1 t 2 | t T", "1 0 2 0 C"},
        OperatorCase{"RepeatOfAnEndedSubjectCompletesInsteadOfLooping",
                     [](const O& m, const O&) { return m.Repeat(); }, "1 | 2", "1 C"},
        OperatorCase{"Chain",
                     [](const O& m, const O& o) {
                         // Traced: 1 comes before t and is skipped, 2 is even and dropped, 3 and 5
                         // become 6 and 10. The second value completes Take, so 7 is never
                         // delivered.
                         return m.SkipUntil(o).Where([](int v) { return v % 2 == 1; }).Select([](int v) { return v * 2; }).Take(2);
                     },
                     "1 t 2 3 5 7", "6 10 C"}),
    [](const ::testing::TestParamInfo<OperatorCase>& info) { return std::string(info.param.name); });

TEST(ObservableTest, DisposingAPipelineReleasesEverySource) {
    Subject<int> main;
    Subject<int> other;
    Tape tape;
    Disposable d = main.TakeUntil(other).Where([](int) { return true; }).Subscribe(tape.Sink());
    EXPECT_TRUE(main.HasObservers());
    EXPECT_TRUE(other.HasObservers());
    d.Dispose();
    EXPECT_FALSE(main.HasObservers());
    EXPECT_FALSE(other.HasObservers());
    main.OnNext(1);
    EXPECT_EQ(tape.text, "");
}

TEST(ObservableTest, FinishedPipelinesFreeTheirCallbacks) {
    // Each callback copies this pointer, so the use count tells whether any callback is still
    // stored; 1 means that only this variable is left.
    auto token = std::make_shared<int>(0);
    {
        Subject<int> main;
        Subject<int> other;
        // Ends by completion; the handle is dropped at once.
        main.TakeUntil(other).Subscribe([token](int) {});
        // Never disposed: ends only because its subject is destroyed.
        main.Skip(1).Take(3).Subscribe([token](int) {});
        main.OnNext(1);
        // Ends the first pipeline. The second has only skipped its first value and still waits,
        // which is why the count is above 1 here.
        other.OnNext(0);
        EXPECT_GT(token.use_count(), 1);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TEST(ObservableTest, LastValueOfTakeIsNotFollowedByAReentrantOne) {
    Subject<int> main;
    Tape tape;
    main.Take(1).Subscribe([&](int v) {
        tape.Put(std::to_string(v));
        // Sends 2 into main while 1 is still being delivered. Take must have closed its gate
        // before calling out, or the tape would show the 2 as well.
        main.OnNext(v + 1);
    }, [&] { tape.Put("C"); });
    main.OnNext(1);
    EXPECT_EQ(tape.text, "1 C");
}

TEST(ObservableTest, PipelineOverAClosedSubjectIsRefusedAndHoldsNothing) {
    Subject<int> main;
    Subject<int> other;
    main.Dispose();
    Tape tape;
    // A disposed subject refuses subscribers, and the refusal travels up the chain as an empty
    // handle. The subscription to the other source must not be left behind.
    Disposable d = main.Take(3).Where([](int) { return true; }).TakeUntil(other).Subscribe(tape.Sink());
    EXPECT_FALSE(d);
    EXPECT_FALSE(other.HasObservers());
    other.OnNext(0);
    EXPECT_EQ(tape.text, "");
}

TEST(ObservableTest, AnEndedSubjectIsNoRefusal) {
    Subject<int> main;
    Subject<int> ended;
    // Completed, unlike disposed: subscribing to it still succeeds and gives a valid handle.
    ended.OnCompleted();
    Tape takeUntil, skipUntil, merge;
    EXPECT_TRUE(main.TakeUntil(ended).Subscribe(takeUntil.Sink()));
    EXPECT_TRUE(main.SkipUntil(ended).Subscribe(skipUntil.Sink()));
    EXPECT_TRUE(main.Merge(ended).Subscribe(merge.Sink()));
    main.OnNext(1);
    main.OnCompleted();
    // TakeUntil ignores the ended source and passes 1. SkipUntil never gets the value that would
    // open it, so only the completion arrives. Merge goes on until main completes as well.
    EXPECT_EQ(takeUntil.text, "1 C");
    EXPECT_EQ(skipUntil.text, "C");
    EXPECT_EQ(merge.text, "1 C");
}

TEST(ObservableTest, DefaultObservableNeverDelivers) {
    Tape tape;
    Disposable d = Observable<int>().Take(2).Subscribe(tape.Sink());
    // Silence is not refusal: the handle is valid and the subscription counts as running, although
    // no value will come.
    EXPECT_TRUE(d);
    EXPECT_FALSE(d.IsDisposed());
    EXPECT_EQ(tape.text, "");
}

// Operators that run on the frame scheduler.
class FrameOperatorTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::vector<std::string> seen;
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.f / 60);
    }
    Observer<int> Stamp() {
        return Observer<int>{[this](const int& v) { seen.push_back(std::to_string(v) + "@" + std::to_string(engine.time().frameCount)); },
                             [this](const Error&) { seen.push_back("E"); },
                             [this] { seen.push_back("C@" + std::to_string(engine.time().frameCount)); }};
    }
};

TEST_F(FrameOperatorTest, DelayHandsValuesAndCompletionOnInTheFrameTheirTimeIsReached) {
    Subject<int> s;
    s.Delay(0.1f).Subscribe(Stamp());
    Tick();  // frame 1, t = 1/60
    s.OnNext(1);  // due at 1/60 + 0.1 = 7/60
    Tick(2);
    s.OnNext(2);  // due at 3/60 + 0.1 = 9/60
    // Completion is delayed like a value and keeps its place behind the 2 sent in the same frame.
    s.OnCompleted();
    Tick(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"1@7", "2@9", "C@9"}));
}

TEST_F(FrameOperatorTest, ZeroDelaysStillWaitForALaterFrame) {
    Subject<int> s;
    s.Delay(0.f).Subscribe(Stamp());
    // The value is sent after frame 1, so the zero delay delivers in frame 2 and the two-frame
    // delay in frame 3.
    s.DelayFrame(2).Subscribe(Stamp());
    Tick();
    s.OnNext(1);
    EXPECT_TRUE(seen.empty());
    Tick(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"1@2", "1@3"}));
}

TEST_F(FrameOperatorTest, ObserveEveryValueChangedSendsTheFirstValueAtOnceThenChanges) {
    int value = 1;
    ObserveEveryValueChanged([&] { return value; }).Subscribe(Stamp());
    // Frame 0 means the value came during Subscribe, before the first Tick.
    EXPECT_EQ(seen, (std::vector<std::string>{"1@0"}));
    Tick();
    value = 2;
    Tick();
    Tick();
    value = 3;
    value = 2;  // changed and back between two frames: nothing to tell
    Tick();
    value = 5;
    Tick();
    // Frame 1 sees no change, frame 2 sees 2, frames 3 and 4 see 2 again, and frame 5 sees 5.
    EXPECT_EQ(seen, (std::vector<std::string>{"1@0", "2@2", "5@5"}));
}

}  // namespace
}  // namespace rx
