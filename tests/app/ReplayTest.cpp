#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/RecordingReplay.h"
#include "support/TempFolder.h"

namespace replay_test {

// Level 1 from a fresh save: a tap starts it, a drag weaves across the track, it plays
// to its win (frame 1488); the success panel's continue loads level 2, which a tap
// starts and a drag steers.
constexpr const char* kRun =
    "30 down 0 540 600\n34 up 0\n"
    "100 down 0 540 600\n140 move 0 800 600\n200 move 0 300.25 600\n260 move 0 700 610\n400 up 0\n"
    "1800 down 0 540 550\n1804 up 0\n"
    "1880 down 0 540 600\n1884 up 0\n1950 down 0 540 600\n2000 move 0 200 600\n2100 up 0\n";
constexpr int kFrames = 2400;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every key of a save with its type and value, in key order: what the game stored.
std::string DumpStore(const std::string& file) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open " + file;
    }
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, kind, quote(data) FROM entries ORDER BY name", -1, &select, nullptr);
    while (select && sqlite3_step(select) == SQLITE_ROW)
        for (int column = 0; column < 3; ++column)
            out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, column))) +
                   (column < 2 ? " " : "\n");
    sqlite3_finalize(select);
    sqlite3_close(db);
    return out;
}

struct RunResult {
    int status = -1;
    std::string out, err, store, analytics;
};

// A headless run in a fresh save folder of its own.
RunResult Play(const support::TempFolder& folder, const std::string& name, app::Options options) {
    options.headless = true;
    options.traceEvents = true;
    options.saveDir = folder.Path(name);
    std::ostringstream out, err;
    RunResult run;
    run.status = app::RunHeadless(options, out, err);
    run.out = out.str();
    run.err = err.str();
    run.store = DumpStore(folder.Path(name + "/save.db"));
    run.analytics = ReadFile(folder.Path(name + "/analytics.jsonl"));
    return run;
}

void ExpectSameRun(const RunResult& a, const RunResult& b) {
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.store, b.store);
    EXPECT_EQ(a.analytics, b.analytics);
}

app::Options Scripted(const std::string& script, unsigned long long seed) {
    app::Options options;
    options.frames = kFrames;
    options.inputFile = script;
    options.seed = seed;
    return options;
}

app::Options Autoplayed(unsigned long long seed) {
    app::Options options;
    options.autoplay = true;
    options.buy = true;
    options.levels = 2;
    options.seed = seed;
    return options;
}

// The runs worth repeating: a script and the bot, each with what shows it really played.
struct Case {
    const char* what;
    std::function<app::Options(const support::TempFolder&)> options;
    std::vector<std::string> shows;  // in the output
    std::string setup = "screen 1080 1920\n";  // the screen lines the recording starts with
};

std::vector<Case> Cases() {
    return {
        {"a scripted run through level 1 into level 2",
         [](const support::TempFolder& f) { return Scripted(f.Write("run.txt", kRun), 987654321); },
         {": GameWon\n", "frame 1880: GameStart\n"}},
        {"the bot playing and buying", [](const support::TempFolder&) { return Autoplayed(12345); },
         {"Level 1 (chapter 1): won in ", "Level 2 (chapter 1): won in ", "Won 2 of 2 levels"}},
        {"the bot on a tall phone with a notch and a home bar",
         [](const support::TempFolder&) {
             app::Options options = Autoplayed(777);
             options.buy = false;
             options.levels = 1;
             options.width = 1080;
             options.height = 2340;
             options.safeArea = std::array<int, 4>{0, 100, 1080, 2110};
             return options;
         },
         {"Level 1 (chapter 1): won in "},
         "screen 1080 2340\nsafe-area 0 100 1080 2110\n"},
        {"the bot on a level tried with --level",
         [](const support::TempFolder&) {
             app::Options o = Autoplayed(777);
             o.level = 6;
             o.levels = 1;
             return o;
         },
         {"Level 6 (chapter 2): won in ", "Won 1 of 1 levels"}},
    };
}

TEST(ReplayTest, TheSameSeedAndInputGiveTheSameRunByteForByte) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        support::TempFolder folder("chamber-replay");
        const app::Options options = c.options(folder);
        const RunResult first = Play(folder, "first", options);
        ASSERT_EQ(first.status, app::kExitPlayed) << first.err;
        // The run is one worth comparing: it played, stored its progress and reported it.
        for (const std::string& shown : c.shows) EXPECT_NE(first.out.find(shown), std::string::npos) << first.out;
        EXPECT_NE(first.store.find("\nlevel 0 "), std::string::npos) << first.store;
        EXPECT_EQ(first.store.find("\nlevel 0 0\n"), std::string::npos) << first.store;
        EXPECT_NE(first.analytics.find("levelCompleted"), std::string::npos) << first.analytics;

        // In the same process, after a run that left its own random state and screen behind.
        const RunResult second = Play(folder, "second", options);
        ExpectSameRun(first, second);
    }
}

TEST(ReplayTest, ARecordedRunReplaysToTheSameResult) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        support::TempFolder folder("chamber-replay");
        app::Options recording = c.options(folder);
        recording.recordFile = folder.Path("replay.txt");
        const RunResult original = Play(folder, "original", recording);
        ASSERT_EQ(original.status, app::kExitPlayed) << original.err;
        const std::string replay = ReadFile(recording.recordFile);
        EXPECT_NE(replay.find("\nseed " + std::to_string(*recording.seed) + "\n" + c.setup), std::string::npos)
            << replay;

        // The command its first line gives, without --seed: the recording's own seed is
        // the run's, and the command says how long the run went.
        app::Options playback = apptest::ReplayOptions(replay, recording.recordFile);
        EXPECT_FALSE(playback.seed);
        ExpectSameRun(Play(folder, "replayed", playback), original);

        // A recording of a replay is the same recording.
        playback.recordFile = folder.Path("again.txt");
        ExpectSameRun(Play(folder, "again", playback), original);
        EXPECT_EQ(ReadFile(playback.recordFile), replay);
    }
}

TEST(ReplayTest, ARecordingThatCannotBeWrittenIsAnError) {
    support::TempFolder folder("chamber-replay");
    app::Options options;
    options.frames = 5;
    options.recordFile = folder.Path("no-such-folder/replay.txt");
    RunResult run = Play(folder, "save", options);
    EXPECT_EQ(run.status, app::kExitUsage);
    EXPECT_EQ(run.err, "chamber-run: cannot write the recording '" + options.recordFile +
                           "': No such file or directory\n");

    options.inputFile = folder.Write("same.txt", "1 down 0 5 5\n2 up 0\n");
    options.recordFile = options.inputFile;
    run = Play(folder, "save", options);
    EXPECT_EQ(run.status, app::kExitUsage);
    EXPECT_EQ(run.err, "chamber-run: --record and --input name the same file '" + options.inputFile + "'\n");
    EXPECT_EQ(ReadFile(options.inputFile), "1 down 0 5 5\n2 up 0\n");

    // A disk that fills up while the run goes on: the run is not reported as recorded.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
    options.inputFile.clear();
    options.recordFile = "/dev/full";
    run = Play(folder, "save", options);
    EXPECT_EQ(run.status, app::kExitCannotStart);
    EXPECT_EQ(run.err, "chamber-run: the recording '/dev/full' could not be written whole\n");
}

}  // namespace replay_test
