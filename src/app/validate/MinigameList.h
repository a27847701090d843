#pragma once
// MinigameList: a level's minigame areas are those its MinigameManager lists, in track
// order. Bullets land on the current entry and the character meets the areas by z, so
// an area left out never receives a bullet, and entries out of order send the bullets
// to an area the character has already passed. The game reaches the first active
// manager, as its singleton finds it.
namespace data {
class SceneReview;
}

namespace app {

class MinigameList {
public:
    MinigameList() = delete;

    static void Review(data::SceneReview& review);
};

}  // namespace app
