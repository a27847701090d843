#include "app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(HeadlessRunnerTest, TracesTheLevelLoadOfTheShippedGame) {
    const fs::path save = fs::temp_directory_path() / ("chamber-headless-" + std::to_string(std::random_device{}()));
    app::Options options;
    options.headless = true;
    options.frames = 120;
    options.traceEvents = true;
    options.saveDir = save.string();
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(options, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("frame 2: LevelLoaded\n"), std::string::npos) << out.str();
    EXPECT_TRUE(fs::exists(save / "save.db"));
    fs::remove_all(save);
}

TEST(HeadlessRunnerTest, ABrokenContentFolderIsNamedAndNothingRuns) {
    const fs::path content = fs::temp_directory_path() / ("chamber-content-" + std::to_string(std::random_device{}()));
    fs::create_directories(content);
    { std::ofstream(content / "build.json") << "{\"scenes\": [\"Game\",]}"; }
    app::Options options;
    options.headless = true;
    options.contentDir = content.string();
    options.saveDir = (content / "save").string();
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(options, out, err), 1);
    EXPECT_NE(err.str().find("build.json:1:"), std::string::npos) << err.str();
    fs::remove_all(content);
}

}  // namespace
