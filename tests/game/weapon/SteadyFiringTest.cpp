// Once the pools are warm, firing allocates nothing: shots, muzzle flashes, bullets in
// flight, shells thrown and landing, reloads with their flipper and punch tweens, and the
// speed reset of every full cycle.
#include <gtest/gtest.h>

#include "game/weapon/WeaponTestSupport.h"
#include "support/AllocationCounter.h"

namespace weapontest {
namespace {

TEST(SteadyFiringTest, TenSecondsOfFiringAllocateNothing) {
    for (ShootType mode : {ShootType::Single, ShootType::Triple}) {
        SCOPED_TRACE(std::string(engine::EnumNames<ShootType>::names[static_cast<int>(mode)]));
        WeaponScene s;
        s.Build({.fireRateValue = 10});  // the fastest loop
        s.shooter->shootType = mode;
        s.LayOut();
        s.bus->RaiseEvent(GameEventType::GameStart);
        s.h.RunFor(4);  // every pool in use has grown to what the loop needs
        const int before = s.shots();
        long allocations = 0;
        {
            support::AllocationWindow window;
            s.h.RunFor(10);
            allocations = window.count();
        }
        EXPECT_GT(s.shots() - before, 50);
        EXPECT_EQ(allocations, 0);
    }
}

}  // namespace
}  // namespace weapontest
