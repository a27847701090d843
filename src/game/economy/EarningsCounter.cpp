/*
 * Takes one snapshot of the run's earnings and the balance on enable, then lets a single tweened
 * share from 0 to 1 drive both labels through Show, so they move in step.
 */
#include "game/economy/EarningsCounter.h"

#include "engine/ui/UiText.h"
#include "game/economy/Currency.h"
#include "game/economy/RunIncome.h"
#include "game/services/Utils.h"
#include "tween/ValueTweens.h"

namespace GameAssets::Scripts {

void EarningsCounter::OnEnable() {
    const RunIncome* income = RunIncome::Instance();
    const Currency* currency = Currency::Instance();
    earned_ = income ? income->Earned() : 0.f;
    balance_ = currency ? currency->CurrentCurrency() : 0.f;
    // Stops a count left from an earlier enable, so two never write the labels together.
    count_.Kill(false);
    if (earned_ == 0.f) {
        Show(1.f);
        return;
    }
    // Written now because the delayed tween would leave the old text standing meanwhile.
    Show(0.f);
    engine::Ref<EarningsCounter> self(this);
    count_ = tween::DOValue(*this, 0.f, 1.f, countDuration, [self](float share) {
                 if (EarningsCounter* counter = self.Get()) counter->Show(share);
             })
                 .SetDelay(delay)
                 .SetEase(tween::Ease::OutCubic);
}

void EarningsCounter::OnDisable() { count_.Kill(false); }

void EarningsCounter::Show(float share) {
    // The last step lands exactly on the two values, whatever the rounding on the way.
    const float earned = share >= 1.f ? earned_ : earned_ * share;
    // The balance is taken to include the earnings already: with 40.5 and 12.5, share 0 gives 28
    // and share 0.5 gives 34.25 before formatting.
    const float balance = share >= 1.f ? balance_ : balance_ - earned_ + earned;
    if (engine::UiText* text = earnedText.Get()) text->SetText("+$" + Utils::LimitedFloatWithDot(earned, 1, true));
    if (engine::UiText* text = balanceText.Get()) text->SetText(Utils::LimitedFloatWithDot(balance, 1, true));
}

void EarningsCounter::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "earnedText", earnedText);
    engine::Field(v, "balanceText", balanceText);
    engine::Field(v, "delay", delay);
    engine::Field(v, "countDuration", countDuration);
}

}  // namespace GameAssets::Scripts
