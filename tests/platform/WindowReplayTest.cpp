// The window's game without a window: its session, its input path and its reload, driven
// the way WindowRunner drives them, at the window's fixed frames.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ContentCopy.h"
#include "app/EventTrace.h"
#include "app/HeadlessRunner.h"
#include "app/RecordingReplay.h"
#include "app/window/ContentWatcher.h"
#include "app/window/ErrorOverlay.h"
#include "app/window/FrameClock.h"
#include "app/window/GameSession.h"
#include "app/window/LiveReload.h"
#include "app/window/WindowInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/ScreenLabels.h"
#include "engine/ui/Screen.h"
#include "support/TempFolder.h"

namespace window_replay_test {

namespace fs = std::filesystem;
// Both the recorded run and the sessions below tick by this one step, because a replay can match a
// recording frame for frame only if each frame lasts as long.
constexpr float kDt = static_cast<float>(app::FrameClock::kStep);

// Reads in binary so the text compares byte for byte with what was written. A file that can't be
// opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The screen size is static state that outlives a test, so it is reset on both sides: a size left
// by an earlier test can't leak in, nor this one's out.
class WindowReplayTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::Reset(); }
    void TearDown() override { engine::Screen::Reset(); }
};

// A window half the headless size records its screen; the headless replay plays on that
// screen, so the taps land where they did: the start, the continue button, level 2. A
// drag out of the window is recorded at its edge, which a script may name.
TEST_F(WindowReplayTest, AWindowRecordingOfAnotherSizeReplaysHeadless) {
    support::TempFolder folder("chamber-window-replay");
    app::Options options;
    options.saveDir = folder.Path("window");
    options.recordFile = folder.Path("replay.txt");
    constexpr int kFrames = 1900;
    std::ostringstream windowTrace;
    {
        // Set before the session starts, so the game is on this screen from its first frame. The
        // window below has the same size, so points keep their scale and only y flips: window y
        // 660 is screen y 960 - 660 = 300.
        engine::Screen::SetResolution(540, 960);
        app::GameSession session;
        std::ostringstream err;
        ASSERT_FALSE(session.Start(options, err)) << err.str();
        app::EventTrace trace(session.engine(), windowTrace);
        trace.SetEnabled(true);
        app::WindowInput input(session.engine());
        input.SetWindowSize({540.f, 960.f});  // window points from the top-left
        // Frames count from 1 and input is given before the tick of its frame, so the press at
        // frame 30 is recorded as "30 down".
        for (int frame = 1; frame <= kFrames; ++frame) {
            if (frame == 30 || frame == 1880) input.OnPointerDown(0, {270.f, 660.f});
            if (frame == 100) input.OnPointerDown(0, {270.f, 660.f});
            // The finger moves 2.5 points a frame, from x 272.5 at frame 101 to 417.5 at frame
            // 159.
            if (frame > 100 && frame < 160) input.OnPointerMove(0, {270.f + 2.5f * (frame - 100), 660.f});
            // Beyond the right and bottom edges of the 540 x 960 window, so the finger is held at
            // screen (540, 0) until its release at frame 200.
            if (frame == 160) input.OnPointerMove(0, {600.f, 1000.f});  // out of the window, where it stops
            if (frame == 1800) input.OnPointerDown(0, {270.f, 685.f});  // continue, at (270, 275)
            if (frame == 34 || frame == 200 || frame == 1804 || frame == 1884) input.OnPointerUp(0);
            session.engine().Tick(kDt);
        }
        // Quit is notified while the session is still whole, then Finish reports failure through
        // err. The block's end destroys the session before its files are read and a second game
        // runs.
        session.engine().NotifyQuit();
        ASSERT_TRUE(session.Finish(err)) << err.str();
    }
    const std::string recording = ReadFile(options.recordFile);
    EXPECT_NE(recording.find("\nscreen 540 960\n30 down 0 270 300\n"), std::string::npos) << recording;
    // The first and last matches differ only if there are at least two game starts. With none,
    // both searches give npos and the check fails as well.
    ASSERT_NE(windowTrace.str().find("GameStart\n"), windowTrace.str().rfind("GameStart\n")) << windowTrace.str();

    // Played back by the command its last line gives.
    engine::Screen::Reset();
    // The screen has just been reset to its default, so the 540 x 960 size must come from the
    // recording itself.
    app::Options replay = apptest::ReplayOptions(recording, options.recordFile);
    EXPECT_EQ(replay.frames, kFrames);
    replay.traceEvents = true;
    // A folder of its own gives the replay a fresh save, as the window's run had, and keeps the
    // two analytics files apart for the comparison below.
    replay.saveDir = folder.Path("headless");
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(replay, out, err), app::kExitPlayed) << err.str();
    EXPECT_EQ(out.str(), windowTrace.str());
    EXPECT_EQ(ReadFile(folder.Path("headless/analytics.jsonl")), ReadFile(folder.Path("window/analytics.jsonl")));
}

