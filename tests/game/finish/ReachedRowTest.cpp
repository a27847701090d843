// The row of finish objects a run ends at stands out: the shipped level 1 played to its
// win, then every row of its finish area looked at.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "game/finish/FinishObject.h"
#include "game/ui/UiTestSupport.h"

namespace {

// Grown, its number gold and the hexagon gold too (the number is put away under the
// success panel's shade; the model still shows).
bool StandsOut(const FinishObject& hex) {
    const engine::Renderer* model = hex.hexagonModel->GetComponent<engine::Renderer>();
    const engine::Material* look = model ? model->sharedMaterial() : nullptr;
    const bool gold = look && look->color().r > 0.8f && look->color().b < 0.5f;
    return hex.transform().localScale().x > hex.defaultSize * 1.2f && hex.healthText->color().b < 0.5f && gold;
}

TEST(ReachedRowTest, OnlyTheRowTheCharacterRanIntoStandsOut) {
    uitest::ShippedGame g;
    ASSERT_EQ(g.startError, "");
    ASSERT_TRUE(g.WaitForLevel());
    g.TapAt({540, 700});
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Raised(GameEventType::GameWon) > 0; }, 60 * 60));
    g.h.RunFor(0.5f);

    // The standing finish objects, by row (their parent), rows by their place on the track.
    std::vector<FinishObject*> all;
    g.h.engine().FindObjectsOfType(all);
    std::map<float, std::vector<FinishObject*>> rows;
    for (FinishObject* hex : all) rows[hex->transform().parent()->position().z].push_back(hex);
    ASSERT_GE(rows.size(), 2u);

    // The run ends at the nearest row that still stands (the rows before it were blown up).
    const float reached = rows.begin()->first;
    for (const auto& [z, hexes] : rows)
        for (const FinishObject* hex : hexes)
            EXPECT_EQ(StandsOut(*hex), z == reached) << "row at z " << z << ", " << hex->gameObject().name();
}

}  // namespace
