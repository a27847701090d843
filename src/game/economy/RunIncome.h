#pragma once
// RunIncome: what the current run has earned, for the panels that show it. It takes the
// balance when the run starts (after the shop, whose purchases are not the run's) and
// reads the difference on request; nothing spends during a run, so that difference is
// the money collected. Before the run starts it reads 0. Lives on an object that stays
// active for the whole main scene, since panels come and go.
#include "game/core/SceneSingleton.h"

namespace GameAssets::Scripts {

class RunIncome final : public SceneSingleton<RunIncome> {
public:
    // The money this run has brought in so far (0 before the run starts).
    float Earned() const;

    void Awake() override;
    // Run-time state only.
    void Fields(engine::FieldVisitor&) override {}

private:
    bool started_ = false;
    float balanceAtStart_ = 0;
};

}  // namespace GameAssets::Scripts
