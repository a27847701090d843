// The panels through the shipped game's loop: what shows before, during and after a
// run, which touches start it, the success delay, the level text and the run timer.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Prefs.h"
#include "engine/ui/UiText.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/LevelTimer.h"
#include "game/ui/UiTestSupport.h"

namespace {

using GameAssets::Scripts::Level::LevelManager;
using GameAssets::Scripts::UI::LevelTimer;
using uitest::ShippedGame;

// Runs the shipped game on simulated touches and time and reads the result from UI objects found
// by path. Taps go to a named button or to this point, which lies clear of the buttons; wins,
// losses and the end of a run are triggered directly on the managers. Showing() gives one digit
// per panel, in the order main menu, in-game, success, fail, with 1 for visible. Raised() counts
// an event since the game started, so expected counts add up across level loads.
constexpr engine::Vector2 EMPTY_SCREEN{540, 700};

// A missing object or text component yields a string naming the path, so the failed comparison
// itself tells which lookup went wrong.
std::string TextOf(ShippedGame& g, const std::string& path) {
    engine::SceneObject* o = g.Find(path);
    auto* text = o ? o->GetComponent<engine::UiText>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
}

TEST(PanelsTest, ALevelFromMenuToSuccessAndOnToTheNext) {
    ShippedGame g;
    ASSERT_EQ(g.startError, "");
    ASSERT_TRUE(g.WaitForLevel());
    g.h.Step(2);
    EXPECT_EQ(g.Showing(), "1100") << "main menu and in-game panel before the run";
    EXPECT_EQ(TextOf(g, "UIManager/InGame/LevelText"), "Level 1");
    EXPECT_FALSE(g.Find("UIManager/MainMenu/UpgradePanel")->activeSelf()) << "no shop on the first level";

    // A touch on a button is the button's, not the run's.
    g.TapAt(g.ScreenPoint("UIManager/MainMenu/SettingsButton"));
    EXPECT_EQ(g.Raised(GameEventType::GameStart), 0);
    EXPECT_TRUE(g.Find("UIManager/MainMenu/Settings/Root")->activeSelf()) << "the button opened the drawer";
    g.h.RunFor(0.3f);
    g.TapAt(g.ScreenPoint("UIManager/MainMenu/Settings/Root/CloseButton"));
    g.h.RunFor(0.3f);
    EXPECT_FALSE(g.Find("UIManager/MainMenu/Settings/Root")->activeSelf());
    EXPECT_EQ(g.Raised(GameEventType::GameStart), 0);

    g.TapAt(EMPTY_SCREEN);
    EXPECT_EQ(g.Raised(GameEventType::GameStart), 1);
    EXPECT_EQ(g.Showing(), "0100") << "the in-game panel alone during the run";
    g.TapAt(EMPTY_SCREEN);
    EXPECT_EQ(g.Raised(GameEventType::GameStart), 1) << "the run starts once";

    GameManager::Instance()->WinGame();
    // The two waits bracket the one-second delay: still hidden at 0.95 s, visible at 1.05 s.
    g.h.RunFor(0.95f);
    EXPECT_EQ(g.Showing(), "0100") << "the success panel waits a second";
    g.h.RunFor(0.1f);
    EXPECT_EQ(g.Showing(), "0010");

    g.TapAt(g.ScreenPoint("UIManager/Success/ContinueButton"));
    // The one load counted here is the first level's; the tap has not added a second yet.
    EXPECT_EQ(g.Raised(GameEventType::LevelLoaded), 1) << "the fade plays before the next level loads";
    ASSERT_TRUE(g.WaitForLevel(2));
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 2);
    g.h.Step(2);
    EXPECT_EQ(g.Showing(), "1100") << "a fresh main scene starts the loop again";
    EXPECT_EQ(TextOf(g, "UIManager/InGame/LevelText"), "Level 2");
    engine::SceneObject* shop = g.Find("UIManager/MainMenu/UpgradePanel");
    ASSERT_TRUE(shop->activeSelf()) << "the shop shows from level 2 on";
    // Read only two frames after the load, while the slide is under way. The loose bound leaves
    // the easing free; the exact resting place is checked half a second later.
    EXPECT_LT(shop->transform().localPosition().y, -100.f) << "sliding up from -1000";
    g.h.RunFor(0.5f);
    EXPECT_FLOAT_EQ(shop->transform().localPosition().y, 0.f);
    // Without its first letter the word matches both "Error" and "error".
    EXPECT_FALSE(g.h.Logged("rror")) << g.h.log().front().text;
}

