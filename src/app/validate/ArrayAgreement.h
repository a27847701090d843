#pragma once
// ArrayAgreement: the lists that go one entry per something else have as many entries:
// per weapon generation, the player's weapon models, GameConfig's evolution thresholds
// and weapon icons, and the shooter's fire points; per gate renderer, GameConfig's
// green and red gate materials; the two speed-band materials; a zone colour for the
// sky and for the fog. The readers index these lists without checking.
namespace data {
class AssetReview;
class SceneReview;
}  // namespace data

namespace app {

class ArrayAgreement {
public:
    ArrayAgreement() = delete;

    // The weapon's lists, in the main scene.
    static void ReviewMainScene(data::SceneReview& review);
    // Gates, wherever they are placed.
    static void ReviewGates(data::SceneReview& review);
    static void ReviewAsset(data::AssetReview& review);
};

}  // namespace app
