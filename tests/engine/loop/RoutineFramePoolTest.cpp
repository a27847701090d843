// Routine frames are recycled: a game that starts routines on every hit allocates
// nothing once warm, whichever way its routines end (finish, stop, owner disabled).
#include "engine/loop/RoutineFramePool.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/loop/AddressSanitizer.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

// Lights up for ever; its routines end when it is switched off.
class Lamp : public Component {
public:
    Routine Glow() {
        for (;;) co_await NextFrame();
    }
};

// Every frame: a short flash that finishes, a long glow stopped early, and a routine
// with big locals (a larger frame size class); every third frame a lamp's routine ends
// with the lamp being switched off and on.
class Hitter : public Component {
public:
    int flashes = 0, glowsStopped = 0, bursts = 0;
    Lamp* lamp = nullptr;

    void Update() override {
        StartRoutine(Flash());
        if (glow_) {
            StopRoutine(glow_);
            ++glowsStopped;
        }
        glow_ = StartRoutine(Glow());
        StartRoutine(Burst());
        if (Time::frameCount() % 3 == 0) {
            lamp->StartRoutine(lamp->Glow());
            lamp->SetEnabled(false);
            lamp->SetEnabled(true);
        }
    }

    Routine Flash() {
        co_await WaitForSeconds(0.05f);
        ++flashes;
    }
    Routine Glow() {
        for (;;) co_await NextFrame();
    }
    Routine Burst() {
        char sparks[2000];
        std::memset(sparks, 1, sizeof sparks);
        co_await EndOfFrame();
        int lit = 0;
        for (char s : sparks) lit += s;
        if (lit == static_cast<int>(sizeof sparks)) ++bursts;
    }

private:
    RoutineHandle glow_;
};

TEST(RoutineFramePoolTest, StartingRoutinesInAWarmGameAllocatesNothing) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Hits");
    Hitter& hitter = scene.CreateObject("hitter").AddComponent<Hitter>();
    hitter.lamp = &scene.CreateObject("lamp").AddComponent<Lamp>();

    for (int i = 0; i < 60; ++i) engine.Tick(1.f / 60.f);  // warm-up: the pool reaches its high water
    const int flashes = hitter.flashes, stopped = hitter.glowsStopped, bursts = hitter.bursts;

    support::AllocationCounter::Begin();
    for (int i = 0; i < 120; ++i) engine.Tick(1.f / 60.f);
    EXPECT_EQ(support::AllocationCounter::End(), 0);
    EXPECT_EQ(hitter.flashes - flashes, 120);
    EXPECT_EQ(hitter.glowsStopped - stopped, 120);
    EXPECT_EQ(hitter.bursts - bursts, 120);
    EXPECT_LT(engine.routines().count(), 10u) << "ended routines are gone, not piling up";
}

TEST(RoutineFramePoolTest, BlocksOfEverySizeComeBackForTheSameSize) {
    // Sizes across the classes and past the largest one, which the heap serves.
    for (std::size_t size : {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{700},
                             RoutineFramePool::kLargest, RoutineFramePool::kLargest + 1}) {
        void* a = RoutineFramePool::Allocate(size);
        std::memset(a, 0xab, size);  // the whole block is usable
        RoutineFramePool::Free(a, size);
        if (size > RoutineFramePool::kLargest) continue;
        support::AllocationCounter::Begin();
        void* b = RoutineFramePool::Allocate(size);
        EXPECT_EQ(support::AllocationCounter::End(), 0) << size << " bytes";
        std::memset(b, 0xcd, size);
        RoutineFramePool::Free(b, size);
    }
}

#if CHAMBER_ASAN
Routine Idle() { co_await NextFrame(); }

// Recycling must not hide a frame reached after its routine ended from the sanitizer.
TEST(RoutineFramePoolDeathTest, AFrameReachedAfterItsRoutineEndedIsReported) {
    EXPECT_DEATH(
        {
            Routine::Handle h = Idle().Release();
            h.destroy();
            volatile double until = h.promise().until;
            (void)until;
        },
        "use-after-poison");
}
#endif

}  // namespace
}  // namespace engine
