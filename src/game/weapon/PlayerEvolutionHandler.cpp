/*
 * Turns gains in evolveValue into weapon generations. A gain enters through IncreaseEvolveValue,
 * CheckLevelUp compares the meter with the current threshold, and ChangeWeapon swaps the model and
 * announces it. modelLevelIndex ties these together, since it selects both the threshold and the
 * model. Thresholds come from GameConfig on each query, so nothing here caches them.
 */
#include "game/weapon/PlayerEvolutionHandler.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/feedback/AudioManager.h"
#include "game/player/UpgradePart.h"
#include "game/services/VFXManager.h"

using engine::Vector3;
using GameAssets::Scripts::GameConfig;

namespace {

const Vector3 UPGRADE_EFFECT_POSITION{0, 0, 3.2f};
constexpr float PURCHASE_SHARE = 10;  // a purchase adds a tenth of the current threshold

void PlayUpgradeEffect() {
    if (VFXManager* vfx = VFXManager::Instance()) vfx->Play(FXTypes::UpgradeEvolve, UPGRADE_EFFECT_POSITION);
}

}  // namespace

// The index is clamped into the list: with three thresholds, index 5 reads the third and -1 the
// first.
int PlayerEvolutionHandler::TargetThreshold() const {
    const GameConfig* config = GameConfig::Instance();
    if (!config || config->WeaponEvolutionThresholds.empty()) return 0;
    const std::vector<int>& thresholds = config->WeaponEvolutionThresholds;
    const int last = static_cast<int>(thresholds.size()) - 1;
    return thresholds[static_cast<std::size_t>(std::clamp(modelLevelIndex, 0, last))];
}

float PlayerEvolutionHandler::GetTargetEvolutionValue() const { return static_cast<float>(TargetThreshold()); }

// The shorter list decides: with four models and three thresholds, index 2 is the last. Without a
// config the count is 0, so CheckLevelUp holds the meter at a threshold of 0 instead of advancing.
bool PlayerEvolutionHandler::IsLastGeneration() const {
    const GameConfig* config = GameConfig::Instance();
    const int thresholds = config ? static_cast<int>(config->WeaponEvolutionThresholds.size()) : 0;
    const int generations = std::min(static_cast<int>(models.size()), thresholds);
    return modelLevelIndex + 1 >= generations;
}

void PlayerEvolutionHandler::IncreaseEvolveValue(float value) {
    evolveValue += value;
    CheckLevelUp();
    // Raised after the check, so the meter has already been reduced or capped, and raised even
    // when no generation was gained.
    if (EventManager* bus = EventManager::Instance()) bus->RaiseEvent(GameEventType::EvolveValueIncreased);
}

void PlayerEvolutionHandler::CheckLevelUp() {
    // Read before the index moves, because the amount taken off below must be the old generation's
    // threshold. With threshold 50, a meter at 48 gaining 5 reaches 53, switches and keeps 3. A
    // remainder above the next threshold waits for the next increase.
    const float threshold = static_cast<float>(TargetThreshold());
    if (evolveValue < threshold) return;
    if (IsLastGeneration()) {
        // No next model: the meter stays full at the last threshold.
        evolveValue = threshold;
        return;
    }
    modelLevelIndex += 1;
    // Runs before the threshold is taken off, so evolveValue still holds the full amount while
    // WeaponEvolve is raised.
    ChangeWeapon();
    evolveValue -= threshold;
}

// Hides the whole list rather than just the previous model, so the result does not depend on which
// was active. An index outside the list or an empty entry leaves none shown, yet the event and
// sound still go out.
void PlayerEvolutionHandler::ChangeWeapon() {
    for (const auto& model : models)
        if (engine::SceneObject* m = model.Get()) m->SetActive(false);
    if (VFXManager* vfx = VFXManager::Instance(); vfx && root.Get())
        vfx->Play(FXTypes::Evolve, root->position(), engine::Quaternion::identity());
    if (modelLevelIndex >= 0 && modelLevelIndex < static_cast<int>(models.size()))
        if (engine::SceneObject* m = models[static_cast<std::size_t>(modelLevelIndex)].Get()) m->SetActive(true);
    if (EventManager* bus = EventManager::Instance()) bus->RaiseEvent(GameEventType::WeaponEvolve);
    // Without a root the sound plays with no position, whereas the effect above is skipped.
    if (AudioManager* audio = AudioManager::Instance())
        root.Get() ? audio->Play(Audio::WeaponEvolve, root->position()) : audio->Play(Audio::WeaponEvolve);
}

void PlayerEvolutionHandler::Start() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->SubscribeEvent(GameEventType::WeaponUpgradePurchased, *this, [this] {
            // The int threshold is made a float before dividing, so a tenth of 25 is 2.5 rather
            // than 2.
            IncreaseEvolveValue(static_cast<float>(TargetThreshold()) / PURCHASE_SHARE);
            PlayUpgradeEffect();
        });
        bus->SubscribeEvent(GameEventType::FireRateUpgradePurchased, *this, [] { PlayUpgradeEffect(); });
    }
    // The stored level is re-read before each tenth: a switch inside the replay makes
    // the following tenths tenths of the next threshold. A missing upgrade counts as its
    // first level.
    for (int i = 0; i < (evolveUpgrade ? evolveUpgrade->CurrentLevel() : 1); ++i)
        IncreaseEvolveValue(static_cast<float>(TargetThreshold()) / PURCHASE_SHARE);
}

void PlayerEvolutionHandler::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "models", models);
    engine::Field(v, "root", root);
    engine::Field(v, "evolveUpgrade", evolveUpgrade);
    engine::Field(v, "modelLevelIndex", modelLevelIndex);
    engine::Field(v, "evolveValue", evolveValue);
}
