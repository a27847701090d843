/*
 * Plays sequences in a real engine and checks when callbacks fire, when a child reads its start
 * value, and what Complete, Kill or a dead target does to the children. Note logs each callback as
 * "name@frame". Run raises the frame number before it ticks, so the first tick is frame 1 and a
 * callback at 0.25 s is logged at frame 16.
 */
#include "tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Transform.h"
#include "tween/TransformTweens.h"

using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kDt = 1.f / 64.f;

class SequenceTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            engine.Tick(kDt);
        }
    }
    void Note(const char* what) { log.push_back(std::string(what) + "@" + std::to_string(frame)); }

    // Must stay above t, whose initializer creates an object in it.
    engine::Engine engine;
    Transform& t = engine.CreateObject("a").transform();
    std::vector<std::string> log;
    int frame = 0;
};

TEST_F(SequenceTest, CallbacksFireInTimelineOrderOnTheirFrames) {
    tween::Sequence s = tween::Sequence::Create();
    s.AppendCallback([this] { Note("first"); })
        .AppendInterval(0.25f)
        .AppendCallback([this] { Note("second"); })
        .InsertCallback(0.125f, [this] { Note("inserted"); });
    s.OnComplete([this] { Note("done"); });
    // The inserted callback is added last but sits at 0.125 s, so it fires at frame 8, between the
    // other two. The sequence ends with its last callback at frame 16, and the spare frames would
    // reveal one that fired twice.
    Run(40);
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "inserted@8", "second@16", "done@16"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AppendedTweensReadTheirStartWhenTheirTurnComes) {
    tween::Sequence s = tween::Sequence::Create();
    s.Append(tween::DOMoveX(t, 1.f, 0.25f))
        .Append(tween::DOMoveX(t, 0.5f, 0.25f).SetRelative().SetEase(tween::Ease::Linear))
        .Join(tween::DOScale(t, 2.f, 0.25f));
    // The joined scale shares the second move's start at 0.25 s, so it adds nothing to the length.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Run(16);
    EXPECT_EQ(t.position().x, 1.f);
    EXPECT_EQ(t.localScale(), Vector3::one());  // the joined scale has not begun
    Run(8);
    // Halfway through the second move: 1 + 0.5 * 8 / 16.
    EXPECT_FLOAT_EQ(t.position().x, 1.25f);  // relative to where the first move ended
    EXPECT_GT(t.localScale().x, 1.f);
    Run(8);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(t.position().x, 1.5f);
    EXPECT_EQ(t.localScale(), Vector3(2.f, 2.f, 2.f));
}

TEST_F(SequenceTest, CompleteFinishesEverythingAndKillStopsEverything) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "kill");
        // Both passes share the transform and the log, so these are reset; frame runs on, which is
        // why the expected text is built from it.
        t.SetPosition({});
        log.clear();
        tween::Tween move = tween::DOMoveX(t, 3.f, 0.5f).OnComplete([this] { Note("move"); });
        tween::Sequence s = tween::Sequence::Create();
        s.AppendInterval(0.25f).Append(move).AppendCallback([this] { Note("end"); });
        s.OnComplete([this] { Note("sequence"); });
        // The move starts at frame 16 of this pass, so 4 of its 32 frames have played.
        Run(20);
        ASSERT_TRUE(move.IsActive());
        const float midway = t.position().x;
        EXPECT_GT(midway, 0.f);
        if (complete) {
            // Runs the rest of the timeline inside this call, in order, so all three notes carry
            // the current frame.
            s.Complete();
            EXPECT_EQ(t.position().x, 3.f);
            EXPECT_EQ(log, (std::vector<std::string>{"move@" + std::to_string(frame), "end@" + std::to_string(frame),
                                                     "sequence@" + std::to_string(frame)}));
        } else {
            s.Kill();
            // The whole sequence lasts 48 frames, so 60 more would show a child still moving or a
            // late callback.
            Run(60);
            EXPECT_EQ(t.position().x, midway);
            EXPECT_TRUE(log.empty());
        }
        EXPECT_FALSE(s.IsActive());
        EXPECT_FALSE(move.IsActive());
    }
}

TEST_F(SequenceTest, AChildWhoseTargetDiesEndsAloneAndTheSequenceGoesOn) {
    Transform& doomed = engine.CreateObject("doomed").transform();
    tween::Sequence s = tween::Sequence::Create();
    s.Append(tween::DOMoveX(doomed, 1.f, 0.25f).OnComplete([this] { Note("child"); }))
        .AppendCallback([this] { Note("after"); });
    Run(4);
    engine.Destroy(doomed.gameObject());
    Run(30);
    // The child's own OnComplete is absent, but its 0.25 s keep their place: "after" stays at
    // frame 16 and does not move up to the frame of the destruction.
    EXPECT_EQ(log, (std::vector<std::string>{"after@16"}));
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