TEST(PanelsTest, AReloadWithinTheSuccessDelayNeverShowsTheSuccessPanel) {
    ShippedGame g;
    ASSERT_TRUE(g.WaitForLevel());
    g.TapAt(EMPTY_SCREEN);
    GameManager::Instance()->WinGame();
    g.h.RunFor(0.5f);
    LevelManager::Instance()->RestartLevel();
    // At 60 frames a second this is two seconds, well past the half second left of the delay when
    // the level was restarted. Index 2 is the success panel's digit.
    for (int frame = 0; frame < 120; ++frame) {
        g.h.Step();
        ASSERT_EQ(g.Showing()[2], '0') << "frame " << frame;
    }
    // The first load and the restart; this shows the reload really happened while the frames were
    // watched.
    EXPECT_EQ(g.Raised(GameEventType::LevelLoaded), 2);
}

TEST(PanelsTest, ALossShowsTheFailPanelAtOnceAndItsRestartPlaysTheLevelAgain) {
    ShippedGame g;
    ASSERT_TRUE(g.WaitForLevel());
    g.TapAt(EMPTY_SCREEN);
    GameManager::Instance()->LoseGame();
    // No time passes between the loss and this check, so the fail panel cannot have a delay like
    // the success panel's.
    EXPECT_EQ(g.Showing(), "0001");
    g.TapAt(g.ScreenPoint("UIManager/Fail/RestartButton"));
    // The argument counts loads, not levels: the second load brings level 1 back.
    ASSERT_TRUE(g.WaitForLevel(2));
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), 1);
}

TEST(PanelsTest, TheTimerShowsTheRunsMinutesAndSecondsUntilTheRunEnds) {
    // Far past the last chapter: the number shown keeps counting.
    ShippedGame g({}, {{"virtualLevel", 11}});
    ASSERT_TRUE(g.WaitForLevel());
    g.h.Step();
    // The label is the stored number plus one, so 11 reads as 12.
    EXPECT_EQ(TextOf(g, "UIManager/InGame/LevelText"), "Level 12");

    g.TapAt(EMPTY_SCREEN);
    // Held at the start line, so the run outlasts a minute without reaching the finish.
    g.h.engine().FindObjectOfType<PlayerMovement>()->moveEnable = false;
    g.h.RunFor(65.f);
    EXPECT_EQ(TextOf(g, "UIManager/InGame/Timer"), "01:05");
    // Raised without a win or a loss, so the event alone has to stop the timer. If it kept
    // running, the two seconds below would bring it to 01:07.
    EventManager::Instance()->RaiseEvent(GameEventType::GameEnd);
    g.h.RunFor(2.f);
    EXPECT_EQ(TextOf(g, "UIManager/InGame/Timer"), "01:05") << "stopped at the end of the run";
}

TEST(PanelsTest, ARunningLevelWithItsTimerTickingAllocatesNothing) {
    ShippedGame g;
    ASSERT_TRUE(g.WaitForLevel());
    g.TapAt(EMPTY_SCREEN);
    // Warm: every loader bullet has fired, and its shots and shells have come back.
    g.h.RunFor(10.f);
    // 30 frames to warm up and 150 measured, with nothing to do per frame because the game plays
    // itself. The 2.5 measured seconds include changes of the timer's text, so rewriting it must
    // not allocate either. Together with the 10 s before, the 180 frames make the 13 s expected
    // below.
    EXPECT_EQ(g.h.AllocationsOf([] {}, 150, 30), 0);
    EXPECT_EQ(TextOf(g, "UIManager/InGame/Timer"), "00:13") << "ticking all along";
}

TEST(PanelsTest, TimeTextIsMinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes wrap at the hour and hours are dropped: 3600 s gives 00:00, and 3725 s, which is 1 h
    // 2 min 5 s, gives 02:05.
    for (Case c : {Case{0, "00:00"}, Case{9, "00:09"}, Case{65, "01:05"}, Case{600, "10:00"}, Case{3599, "59:59"},
                   Case{3600, "00:00"}, Case{3725, "02:05"}}) {
        std::string text;
        LevelTimer::FormatTime(c.seconds, text);
        EXPECT_EQ(text, c.text) << c.seconds << " s";
    }
}

}  // namespace
