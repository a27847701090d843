// The finish always ends the run: with firepower enough to shoot every hexagon of the
// finish rows away before the character reaches one, the run still ends in the win
// just past the last row, instead of running on beyond the track for good.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ContentCopy.h"
#include "app/HeadlessRunner.h"

namespace {

using apptest::ContentCopy;

TEST(FinishRunOutTest, ShootingAwayEveryFinishObjectStillEndsTheLevelInItsWin) {
    ContentCopy content;
    // Overwhelming upgrades: far-reaching, fast, evolved shots from several bullets...
    content.EditJson("assets/GameConfig.json", [](auto& c) { c["FireRange"] = 80; });
    for (const auto& [part, value] : {std::pair{"BulletEvolveUpgrade", 12}, {"FireRateUpgrade", 10},
                                      {"BulletCountUpgrade", 6}})
        content.EditJson(std::string("assets/") + part + ".json", [value = value](auto& p) {
            p["defaultValue"] = value;
            p["value"] = value;
        });
    // ...against hexagons of the least health the game gives them.
    content.EditJson("scenes/Level1.scene.json", [](auto& scene) {
        for (auto& o : scene["objects"])
            if (o.value("template", "") == "FinishArea")
                for (auto& [path, fields] : o["overrides"].items())
                    if (fields.contains("FinishObject")) fields["FinishObject"]["objHealth"] = 10;
    });

    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.levels = 1;
    o.frames = 60 * 60;
    o.framesGiven = true;
    o.contentDir = content.root();
    o.saveDir = content.Path("save");
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(o, out, err), app::kExitPlayed) << out.str() << err.str();
    EXPECT_EQ(out.str().rfind("Level 1 (chapter 1): won in ", 0), 0u) << out.str();
}

}  // namespace
