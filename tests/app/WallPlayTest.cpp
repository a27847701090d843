// The bot against a wall it cannot shoot down in time: the level is lost at the wall,
// the loss says so, and the fail panel's restart gives the bot the same level again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ContentCopy.h"
#include "app/HeadlessRunner.h"

namespace {

TEST(WallPlayTest, AWallTooStrongStopsTheBotThereAndItsRestartReplaysTheLevel) {
    apptest::ContentCopy content;
    content.EditJson("scenes/Level6.scene.json", [](auto& scene) {
        for (auto& o : scene["objects"])
            if (o.value("template", "") == "Wall") o["overrides"]["."]["Wall"]["wallHealth"] = 1000;
    });
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.level = 6;
    o.levels = 2;
    o.contentDir = content.root();
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(o, out, err), app::kExitLevelLost) << err.str();
    std::istringstream lines(out.str());
    std::string line;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(std::getline(lines, line)) << out.str();
        EXPECT_EQ(line.rfind("Level 6 (chapter 2): lost in ", 0), 0u) << line;
        EXPECT_NE(line.find(" (wall), "), std::string::npos) << line;
    }
}

}  // namespace
