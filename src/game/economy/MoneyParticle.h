#pragma once
// MoneyParticle: the dollar amount that rises over a collected money item. It sits on
// the effect object of pool "PlusMoneyFX"; when the rise ends the effect object is
// deactivated, which returns it to its pool.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TextLabel;
}

class MoneyParticle final : public engine::Component {
public:
    engine::Ref<engine::TextLabel> moneyText;

    // "$" and the amount, then a rise of RISE_HEIGHT over RISE_DURATION.
    void SetMoneyText(float amount);

    // A reused effect starts its text from its resting place.
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;
};
