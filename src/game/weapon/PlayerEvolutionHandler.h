#pragma once
// PlayerEvolutionHandler: the weapon's generation and its evolve meter. The meter fills
// from dummy pieces reaching the bar and from weapon purchases; when it reaches the
// threshold of the current generation the next model shows, the evolve effect and sound
// play and WeaponEvolve is raised (at most one generation per increase).
//
// At the start of a level the purchases are replayed: one tenth of the current threshold
// per stored level of the weapon upgrade, the threshold re-read before each tenth.
//
// The last generation has no next model: there the meter fills up to its own threshold
// and stays at it (a full bar), and the generation never steps past the last model or the
// last threshold.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/player/WeaponGeneration.h"
#include "game/ui/EvolutionMeter.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class UpgradePart;

class PlayerEvolutionHandler final : public SceneSingleton<PlayerEvolutionHandler>,
                                     public EvolutionMeter,
                                     public WeaponGeneration {
public:
    std::vector<engine::Ref<engine::SceneObject>> models;  // one per generation
    engine::Ref<engine::Transform> root;                   // where the evolve effect plays
    UpgradePart* evolveUpgrade = nullptr;
    int modelLevelIndex = 0;
    float evolveValue = 0;

    int EvolveDamage() const { return modelLevelIndex; }
    int ModelLevelIndex() const { return modelLevelIndex; }
    float EvolveValue() const override { return evolveValue; }
    float GetTargetEvolutionValue() const override;
    int CurrentWeaponGeneration() const override { return modelLevelIndex; }

    // The threshold of the current generation, as stored (0 with no thresholds).
    int TargetThreshold() const;
    // The last generation: no next model or no next threshold.
    bool IsLastGeneration() const;

    void IncreaseEvolveValue(float value);
    void CheckLevelUp();
    void ChangeWeapon();

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};
