#pragma once
// UpgradeButton: one shop button, bound to the upgrade it sells. It shows the upgrade's
// level, price, name and icon, greys itself out exactly while the price is above the
// balance, and buys one level per tap. It redraws whenever the balance changes (so a
// purchase redraws every button) and after every purchase.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tween/Tween.h"

namespace engine {
class Image;
class SceneObject;
class UiText;
}  // namespace engine

class UpgradePart;

class UpgradeButton final : public engine::Component {
public:
    engine::Ref<engine::UiText> currencyText;
    engine::Ref<engine::UiText> levelText;
    engine::Ref<engine::UiText> upgradeName;
    engine::Ref<engine::Image> iconImage;
    std::vector<engine::Ref<engine::SceneObject>> disableImages;  // the greyed-out look
    UpgradePart* upgradePart = nullptr;
    tween::Tween punchTween;

    void UpdateContent();
    void OnClick();
    // Shows (true) or hides the greyed-out look.
    void SetActive(bool value);

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // The balance covers the price of the part's current level.
    bool Affordable();

    float shownBalance_ = 0;  // the balance the greyed-out look was last drawn for
};
