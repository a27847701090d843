// Tutorials: one-time hints per level, remembered in the store, and the panel that shows
// its hint at the start of a run in a level where one fired.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "game/framework/signalry/GameEvent.h"
#include "game/levels/LevelSystem.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/TutorialPanel.h"
#include "support/TempFolder.h"
#include "game/ui/UiTestSupport.h"

namespace {

using GameAssets::Scripts::UI::TutorialData;
using GameAssets::Scripts::UI::TutorialManager;
using GameAssets::Scripts::UI::TutorialPanel;

// A level position that a test sets by hand.
struct FixedLevel final : CorvelFramework::Game::LevelSystem::LevelSystem {
    int index = 0;
    // The manager gets its level through this call, so changing `index` between two Show calls is
    // enough to move the game to another level.
    int CurrentLevelIndex() const override { return index; }
};

// Shared by the whole file because the listeners are plain function pointers, which cannot capture
// a fixture. The Tutorials constructor and ShowAt both clear it, so no test sees names left by
// another.
std::vector<std::string> fired;

struct Tutorials {
    Tutorials() {
        fired.clear();
        manager.levelSystem = &level;
        // Levels 0 and 1 alternate in the list, so a correct result needs both the level filter
        // and the list order: level 0 must give entries one and three.
        Add(0, "steer", +[] { fired.push_back("steer"); });
        Add(1, "gates", +[] { fired.push_back("gates"); });
        Add(0, "shoot", +[] { fired.push_back("shoot"); });
        Add(1, "unwired", nullptr);
    }
    // The reference into the vector is used only until the next Add, which may move the elements.
    // A null `call` leaves the event without a listener.
    void Add(int at, const char* name, void (*call)()) {
        TutorialData& t = manager.tutorialData.emplace_back();
        t.level = at;
        t.tutorialName = name;
        if (call) t.onTutorialShowed.AddListener(call);
    }
    // Clears the record first, so the result holds just the names fired by this one Show.
    std::vector<std::string> ShowAt(int index) {
        fired.clear();
        level.index = index;
        manager.Show();
        return fired;
    }

    harness::GameHarness h;
    FixedLevel level;
    TutorialManager manager;
};

using Names = std::vector<std::string>;

TEST(TutorialTest, TheTutorialsOfTheCurrentLevelFireOnceEachInListOrder) {
    Tutorials t;
    EXPECT_EQ(t.ShowAt(0), (Names{"steer", "shoot"}));
    EXPECT_EQ(engine::Prefs::GetInt("tutorial_steer"), 1);
    EXPECT_EQ(t.ShowAt(0), Names{}) << "seen";
    EXPECT_EQ(t.ShowAt(1), Names{"gates"});
    // "unwired" leaves no name in the record, so its key in the store is the only sign that Show
    // handled it.
    EXPECT_EQ(engine::Prefs::GetInt("tutorial_unwired"), 1) << "marked seen with nothing wired";
    EXPECT_EQ(t.ShowAt(0), Names{}) << "the chapters wrapped back to the level";
    EXPECT_EQ(t.ShowAt(5), Names{}) << "beyond every tutorial";
}

TEST(TutorialTest, ResetTutorialsLetsEachFireAgainAtItsLevel) {
    Tutorials t;
    t.ShowAt(0);
    t.ShowAt(1);
    // A key that belongs to no tutorial shows that the reset removes the tutorials' own keys and
    // does not empty the store.
    engine::Prefs::SetInt("other", 1);
    t.manager.ResetTutorials();
    EXPECT_FALSE(engine::Prefs::HasKey("tutorial_steer"));
    EXPECT_TRUE(engine::Prefs::HasKey("other"));
    EXPECT_EQ(t.ShowAt(1), Names{"gates"});
    EXPECT_EQ(t.ShowAt(0), (Names{"steer", "shoot"}));
}

struct Panel {
    // The hint is not switched off here, so a test that finds it hidden afterwards knows the panel
    // did it on activation.
    Panel() {
        engine::SceneObject& o = h.CodeScene().CreateObject("TutorialPanel");
        o.SetActive(false);
        hint = &h.CodeScene().CreateObject("Hint", &o.transform());
        panel = &o.AddComponent<TutorialPanel>();
        panel->content = engine::Ref<engine::SceneObject>(hint);
        panel->onGameStart = &gameStart;
        panel->onFirstTutorialShowed = &tutorialShowed;
        o.SetActive(true);
    }

    // The events outlive the panel's scene, as the event assets do.
    Signalry::GameEvent gameStart, tutorialShowed;
    harness::GameHarness h;
    engine::SceneObject* hint = nullptr;
    TutorialPanel* panel = nullptr;
};

TEST(TutorialTest, ThePanelShowsItsHintForAMomentWhenTheRunStartsAfterATutorialFired) {
    Panel p;
    EXPECT_FALSE(p.hint->activeSelf()) << "hidden when made";
    // A fired tutorial only prepares the panel; the start of the run is what shows the hint.
    p.tutorialShowed.Raise();
    EXPECT_FALSE(p.hint->activeSelf());
    p.gameStart.Raise();
    EXPECT_TRUE(p.hint->activeSelf());
    // The two runs sit on either side of the limit: 0.1 s before the duration ends the hint is
    // still up, and 0.2 s later it is 0.1 s past it.
    p.h.RunFor(p.panel->skipTutorialDuration - 0.1f);
    EXPECT_TRUE(p.hint->activeSelf());
    p.h.RunFor(0.2f);
    EXPECT_FALSE(p.hint->activeSelf());
}

TEST(TutorialTest, ThePanelShowsNothingWhenTheRunStartsBeforeATutorialFired) {
    Panel p;
    // The same two events in the opposite order. A tutorial that fires after the start does not
    // bring the hint up late, neither at once nor in the next frame.
    p.gameStart.Raise();
    p.tutorialShowed.Raise();
    EXPECT_FALSE(p.hint->activeSelf());
    p.h.Step();
    EXPECT_FALSE(p.hint->activeSelf());

    // Gone with its scene, the panel no longer hears the events that outlive it.
    p.h.engine().Destroy(p.panel->gameObject());
    p.h.Step();
    EXPECT_EQ(p.gameStart.actionCount(), 0u);
    EXPECT_EQ(p.tutorialShowed.actionCount(), 0u);
}

// The shipped game: the first level's hint shows when the first run of a fresh install
// starts, and in no later run.
TEST(TutorialTest, TheShippedHintShowsAtTheFirstRunOfAFreshInstallOnly) {
    // The folder outlives both passes of the loop, so the second game starts from what the first
    // one saved.
    support::TempFolder save;
    for (bool fresh : {true, false}) {
        uitest::ShippedGame game(save.root());
        ASSERT_EQ(game.startError, "");
        ASSERT_TRUE(game.WaitForLevel());
        engine::SceneObject* hint = game.Find("TutorialPanel/Hint");
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->activeSelf()) << "before the run";
        game.TapAt({540, 600});
        // Makes sure the tap started a run. Otherwise the second pass could find the hint hidden
        // merely because nothing had begun.
        ASSERT_EQ(game.Raised(GameEventType::GameStart), 1);
        EXPECT_EQ(hint->activeSelf(), fresh) << (fresh ? "fresh install" : "second run");
        game.h.RunFor(1.1f);
        EXPECT_FALSE(hint->activeSelf());
    }
}

}  // namespace