TEST(FrameClockTest, OwesFixedFramesForRealTime) {
    struct Case {
        const char* what;
        std::vector<double> elapsed;
        std::vector<int> frames;
    };
    const double step = app::FrameClock::kStep;
    // Each elapsed time is paired with the frames owed for it. Two half steps give 0, then 1, as
    // the clock carries the remainder over. A 10 second stall gives 4 frames and the next step
    // just 1, so the rest of the debt is dropped.
    const Case cases[] = {
        {"the first look draws at once", {0.0}, {1}},
        {"one a refresh at 60 Hz, jitter and all", {0.0, step - 0.001, step + 0.001, step}, {1, 1, 1, 1}},
        {"a faster display skips some", {0.0, step / 2, step / 2, step / 2, step / 2}, {1, 0, 1, 0, 1}},
        {"a slow frame catches up", {0.0, 2 * step}, {1, 2}},
        {"a stall is not made up", {0.0, 10.0, step}, {1, 4, 1}},
    };
    for (const Case& c : cases) {
        // A new clock for each case, since the first Advance owes a frame even for no elapsed
        // time.
        app::FrameClock clock;
        std::vector<int> frames;
        for (double e : c.elapsed) frames.push_back(clock.Advance(e));
        EXPECT_EQ(frames, c.frames) << c.what;
    }
}

// Saves the file with a time that differs from the last, whatever the file system's
// time resolution.
void Save(const apptest::ContentCopy& content, const std::string& relative, const std::string& text, int second) {
    content.Write(relative, text);
    // Stamped after the write, which would itself set the time to the present. Repeated saves of
    // one file pass a growing number of seconds.
    fs::last_write_time(content.Path(relative),
                        fs::file_time_type::clock::now() + std::chrono::seconds(second));
}

// Looks through the scene's root objects, not their children. Null means either that the scene
// isn't loaded or that no root has the name.
const engine::SceneObject* RootNamed(engine::Engine& engine, const std::string& scene, const std::string& name) {
    const engine::Scene* s = engine.scenes().GetSceneByName(scene);
    if (!s) return nullptr;
    for (const engine::SceneObject* o : s->rootObjects())
        if (o->name() == name) return o;
    return nullptr;
}

TEST(ErrorOverlayTest, LongLinesWrapAtSpacesToTheScreen) {
    engine::Screen::SetResolution(540, 960);
    engine::Engine engine;
    engine.Tick(kDt);
    const std::string message =
        "scenes/Level1.scene.json:48:13: object 'Enemy', component Enemy, field 'enemyHeatlh': unknown field "
        "(fields: enemyHealth, healthText, money, animator, enemyMovement)";
    app::ShowErrorOverlay(engine, {"Not reloaded (scenes/Level1.scene.json):", message});
    const auto& labels = engine.Service<engine::ScreenLabels>();
    std::vector<std::string> shown;
    for (const engine::ScreenLabel& l : labels) {
        EXPECT_LE(l.style.CalcWidth(l.text), 540.f - 8.f) << l.text;
        if (l.style.textColor.r > 0.5f) shown.push_back(l.text);  // not the shadow
    }
    // The heading takes one line, so the message must fill at least three.
    ASSERT_GE(shown.size(), 4u) << "the message wraps";
    EXPECT_EQ(shown[0], "Not reloaded (scenes/Level1.scene.json):");
    std::string rejoined;
    // Joining with single spaces restores the message only if each break fell on a space: a word
    // cut in two would come back with a space inside it.
    for (std::size_t i = 1; i < shown.size(); ++i) rejoined += (i > 1 ? " " : "") + shown[i];
    EXPECT_EQ(rejoined, message);
    engine::Screen::Reset();
}

