/*
 * Picks two neighbouring weapon icons from the config by the evolution handler's index and toggles
 * the root object on minigame events. The first enable that finds an event bus subscribes. Each
 * enable also redraws, so the icons do not wait for an event to be filled in.
 */
#include "game/shop/UpgradePanel.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/weapon/PlayerEvolutionHandler.h"

using GameAssets::Scripts::GameConfig;

void UpgradePanel::OnEnable() {
    EventManager* bus = EventManager::Instance();
    // The flag is set only once a bus exists, so an enable without one leaves the next free to
    // try; afterwards it prevents duplicate handlers.
    if (bus && !subscribed_) {
        subscribed_ = true;
        engine::Ref<UpgradePanel> self(this);
        bus->SubscribeEvent(GameEventType::WeaponEvolve, *this, [self] {
            if (UpgradePanel* panel = self.Get()) panel->CheckWeaponIcons();
        });
        bus->SubscribeEvent(GameEventType::MinigameEnter, *this, [self] {
            if (UpgradePanel* panel = self.Get(); panel && panel->root.Get()) panel->root->SetActive(false);
        });
        bus->SubscribeEvent(GameEventType::MinigameExit, *this, [self] {
            if (UpgradePanel* panel = self.Get(); panel && panel->root.Get()) panel->root->SetActive(true);
        });
    }
    CheckWeaponIcons();
}

void UpgradePanel::CheckWeaponIcons() {
    const GameConfig* config = GameConfig::Instance();
    if (!config || config->WeaponIcons.empty()) return;
    const PlayerEvolutionHandler* evolution = PlayerEvolutionHandler::Instance();
    const int generation = evolution ? evolution->ModelLevelIndex() : 0;
    const int last = static_cast<int>(config->WeaponIcons.size()) - 1;
    // With four icons, generation 3 asks for 3 and 4, and 4 is clamped to 3. The empty check above
    // keeps last from being -1.
    auto icon = [&](int index) -> const std::string& {
        return config->WeaponIcons[static_cast<std::size_t>(std::clamp(index, 0, last))];
    };
    if (engine::Image* image = firstImage.Get()) image->SetSprite(icon(generation));
    if (engine::Image* image = lastImage.Get()) image->SetSprite(icon(generation + 1));
}

void UpgradePanel::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "root", root);
    engine::Field(v, "firstImage", firstImage);
    engine::Field(v, "lastImage", lastImage);
}
