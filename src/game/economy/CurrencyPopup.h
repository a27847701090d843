#pragma once
// CurrencyPopup: the balance label. Shows the balance in the game's number format when
// created, redraws it in every frame where it changed, and hides the label when the run
// ends.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UiText;
}

namespace GameAssets::Scripts {
class Currency;
}

namespace GameAssets::Scripts::UI {

class CurrencyPopup final : public engine::Component {
public:
    GameAssets::Scripts::Currency* currency = nullptr;
    engine::Ref<engine::UiText> currencyText;

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Show(float balance);
};

}  // namespace GameAssets::Scripts::UI
