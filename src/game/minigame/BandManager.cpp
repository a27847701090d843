/*
 * Looks up the band's position and the current area afresh on each call; a missing minigame
 * manager or area comes out as null.
 */
#include "game/minigame/BandManager.h"

#include "engine/scene/Transform.h"
#include "game/minigame/MiniGameArea.h"
#include "game/minigame/MinigameManager.h"

engine::Vector3 BandManager::GetBandPosition() const { return transform().position(); }

engine::Transform* BandManager::GetMinigamePos() const {
    MinigameManager* minigames = MinigameManager::Instance();
    MiniGameArea* area = minigames ? minigames->GetCurrentMinigame() : nullptr;
    return area ? &area->transform() : nullptr;
}
