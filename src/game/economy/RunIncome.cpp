/*
 * Measures a run's income as the difference between two readings of the shared currency balance.
 * Awake subscribes to GameStart, whose handler stores the first reading; Earned takes the second
 * when asked.
 */
#include "game/economy/RunIncome.h"

#include "game/core/EventManager.h"
#include "game/economy/Currency.h"

namespace GameAssets::Scripts {

namespace {
float Balance() {
    const Currency* currency = Currency::Instance();
    return currency ? currency->CurrentCurrency() : 0.f;
}
}  // namespace

void RunIncome::Awake() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    engine::Ref<RunIncome> self(this);
    bus->SubscribeEvent(GameEventType::GameStart, *this, [self] {
        if (RunIncome* income = self.Get()) {
            income->started_ = true;
            income->balanceAtStart_ = Balance();
        }
    });
}

// With 120 at the start and 150 now this gives 30.
float RunIncome::Earned() const { return started_ ? Balance() - balanceAtStart_ : 0.f; }

}  // namespace GameAssets::Scripts
