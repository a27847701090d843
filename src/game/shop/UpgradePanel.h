#pragma once
// UpgradePanel: the shop's frame on the main menu. It shows the weapon's current and
// next generation as two icons, redrawn on every evolution, and hides while a minigame
// runs. At the last generation there is no next icon: the last one shows twice.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

class UpgradePanel final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::Image> firstImage;
    engine::Ref<engine::Image> lastImage;

    void CheckWeaponIcons();

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    bool subscribed_ = false;  // the bus keeps subscriptions across a disable
};
