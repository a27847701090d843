#pragma once
// EvolveHit: the evolve station. Every full bar raises the level of its fill stack, so
// every bullet on it shows the next model. The bar's maximum starts at 1 at level 0, else
// at the increase amount x (level + 1), and grows by the increase amount x the new level.
// The character opens its base.
#include "game/minigame/FillStation.h"

class EvolveHit final : public FillStation {
public:
    // Scene entry points: a level-up without the bar, and back to level 0.
    void LevelUp();
    void ResetLevel();

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    std::string_view OpeningTag() const override { return "Player"; }
    Audio FullBarSound() const override;
    float GrowthSteps() const override { return static_cast<float>(level); }
    void LeveledUp() override;
};
