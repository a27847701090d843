#include "game/economy/MoneyParticle.h"

#include "engine/render/TextLabel.h"
#include "game/services/Utils.h"
#include "tween/TransformTweens.h"

namespace {
constexpr float RISE_HEIGHT = 2.f;    // local units
constexpr float RISE_DURATION = 0.5f;  // seconds
}  // namespace

void MoneyParticle::OnEnable() {
    if (moneyText) moneyText->transform().SetLocalPosition(engine::Vector3::zero());
}

void MoneyParticle::SetMoneyText(float amount) {
    if (!moneyText) return;
    // The one number format of the game: amounts are tuned in tenths, so one decimal
    // (none for whole amounts) is the short form "$20", "$2.4".
    moneyText->SetText("$" + Utils::LimitedFloatWithDot(amount, 1, true));
    engine::Ref<engine::SceneObject> effect(&gameObject());
    tween::DOLocalMoveY(moneyText->transform(), RISE_HEIGHT, RISE_DURATION)
        .SetRelative()
        .OnComplete([effect] {
            if (engine::SceneObject* o = effect.Get()) o->SetActive(false);
        });
}

void MoneyParticle::Fields(engine::FieldVisitor& v) { engine::Field(v, "moneyText", moneyText); }
