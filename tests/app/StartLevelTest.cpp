// --level N: the run starts on the N-th level of the build's order, from a fresh save
// unless --save-dir names one, for the bot and the plain headless run alike; a number
// past the build's levels is refused before anything runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome Play(app::Options o) {
    o.headless = true;
    std::ostringstream out, err;
    const int status = app::RunHeadless(o, out, err);
    return {status, out.str(), err.str()};
}

app::Options Bot(int level, int levels = 1) {
    app::Options o;
    o.autoplay = true;
    o.level = level;
    o.levels = levels;
    return o;
}

TEST(StartLevelTest, TheBotStartsOnTheAskedLevelAndGoesOnFromThere) {
    // Level 9 is the first of the third chapter: the count runs over the chapters.
    const Outcome run = Play(Bot(9, 2));
    EXPECT_EQ(run.out.rfind("Level 9 (chapter 3): ", 0), 0u) << run.out << run.err;
    EXPECT_NE(run.out.find("\nLevel 10 (chapter 3): "), std::string::npos) << run.out;
}

TEST(StartLevelTest, AFreshSaveUnlessASaveFolderIsNamed) {
    support::TempFolder folder("chamber-start-level");
    const std::string saveDir = folder.Path("save");
    // The default save folder is the environment's here: a tried level leaves it alone.
    const char* before = std::getenv("CHAMBER_RUN_SAVE_DIR");
    const std::string previous = before ? before : "";
    setenv("CHAMBER_RUN_SAVE_DIR", saveDir.c_str(), 1);
    const Outcome fresh = Play(Bot(3));
    if (before) setenv("CHAMBER_RUN_SAVE_DIR", previous.c_str(), 1);
    else unsetenv("CHAMBER_RUN_SAVE_DIR");
    EXPECT_EQ(fresh.out.rfind("Level 3 (chapter 1): won", 0), 0u) << fresh.out << fresh.err;
    EXPECT_FALSE(fs::exists(fs::path(saveDir) / engine::KeyValueStore::kFileName));

    // Named, the save is used and moved: the bot's Continue leaves the next level in it.
    app::Options named = Bot(3);
    named.saveDir = saveDir;
    EXPECT_EQ(Play(named).status, app::kExitPlayed);
    auto store = engine::KeyValueStore::Open(fs::path(saveDir) / engine::KeyValueStore::kFileName);
    EXPECT_EQ(store->GetInt("level", -1), 3);
    EXPECT_EQ(store->GetInt("virtualLevel", -1), 3);
}

TEST(StartLevelTest, ThePlainHeadlessRunLoadsTheLevelAndAPastTheEndNumberIsRefused) {
    app::Options plain;
    plain.level = 12;
    plain.frames = 30;
    plain.traceEvents = true;
    const Outcome run = Play(plain);
    EXPECT_EQ(run.status, app::kExitPlayed) << run.err;
    EXPECT_NE(run.out.find("LevelLoaded"), std::string::npos) << run.out;

    app::Options past;
    past.level = 13;
    const Outcome refused = Play(past);
    EXPECT_EQ(refused.status, app::kExitBadContent);
    EXPECT_EQ(refused.err, "chamber-run: --level 13: the build has 12 levels\n");
    EXPECT_EQ(refused.out, "");
}

}  // namespace
