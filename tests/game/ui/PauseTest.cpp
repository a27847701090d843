// The pause of a run on the shipped game: Escape or P stops the run where it stands and
// shows the overlay, the key again (or a tap on the overlay) lets it go on; the
// application going to the background takes the same pause; on the menu Escape still
// belongs to the settings drawer.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/LevelTimer.h"
#include "game/ui/PauseOverlay.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/UiTestSupport.h"

namespace pause_test {

using GameAssets::Scripts::UI::LevelTimer;
using GameAssets::Scripts::UI::PauseOverlay;
using GameAssets::Scripts::UI::SettingsMenu;

// Plays the whole shipped game up to a running level and checks what stands still and what moves
// on around a pause. RunningGame does the start-up in its constructor: it waits for the level,
// taps to start the run, lets it play and then looks up the objects to watch. The tests note the
// character's z and the timer's seconds, let time pass, and compare. The menu test uses the game
// without that start, since it needs a level with no run.
struct RunningGame {
    RunningGame() {
        // ASSERT_* cannot be used in a constructor, so failures here do not stop the test; the
        // tests check the pointers they need themselves.
        EXPECT_EQ(g.startError, "");
        EXPECT_TRUE(g.WaitForLevel());
        g.TapAt({540, 600});  // off the interface: the run starts
        EXPECT_EQ(g.Raised(GameEventType::GameStart), 1);
        g.h.RunFor(1.5f);
        movement = g.h.engine().FindObjectOfType<PlayerMovement>();
        timer = g.h.engine().FindObjectOfType<LevelTimer>();
        pause = g.h.engine().FindObjectOfType<PauseOverlay>();
    }
    // Down for one frame and up for the next, so that a second call counts as a new press. Two
    // frames of the game pass in each call.
    void Press(engine::KeyCode key) {
        auto& input = g.h.engine().Service<engine::Input>();
        input.SetKey(key, true);
        g.h.Step();
        input.SetKey(key, false);
        g.h.Step();
    }
    float z() const { return movement->transform().position().z; }
    // Asks for the state in the hierarchy, so a screen under an inactive parent counts as hidden.
    bool overlayShown() const {
        const engine::SceneObject* screen = g.Find("UI/PauseOverlay/Screen");
        return screen && screen->activeInHierarchy();
    }

    uitest::ShippedGame g;
    PlayerMovement* movement = nullptr;
    LevelTimer* timer = nullptr;
    PauseOverlay* pause = nullptr;
};

TEST(PauseTest, EscapeOrPStopsTheRunWithTheOverlayAndTheKeyAgainResumesIt) {
    for (engine::KeyCode key : {engine::KeyCode::P, engine::KeyCode::Escape}) {
        SCOPED_TRACE(static_cast<int>(key));
        RunningGame r;
        ASSERT_NE(r.movement, nullptr);
        ASSERT_NE(r.timer, nullptr);
        ASSERT_FALSE(r.overlayShown());

        r.Press(key);
        EXPECT_TRUE(r.overlayShown());
        const float zPaused = r.z();
        const int secondsPaused = r.timer->elapsedSeconds();
        // A clock that kept running would gain about three whole seconds here.
        r.g.h.RunFor(3.f);
        EXPECT_FLOAT_EQ(r.z(), zPaused) << "the character stands";
        EXPECT_EQ(r.timer->elapsedSeconds(), secondsPaused) << "the clock stands";

        r.Press(key);
        EXPECT_FALSE(r.overlayShown());
        // The timer counts whole seconds, so two seconds of play show at least one more whatever
        // fraction it stopped at.
        r.g.h.RunFor(2.f);
        EXPECT_GT(r.z(), zPaused + 1.f) << "the run goes on";
        EXPECT_GT(r.timer->elapsedSeconds(), secondsPaused);
    }
}

TEST(PauseTest, TheBackgroundPausesTheRunAndOnlyTheOverlaysTapResumesIt) {
    RunningGame r;
    ASSERT_NE(r.movement, nullptr);
    // Both notices arrive before the next frame: coming back must not undo the pause.
    r.g.h.engine().NotifyPause();
    r.g.h.engine().NotifyResume();
    r.g.h.Step();
    EXPECT_TRUE(r.overlayShown()) << "back in front, still paused";
    const float zPaused = r.z();
    r.g.h.RunFor(1.f);
    EXPECT_FLOAT_EQ(r.z(), zPaused);

    r.g.TapAt({540, 1600});
    EXPECT_FALSE(r.overlayShown());
    r.g.h.RunFor(1.f);
    EXPECT_GT(r.z(), zPaused + 1.f);
}

TEST(PauseTest, OnTheMenuEscapeOpensTheSettingsAndNothingPauses) {
    uitest::ShippedGame g;
    ASSERT_EQ(g.startError, "");
    ASSERT_TRUE(g.WaitForLevel());
    auto& input = g.h.engine().Service<engine::Input>();
    input.SetKey(engine::KeyCode::Escape, true);
    g.h.Step();
    input.SetKey(engine::KeyCode::Escape, false);
    g.h.Step();
    const SettingsMenu* menu = g.h.engine().FindObjectOfType<SettingsMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->toggleSettingsPanel);
    const PauseOverlay* pause = g.h.engine().FindObjectOfType<PauseOverlay>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->paused());
    // No frame is run after the notice, so the flag is read as the notice left it.
    g.h.engine().NotifyPause();
    EXPECT_FALSE(pause->paused()) << "no run, nothing to pause";
}

}  // namespace pause_test
