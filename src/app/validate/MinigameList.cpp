/*
 * Checks in two passes that a scene's minigame areas and its manager's list agree: each area found
 * must be an entry of the list, then the entries must not go back in z. Both passes report to the
 * review and carry on after a problem. A scene without areas passes at once, and one with areas
 * but no manager gets a single problem.
 */
#include "app/validate/MinigameList.h"

#include <algorithm>
#include <string>

#include "data/LoadError.h"
#include "data/SceneReview.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/minigame/MiniGameArea.h"
#include "game/minigame/MinigameManager.h"
#include "game/services/Utils.h"

namespace app {

void MinigameList::Review(data::SceneReview& review) {
    const auto areas = review.Components<MiniGameArea>(true);
    if (areas.empty()) return;
    const auto managers = review.Components<MinigameManager>(true);
    if (managers.empty())
        return review.Fail("the scene has minigame areas but no active MinigameManager to list them in track order");
    const MinigameManager& manager = *managers.front();
    for (const MiniGameArea* area : areas) {
        const bool listed = std::any_of(manager.minigames.begin(), manager.minigames.end(),
                                        [area](const engine::Ref<MiniGameArea>& entry) { return entry.Get() == area; });
        // The area may be written in a template: the scene says where it plays.
        if (!listed)
            review.Fail(*area, "",
                        "the MinigameManager of scene " + data::Quoted(review.sceneName()) +
                            " does not list this area, so no bullet lands on it");
    }
    const MiniGameArea* previous = nullptr;
    for (std::size_t i = 0; i < manager.minigames.size(); ++i) {
        const MiniGameArea* area = manager.minigames[i].Get();
        // An empty entry is passed over and `previous` stays, so the entries on both sides of the
        // gap are compared with each other. Equal z is accepted.
        if (!area) continue;
        const float z = area->transform().position().z;
        if (previous && z < previous->transform().position().z)
            review.Fail(manager, "minigames[" + std::to_string(i) + "]",
                        "out of track order: this area stands at z " + Utils::LimitedFloatWithDot(z, 1, true) +
                            ", short of the entry before it (z " +
                            Utils::LimitedFloatWithDot(previous->transform().position().z, 1, true) + ")");
        // Moves on even after a problem: for z 10, 30, 20, 25 only the 20 is reported, since 25 is
        // then compared with 20.
        previous = area;
    }
}

}  // namespace app
