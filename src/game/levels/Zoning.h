#pragma once
// Zoning: colour sets ("zones") for the look of the levels, one entry per zone in each
// array, and the current zone index in the save store. Dormant in this game: nothing
// switches zones and ShowNextSkin does nothing; the operations are there for a build
// that wants zone changes (levelIndexToChangeZone says how many levels a zone lasts).
//
// ChangeSkin and SaveColors index the arrays with the stored zone: skyboxColors and
// fogColors must have the same length and the stored index must lie within them (an
// index outside is ignored rather than read).
#include <string_view>
#include <vector>

#include "data/Asset.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
}
namespace GameAssets::Scripts::Level {
class GameLevelSystem;
}

namespace CorvelFramework::Game::Level {

class Zoning final : public data::Asset {
public:
    static constexpr std::string_view colorSaveKey = "_zone_color";
    // Shader colour property names of the ground and the two water colours.
    static constexpr std::string_view groundSaveKey = "_BaseColor";
    static constexpr std::string_view waterSave01Key = "_BaseColor";
    static constexpr std::string_view waterSave02Key = "_HorizonColor";

    void ShowNextSkin() {}

    // Sky (main camera background, when there is a main camera) and fog of the current zone.
    void ChangeSkin();
    // The stored zone index, 0 when none is stored.
    int GetColorIndex() const;
    // Stores the next zone index, back to 0 after the last zone (or from beyond it).
    void IncreaseColorIndex();
    // Captures the current sky and fog colours into zone slot `index`.
    void SaveColors(int index);

    void Fields(engine::FieldVisitor& v) override;

    // Editor data.
    GameAssets::Scripts::Level::GameLevelSystem* gameLevelSystem = nullptr;  // not read
    std::vector<engine::Color> skyboxColors;
    std::vector<engine::Color> water01Colors;  // not read
    std::vector<engine::Color> water02Colors;  // not read
    std::vector<engine::Color> fogColors;
    int levelIndexToChangeZone = 3;  // levels per zone, 1 ... 5; not read
    engine::Material* waterMat = nullptr;  // not read
};

}  // namespace CorvelFramework::Game::Level
