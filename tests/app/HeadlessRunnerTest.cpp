/*
 * Drives app::RunHeadless inside the test process and judges a run by its exit status, the two
 * streams handed to it and the files it leaves. Tests about broken content damage a ContentCopy
 * first, then pass it to RunOn, which gathers the results in an Outcome. The tests on shipped
 * content fill in app::Options themselves, leave contentDir at its default and save into a
 * TempFolder. Refusals are compared as text, so the wording and positions of the runner's messages
 * are part of what is pinned here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include "app/ContentCopy.h"
#include "app/HeadlessRunner.h"
#include "support/TempFolder.h"

namespace headless_runner_test {

namespace fs = std::filesystem;
using apptest::ContentCopy;

// std::getline drops the line ends, and a final newline adds no empty entry: "a\n" gives one line,
// "a\n\n" gives two, and empty text gives none. The line counts checked below rely on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Outcome {
    int status;
    std::string out;
    std::string err;         // the runner's own error stream
    std::string stderrText;  // what reached standard error directly (reports that bypass the log)
};

// Plays on the damaged copy and keeps the save inside that same copy, so runs on different copies
// share no progress. The capture has to start before RunHeadless and end after it;
// GetCapturedStderr both stops the capture and returns the text.
Outcome RunOn(const ContentCopy& content, int frames = 120) {
    app::Options options;
    options.headless = true;
    options.frames = frames;
    options.traceEvents = true;
    options.contentDir = content.root();
    options.saveDir = content.Path("save");
    std::ostringstream out, err;
    testing::internal::CaptureStderr();
    const int status = app::RunHeadless(options, out, err);
    return Outcome{status, out.str(), err.str(), testing::internal::GetCapturedStderr()};
}

TEST(HeadlessRunnerTest, TracesTheLevelLoadOfTheShippedGame) {
    support::TempFolder folder("chamber-headless");
    const fs::path save = folder.Path("save");
    app::Options options;
    options.headless = true;
    options.frames = 120;
    options.traceEvents = true;
    options.saveDir = save.string();
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(options, out, err), app::kExitPlayed) << err.str();
    // The newline in the searched text pins the end of the event name, so a longer name starting
    // with LevelLoaded would not match.
    EXPECT_NE(out.str().find("frame 2: LevelLoaded\n"), std::string::npos) << out.str();
    EXPECT_TRUE(fs::exists(save / "save.db"));
}

// Content that used to load and then fail in play, silently and with status 0: each is
// refused before the first frame, in one line that names the file and the spot.
TEST(HeadlessRunnerTest, ContentThatCannotPlayIsRefusedWithItsFilePosition) {
    const apptest::BrokenContent cases[] = {
        {"a level scene without objects",
         [](const ContentCopy& c) { c.Write("scenes/Level1.scene.json", "{\"objects\": []}"); },
         "scenes/Level1.scene.json", "a level scene needs an EnvironmentRoot on one of its root objects"},
        {"a loader without its progression",
         [](const ContentCopy& c) { c.EditJson("assets/LevelLoader.json", [](auto& j) { j.erase("levelSystem"); }); },
         "scenes/Game.scene.json",
         "object 'LevelManager', component LevelManager, field 'levelLoader': asset 'LevelLoader': cannot be loaded: "
         "{root}/assets/LevelLoader.json:1:1: type LevelLoader, field 'levelSystem': the loader needs its level "
         "progression (a LevelSystem asset)"},
        {"a build without Level1", [](const ContentCopy& c) { c.Edit("build.json", "\"Level1\", ", ""); }, "build.json",
         "position 1 must be the level scene \"Level1\""},
        {"a bus without entries",
         [](const ContentCopy& c) {
             // Empties the list but keeps the field, so the refusal is about a bus with no
             // entries, not about a missing key.
             c.EditJson("scenes/Game.scene.json", [](auto& j) {
                 for (auto& object : j["objects"])
                     for (auto& component : object["components"])
                         if (component["type"] == "EventManager") component["events"] = nlohmann::ordered_json::array();
             });
         },
         "scenes/Game.scene.json",
         "object 'EventManager', component EventManager, field 'events': the bus has no entries; it needs one per "
         "event type (17)"},
        {"a scene outside the content folder",
         [](const ContentCopy& c) {
             // The scene is really written, one level above the content root. Seen from the scenes
             // folder, "../../outside" leads to that same file, so the refusal must come from the
             // form of the name and not from a file that isn't there.
             c.Write("../outside.scene.json", c.Read("scenes/Game.scene.json"));
             c.Edit("build.json", "\"Game\"", "\"../../outside\"");
         },
         "build.json", "'../../outside' is not a valid scene name (no path separators, no \"..\")"},
    };
    for (const apptest::BrokenContent& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one case's damage from reaching the next.
        ContentCopy content;
        c.edit(content);
        const Outcome run = RunOn(content);
        EXPECT_EQ(run.status, app::kExitBadContent);
        const std::vector<std::string> lines = Lines(run.err);
        // Has to be an ASSERT: lines[0] is read right after, which is undefined if the runner said
        // nothing.
        ASSERT_EQ(lines.size(), 1u) << run.err;
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        ASSERT_EQ(lines[0].rfind("chamber-run: ", 0), 0u) << lines[0];
        // 13 is the length of "chamber-run: ", so what remains starts at the file path.
        EXPECT_EQ(apptest::MessageAt(lines[0].substr(13), content.Path(c.file)), c.Expected(content));
        EXPECT_EQ(run.stderrText, "") << "said once, by the runner";
        EXPECT_EQ(run.out, "") << "no frame ran";
    }
}

TEST(HeadlessRunnerTest, ALevelThatCannotStartEndsTheRunWithStatusOneAndOneLine) {
    ContentCopy content;
    // Files that load, but the progression entry of level 1 is a plain Level.
    content.Write("assets/Level_1.json", "{\"type\": \"Level\"}");
    const Outcome run = RunOn(content);
    EXPECT_EQ(run.status, app::kExitCannotStart);
    // This failure shows up after the content was accepted, and its reason goes to standard error
    // directly, so the runner's own stream stays empty.
    EXPECT_EQ(run.err, "");
    // The start-up line "Setting up logs" may come first; then the reason, once.
    const std::vector<std::string> lines = Lines(run.stderrText);
    // Stops the test here if nothing was printed, since back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "Level scene 'Level1' cannot start: its level entry (chapter 0, level 0) is not a GameLevel.");
    EXPECT_LE(lines.size(), 2u) << run.stderrText;
    EXPECT_EQ(run.out.find("LevelLoaded"), std::string::npos);
}

TEST(HeadlessRunnerTest, ABrokenContentFolderIsNamedAndNothingRuns) {
    ContentCopy content;
    content.Write("build.json", "{\"scenes\": [\"Game\",]}");
    const Outcome run = RunOn(content);
    EXPECT_EQ(run.status, app::kExitBadContent);
    EXPECT_EQ(run.err.rfind("chamber-run: " + content.Path("build.json") + ":1:", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace headless_runner_test

namespace headless_runner_test {

// An input script is read before the game starts: a broken one names its file and line
// and nothing runs; a good one plays to the end.
TEST(HeadlessRunnerTest, AnInputScriptIsCheckedBeforeTheRunAndThenPlayed) {
    support::TempFolder folder("chamber-input");
    const std::string good = folder.Write("tap.txt", "# a tap on empty screen\n30 down 0 540 600\n34 up 0\n");
    const std::string bad = folder.Write("bad.txt", "30 down 0 540 600\n20 up 0\n");
    const std::string offScreen = folder.Write("off.txt", "screen 540 960\n30 down 0 540 600\n34 move 0 600 600\n");
    const std::string released = folder.Write("released.txt", "30 down 0 540 600\n34 up 0\n40 up 0\n");
    // Writing a file into "scripts" creates that folder; its path is then given as the input
    // script, to cover a path that exists but is a directory.
    const std::string scripts = fs::path(folder.Write("scripts/tap.txt", "")).parent_path().string();
    struct Case {
        std::string file;
        int status;
        std::string errPart;
    };
    const Case cases[] = {
        {good, app::kExitPlayed, ""},
        {bad, app::kExitUsage, bad + ": line 2"},
        {folder.Path("missing.txt"), app::kExitUsage, "cannot read input script"},
        {offScreen, app::kExitUsage, offScreen + ": line 3: position '600' '600' is off the 540 x 960 screen"},
        {released, app::kExitUsage, released + ": line 3: 'up' of finger 0, which is not down"},
        {scripts, app::kExitUsage, "cannot read input script '" + scripts + "': Is a directory"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The numbered folder matters for the save.db check below: the good script runs first and
        // may leave a save, which a shared folder would show to the refused cases.
        const std::string save = folder.Path("save" + std::to_string(run++));
        app::Options options;
        options.headless = true;
        // Runs past frame 34, the last event of the good script, so the whole tap is played.
        options.frames = 60;
        options.inputFile = c.file;
        options.saveDir = save;
        std::ostringstream out, err;
        EXPECT_EQ(app::RunHeadless(options, out, err), c.status) << err.str();
        if (c.errPart.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find("chamber-run: " + c.errPart), std::string::npos) << err.str();
            EXPECT_FALSE(std::filesystem::exists(save + "/save.db")) << "the game started";
        }
    }
}

}  // namespace headless_runner_test
