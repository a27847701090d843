#include "game/shop/UpgradeButton.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"
#include "game/economy/Currency.h"
#include "game/feedback/HapticManager.h"
#include "game/player/UpgradePart.h"
#include "game/services/Utils.h"
#include "tween/TransformTweens.h"

namespace {

const engine::Vector3 PUNCH{0.25f, 0.25f, 0.25f};
constexpr float PUNCH_DURATION = 0.25f;
constexpr int PUNCH_VIBRATO = 10;

}  // namespace

void UpgradeButton::Start() {
    if (EventManager* bus = EventManager::Instance()) {
        engine::Ref<UpgradeButton> self(this);
        bus->SubscribeEvent(GameEventType::UpgradePurchased, *this, [self] {
            if (UpgradeButton* button = self.Get()) button->UpdateContent();
        });
    }
    UpdateContent();
}

// A balance that changes while the shop shows (money from elsewhere, a purchase made
// without a tap) redraws the card in the same frame.
void UpgradeButton::Update() {
    const GameAssets::Scripts::Currency* currency = GameAssets::Scripts::Currency::Instance();
    const float balance = currency ? currency->CurrentCurrency() : 0.f;
    if (balance != shownBalance_) UpdateContent();
}

bool UpgradeButton::Affordable() {
    // Against the price of the stored level, read afresh: the part's own availability
    // check compares with its cached price, which before the part's first read is the
    // one primed from the asset file.
    const GameAssets::Scripts::Currency* currency = GameAssets::Scripts::Currency::Instance();
    return upgradePart && currency && currency->CurrentCurrency() >= upgradePart->CurrentPrice();
}

void UpgradeButton::SetActive(bool value) {
    for (const auto& image : disableImages)
        if (engine::SceneObject* o = image.Get()) o->SetActive(value);
}

void UpgradeButton::UpdateContent() {
    if (!upgradePart) return;
    const GameAssets::Scripts::Currency* currency = GameAssets::Scripts::Currency::Instance();
    shownBalance_ = currency ? currency->CurrentCurrency() : 0.f;
    SetActive(!Affordable());
    if (engine::UiText* text = levelText.Get()) text->SetText("Level " + std::to_string(upgradePart->CurrentLevel()));
    // Prices are sums of tenths at most; the one number format of the game shows them
    // as they are (1.5 as "1.5", 12 as "12").
    if (engine::UiText* text = currencyText.Get())
        text->SetText("$" + Utils::LimitedFloatWithDot(upgradePart->CurrentPrice(), 1, true));
    if (engine::UiText* text = upgradeName.Get()) text->SetText(upgradePart->UpgradeName());
    if (engine::Image* icon = iconImage.Get()) icon->SetSprite(upgradePart->Icon());
}

void UpgradeButton::OnClick() {
    UpdateContent();
    if (!Affordable()) return;
    upgradePart->Upgrade();
    UpdateContent();
    if (HapticManager* haptics = HapticManager::Instance()) haptics->HapticFeedback(HapticType::Light);
    punchTween.Kill(true);
    engine::Ref<UpgradeButton> self(this);
    punchTween = tween::DOPunchScale(transform(), PUNCH, PUNCH_DURATION, PUNCH_VIBRATO, 1).OnComplete([self] {
        if (UpgradeButton* button = self.Get()) button->transform().SetLocalScale(engine::Vector3::one());
    });
}

void UpgradeButton::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "currencyText", currencyText);
    engine::Field(v, "levelText", levelText);
    engine::Field(v, "upgradeName", upgradeName);
    engine::Field(v, "iconImage", iconImage);
    engine::Field(v, "disableImages", disableImages);
    engine::Field(v, "upgradePart", upgradePart);
}
