#pragma once
// MinigameManager: which minigame area of the level is current and which gathered bullets
// have landed on it. When the character enters the area the loader takes this very list
// (MinigameEnter); on MinigameExit the list empties and the next area becomes current.
// After the last area it stays current, so nothing reads past the level's areas.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "game/weapon/BulletGathering.h"
#include "game/weapon/GatheredBullet.h"

class MiniGameArea;

class MinigameManager final : public SceneSingleton<MinigameManager>, public BulletGathering {
public:
    std::vector<engine::Ref<MiniGameArea>> minigames;  // in track order
    std::vector<engine::Ref<GatheredBullet>> currentBullets;  // landing order, no duplicates
    int currentMinigameIndex = 0;

    // Null only when the level has no areas.
    MiniGameArea* GetCurrentMinigame() const;
    void AddBullet(GatheredBullet& bullet);
    std::vector<engine::Ref<GatheredBullet>>& GetBulletDamages() { return currentBullets; }
    void CloseBanner();
    void NextMinigame();

    std::vector<engine::Ref<GatheredBullet>>& GatheredBullets() override { return currentBullets; }
    // Every bullet a station can put up comes from the stations' pool: its size.
    int MostGathered() const override;
    // Room for every bullet the level's stations can gather, so landing allocates nothing.
    void Reserve();

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;
};
