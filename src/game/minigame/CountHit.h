#pragma once
// CountHit: the count station. It puts bulletCount bullets on its fill stack when
// enabled, and every full bar adds one more at the bottom, pushing the stack up one slot.
// The bar's maximum starts at 1 for a single bullet, else at the increase amount per
// bullet, and grows by the increase amount per bullet that counts (the first bullet made
// by a level-up does not). The collector opens its base.
#include <vector>

#include "game/minigame/FillStation.h"

class CountHit final : public FillStation {
public:
    static constexpr const char* POOL_NAME = "FillObjectBullet";

    int bulletCount = 1;  // bullets on the stack when enabled
    engine::Ref<engine::Transform> spawnPoint;  // where new bullets appear; the stack's parent
    std::vector<engine::Ref<engine::Transform>> spawnedBullets;  // oldest first
    int spawnAmount = 0;        // bullets that count for the bar's growth
    bool isFirstBullet = true;

    // Scene entry points: a level-up without a bullet, and back to level 0.
    void LevelUp();
    void ResetLevel();

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    std::string_view OpeningTag() const override { return "Collector"; }
    Audio FullBarSound() const override;
    float GrowthSteps() const override { return static_cast<float>(spawnAmount); }
    void LeveledUp() override;

private:
    engine::Transform* TakeBullet();
    void Reserve();
    float StartMaximum() const;
};
