/*
 * Plays particle systems by ticking an engine frame by frame, and checks when playback ends, what
 * the stop action then does to the object, and how far Play reaches down the hierarchy. The
 * fixture gives each test its own engine. Expected times are frame counts at 60 frames per second,
 * compared with a tolerance of one frame.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

namespace engine {
namespace {

constexpr float kDt = 1.f / 60.f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Ticks until the condition holds; returns the frames it took, or -1 after `limit`.
    template <class Done>
    int TicksUntil(Done done, int limit = 1000) {
        // The condition is tested after each tick, so the smallest result is 1, even for a
        // condition that held before the call.
        for (int i = 1; i <= limit; ++i) {
            engine.Tick(kDt);
            if (done()) return i;
        }
        return -1;
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, StopActionRunsWhenTheLastParticleIsGone) {
    struct Case {
        ParticleSystemStopAction action;
        float duration, lifetime;
        int frames;  // updates until done: ceil((duration + lifetime) / dt)
    };
    // For the second row, 0.5 + 0.25 = 0.75 seconds, which at 60 frames per second is 45 frames.
    const Case cases[] = {
        {ParticleSystemStopAction::Disable, 0.5f, 0.f, 30},
        {ParticleSystemStopAction::Disable, 0.5f, 0.25f, 45},
        {ParticleSystemStopAction::Destroy, 1.f, 0.f, 60},
    };
    for (const Case& c : cases) {
        SceneObject& fx = engine.CreateObject("fx");
        ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
        // AddComponent has already started playback here, so the expected counts hold only if
        // these values are read while playing.
        ps.duration = c.duration;
        ps.startLifetime = c.lifetime;
        ps.stopAction = c.action;
        ASSERT_TRUE(ps.isPlaying()) << "plays on awake";
        // A destroyed object can't be asked anything through fx, so the Destroy case watches this
        // handle turn empty instead.
        Ref<SceneObject> handle(&fx);
        const int took = c.action == ParticleSystemStopAction::Disable
                             ? TicksUntil([&] { return !fx.activeSelf(); })
                             : TicksUntil([&] { return !handle; });
        // The slack covers float rounding of the summed frame times.
        EXPECT_NEAR(took, c.frames, 1) << "duration " << c.duration << " lifetime " << c.lifetime;
        if (c.action == ParticleSystemStopAction::Disable) {
            EXPECT_FALSE(ps.isPlaying());
            // Taken from a pool again: it plays again and ends again.
            fx.SetActive(true);
            EXPECT_TRUE(ps.isPlaying());
            // The same count as in the first run shows that playback restarts from zero.
            EXPECT_NEAR(TicksUntil([&] { return !fx.activeSelf(); }), c.frames, 1);
        }
    }
}

TEST_F(ParticleSystemTest, LoopKeepsPlayingStopLetsParticlesDie) {
    SceneObject& fx = engine.CreateObject("fx");
    ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
    ps.loop = true;
    ps.duration = 0.1f;
    ps.startLifetime = 0.5f;
    ps.stopAction = ParticleSystemStopAction::Disable;
    // 120 frames are 2 seconds, well past the 0.6 seconds after which a system without loop would
    // have ended.
    for (int i = 0; i < 120; ++i) engine.Tick(kDt);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(fx.activeSelf());

    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "particles already out live on";
    // The last particles live 0.5 seconds after the stop, which is 30 frames.
    EXPECT_NEAR(TicksUntil([&] { return !fx.activeSelf(); }), 30, 1);
}

TEST_F(ParticleSystemTest, PlayWithChildrenReachesActiveChildSystems) {
    SceneObject& root = engine.CreateObject("root");
    ParticleSystem& parent = root.AddComponent<ParticleSystem>();
    ParticleSystem& child = engine.CreateObject("child", &root.transform()).AddComponent<ParticleSystem>();
    SceneObject& off = engine.CreateObject("off", &root.transform());
    // Deactivated before the component is added, so the awake play doesn't happen and the count
    // stays 0.
    off.SetActive(false);
    ParticleSystem& hidden = off.AddComponent<ParticleSystem>();
    ASSERT_EQ(parent.playCount(), 1) << "played on awake";

    parent.Play(false);
    EXPECT_EQ(child.playCount(), 1) << "only the awake play";
    parent.Play();
    // One awake play, one Play(false) and one Play() make 3; the child misses the middle one and
    // has 2.
    EXPECT_EQ(parent.playCount(), 3);
    EXPECT_EQ(child.playCount(), 2);
    EXPECT_EQ(hidden.playCount(), 0);
}

}  // namespace
}  // namespace engine
