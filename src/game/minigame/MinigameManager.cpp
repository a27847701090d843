/*
 * Tracks the area being played and collects the bullets that land for it. Enabling subscribes to
 * MinigameExit and reserves memory; AddBullet then fills the list until that event empties it and
 * moves the index on. Clearing keeps the vector's capacity, so one reservation serves area after
 * area. The getters return the live list and not a copy, so whoever holds it sees it empty after
 * the exit.
 */
#include "game/minigame/MinigameManager.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/core/EventManager.h"
#include "game/minigame/CountHit.h"
#include "game/minigame/MiniGameArea.h"
#include "game/services/PoolManager.h"

void MinigameManager::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->SubscribeEvent(GameEventType::MinigameExit, *this, [this] { NextMinigame(); });
    Reserve();
}

// Every bullet that lands comes from the stations' pool, so its size bounds the landing
// list, the bullets riding to an area (they hang under it) and each spot's one bullet.
void MinigameManager::Reserve() {
    const auto most = static_cast<std::size_t>(MostGathered());
    currentBullets.reserve(most);
    for (const engine::Ref<MiniGameArea>& ref : minigames)
        if (MiniGameArea* area = ref.Get()) {
            // Counts the children already there, since they take up room too: 4 children and a
            // pool of 30 reserve 34.
            area->transform().ReserveChildren(static_cast<std::size_t>(area->transform().childCount()) + most);
            for (const auto& spot : area->bulletSpots)
                if (engine::Transform* t = spot.Get()) t->ReserveChildren(static_cast<std::size_t>(t->childCount()) + 1);
        }
}

int MinigameManager::MostGathered() const {
    using GameAssets::Scripts::PoolManager;
    const PoolManager* pools = PoolManager::Instance();
    // Stays 0 without a PoolManager. The loop stops at the shorter of the two lists, so a pool
    // whose items aren't built yet adds nothing.
    std::size_t members = 0;
    if (pools)
        for (std::size_t i = 0; i < pools->pools.size() && i < pools->pooledItems().size(); ++i)
            if (pools->pools[i].Name == CountHit::POOL_NAME) members += pools->pooledItems()[i].size();
    return static_cast<int>(members);
}

MiniGameArea* MinigameManager::GetCurrentMinigame() const {
    if (minigames.empty()) return nullptr;
    // Keeps a public index within the list: with 3 areas, 5 gives the last one. A Ref whose area
    // is gone still yields null.
    const int index = engine::Mathf::Clamp(currentMinigameIndex, 0, static_cast<int>(minigames.size()) - 1);
    return minigames[static_cast<std::size_t>(index)].Get();
}

void MinigameManager::AddBullet(GatheredBullet& bullet) {
    const engine::Ref<GatheredBullet> ref(&bullet);
    if (std::find(currentBullets.begin(), currentBullets.end(), ref) == currentBullets.end()) currentBullets.push_back(ref);
}

void MinigameManager::CloseBanner() {
    if (MiniGameArea* area = GetCurrentMinigame()) area->CloseBanner();
}

void MinigameManager::NextMinigame() {
    // Comes before the index test, so the list empties after the last area too.
    currentBullets.clear();
    // The last area stays current once finished.
    if (currentMinigameIndex + 1 < static_cast<int>(minigames.size())) currentMinigameIndex += 1;
}

// The list and the index are run-time state.
void MinigameManager::Fields(engine::FieldVisitor& v) { engine::Field(v, "minigames", minigames); }