TEST(ContentWatcherTest, SeesSavedNewAndRemovedFilesOnly) {
    apptest::ContentCopy content;
    app::ContentWatcher watcher(content.root());
    EXPECT_TRUE(watcher.Changed().empty());
    // The text is unchanged and just the time moves, which is enough to count as a save.
    Save(content, "scenes/Level2.scene.json", content.Read("scenes/Level2.scene.json"), 5);
    Save(content, "templates/Extra.json", "{}", 5);
    content.Write("scenes/Level1.scene.json~", "an editor's backup");
    fs::remove(content.Path("assets/GameConfig.json"));
    // The order is part of the check: paths come sorted, with the removed file first though it was
    // removed last.
    EXPECT_EQ(watcher.Changed(),
              (std::vector<std::string>{"assets/GameConfig.json", "scenes/Level2.scene.json", "templates/Extra.json"}));
    // Asking for the changes uses them up, so a second look finds none.
    EXPECT_TRUE(watcher.Changed().empty());
}

TEST(LiveReloadTest, ASaveReloadsTheLevelAndAnErrorKeepsTheRunningOne) {
    using Clock = app::LiveReload::Clock;
    apptest::ContentCopy content;
    app::Options options;
    options.contentDir = content.root();
    // Beside the content folder rather than in it, so writing the save is no change to the
    // content.
    options.saveDir = content.Path("../save");
    auto running = std::make_unique<app::GameSession>();
    std::ostringstream startErr;
    ASSERT_FALSE(running->Start(options, startErr)) << startErr.str();
    for (int i = 0; i < 10; ++i) running->engine().Tick(kDt);
    ASSERT_TRUE(RootNamed(running->engine(), "Level1", "Environment"));

    std::ostringstream err;
    app::LiveReload reload(options, err);
    // Poll is handed the time, so the test moves this value on by hand instead of sleeping.
    Clock::time_point now = Clock::now();
    EXPECT_FALSE(reload.Poll(now, *running)) << "nothing saved";

    // A misspelled field: the running level plays on, with its save, and says why.
    const std::string level = content.Read("scenes/Level1.scene.json");
    std::string broken = level;
    // 13 is the length of the name with its two quotes. The misspelling is as long, so nothing
    // after it shifts.
    broken.replace(broken.find("\"enemyHealth\""), 13, "\"enemyHeatlh\"");
    Save(content, "scenes/Level1.scene.json", broken, 1);
    EXPECT_FALSE(reload.Poll(now + std::chrono::milliseconds(100), *running)) << "too soon to look";
    now += std::chrono::seconds(1);
    // Null is returned both when nothing changed and when a reload failed; the error lines tell
    // the two apart.
    EXPECT_FALSE(reload.Poll(now, *running));
    ASSERT_GE(reload.errorLines().size(), 2u);
    EXPECT_EQ(reload.errorLines()[0], "Not reloaded (scenes/Level1.scene.json):");
    EXPECT_NE(reload.errorLines()[1].find("Level1.scene.json:"), std::string::npos) << reload.errorLines()[1];
    EXPECT_NE(reload.errorLines()[1].find("enemyHeatlh"), std::string::npos) << reload.errorLines()[1];
    EXPECT_NE(err.str().find("scenes/Level1.scene.json: not reloaded, the running level plays on:\nchamber-run: "),
              std::string::npos)
        << err.str();
    engine::KeyValueStore& store = running->engine().Service<engine::Prefs>().store();
    EXPECT_FALSE(store.IsInMemory()) << "the running game got its save back";
    for (int i = 0; i < 10; ++i) running->engine().Tick(kDt);
    EXPECT_TRUE(RootNamed(running->engine(), "Level1", "Environment"));

    // Fixed: the level comes back from the saved file, the error goes.
    std::string renamed = level;
    renamed.replace(renamed.find("\"Environment\""), 13, "\"Saved Environment\"");
    Save(content, "scenes/Level1.scene.json", renamed, 2);
    now += std::chrono::seconds(1);
    // The old session must still be alive here, as Poll works on it. It is destroyed when the
    // fresh one is moved into its place.
    std::unique_ptr<app::GameSession> fresh = reload.Poll(now, *running);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(reload.errorLines().empty());
    EXPECT_NE(err.str().find("chamber-run: reloaded after a change to scenes/Level1.scene.json\n"), std::string::npos);
    running = std::move(fresh);
    EXPECT_FALSE(running->engine().Service<engine::Prefs>().store().IsInMemory()) << "the save moved over";
    for (int i = 0; i < 10; ++i) running->engine().Tick(kDt);
    // The new name exists only in the saved file, so finding it proves the level was read again.
    EXPECT_TRUE(RootNamed(running->engine(), "Level1", "Saved Environment"));
}

}  // namespace window_replay_test
