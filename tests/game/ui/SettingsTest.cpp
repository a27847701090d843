// The sound and vibration switches as stored and read back, the settings drawer with its
// punches and the hidden debug-panel entrance.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/feedback/FeedbackScene.h"
#include "game/ui/SettingsMenu.h"

namespace {

using GameAssets::Scripts::UI::SettingsMenu;
using Sprites = std::vector<engine::Ref<engine::SceneObject>>;

// The sound and vibration services with the settings drawer and its two switches.
class MainScene : public FeedbackScene {
public:
    // An empty optional stands for a value that was never stored. The base and the member
    // initialisers have run before this body, so the scene and adminPanel exist when the menu is
    // wired to them.
    explicit MainScene(std::optional<int> storedSound = std::nullopt, std::optional<int> storedHaptic = std::nullopt)
        : FeedbackScene(storedSound, storedHaptic) {
        adminPanel.SetActive(false);
        menu = &MakeMenu();
    }

    // The object stays inactive while its fields are filled, so that whatever the menu does on
    // becoming active finds its root, pictures and button in place. It can be called again for a
    // second menu, which shares the same adminPanel.
    SettingsMenu& MakeMenu() {
        engine::SceneObject& menuObject = scene.CreateObject("Settings");
        menuObject.SetActive(false);
        auto& m = menuObject.AddComponent<SettingsMenu>();
        m.settingsRoot = &scene.CreateObject("Root", &menuObject.transform());
        m.soundSprites = Switch("SoundSwitch", *m.settingsRoot);
        m.hapticSprites = Switch("HapticSwitch", *m.settingsRoot);
        m.adminPanelButton = &scene.CreateObject("Admin", &m.settingsRoot->transform()).AddComponent<engine::Button>();
        m.adminPanel = &adminPanel;
        m.settingsRoot->SetActive(false);
        menuObject.transform().SetLocalPosition({0, SettingsMenu::CLOSED_Y, 0});
        menuObject.SetActive(true);
        return m;
    }

    // Relies on the order Switch returns: the on picture first, the off picture second.
    static bool ShowsOn(const Sprites& sprites) {
        EXPECT_NE(sprites[0]->activeSelf(), sprites[1]->activeSelf()) << "exactly one picture shows";
        return sprites[0]->activeSelf();
    }
    void ClickAdmin(int times) {
        for (int i = 0; i < times; ++i) menu->adminPanelButton->Click();
    }

    // Created apart from the menu's object, so it outlives a destroyed menu and can be handed to
    // the next one.
    engine::SceneObject& adminPanel = scene.CreateObject("AdminPanel");
    SettingsMenu* menu = nullptr;

private:
    // Both pictures hang under one button object, and it is that parent whose scale a toggle
    // punches.
    Sprites Switch(const char* name, engine::SceneObject& parent) {
        engine::SceneObject& button = scene.CreateObject(name, &parent.transform());
        return {&scene.CreateObject("On", &button.transform()), &scene.CreateObject("Off", &button.transform())};
    }
};

// A stored switch value and whether it reads as on: anything but 1 is off.
struct StoredSwitch {
    std::optional<int> stored;
    bool on;
    std::string Name() const { return stored ? "stored " + std::to_string(*stored) : "fresh install"; }
};
// A missing value is on while a stored 0 is off, so the two must not be treated alike. The values
// 2 and -1 check that only 1 is on, not just any non-zero number.
const StoredSwitch kStored[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};

TEST(SettingsTest, SoundSwitchIsAppliedFromLevelLoadedAndEachToggleFlipsAndStoresIt) {
    for (const StoredSwitch& c : kStored) {
        SCOPED_TRACE(c.Name());
        MainScene s(c.stored);
        EXPECT_FALSE(s.primary().mute) << "nothing is muted before the level is loaded";
        EXPECT_EQ(s.menu->soundState, c.on);
        EXPECT_EQ(MainScene::ShowsOn(s.menu->soundSprites), c.on);

        // The menu shows the stored state at once, but the audio source follows it only from this
        // event on.
        s.bus->RaiseEvent(GameEventType::LevelLoaded);
        EXPECT_EQ(s.primary().mute, !c.on);

        s.menu->ToggleSound();
        // The fallback of -7 is a value the switch never writes, so a missing key would fail here.
        // A stored 2 reads as off, and the toggle therefore writes 1.
        EXPECT_EQ(engine::Prefs::GetInt("Sound", -7), c.on ? 0 : 1) << "an odd value toggles to on";
        EXPECT_EQ(s.primary().mute, c.on);
        EXPECT_EQ(s.menu->soundState, !c.on);
        EXPECT_EQ(MainScene::ShowsOn(s.menu->soundSprites), !c.on);
        // The sound switch mutes the primary source and leaves the second one alone.
        EXPECT_FALSE(s.second().mute);
    }
}

TEST(SettingsTest, HapticSwitchIsReadAtEveryFeedbackAndEachToggleFlipsAndStoresIt) {
    for (const StoredSwitch& c : kStored) {
        SCOPED_TRACE(c.Name());
        MainScene s(std::nullopt, c.stored);
        EXPECT_EQ(s.haptics->isHapticOn, c.on);
        EXPECT_EQ(MainScene::ShowsOn(s.menu->hapticSprites), c.on);
        s.haptics->HapticFeedback(HapticType::Light);
        EXPECT_EQ(s.vibrations().requests().size(), c.on ? 1u : 0u);

        s.menu->ToggleHaptic();
        EXPECT_EQ(engine::Prefs::GetInt("Haptic", -7), c.on ? 0 : 1);
        EXPECT_EQ(MainScene::ShowsOn(s.menu->hapticSprites), !c.on);
        s.haptics->HapticFeedback(HapticType::Light);
        // The list keeps growing over both calls: a switch that began on gives 1 + 0 requests, one
        // that began off gives 0 + 1.
        EXPECT_EQ(s.vibrations().requests().size(), 1u) << "one of the two feedbacks was on";
    }

    // A switch written elsewhere counts from the next feedback on.
    MainScene s;
    engine::Prefs::SetInt("Haptic", 0);
    s.haptics->HapticFeedback(HapticType::Medium);
    EXPECT_TRUE(s.vibrations().requests().empty());
    // The flag is refreshed by the feedback call itself, which reads the stored value again.
    EXPECT_FALSE(s.haptics->isHapticOn);
}

TEST(SettingsTest, ASecondToggleFinishesThePunchOfTheFirst) {
    MainScene s;
    // The on picture's parent is the switch's button, the object that is scaled.
    engine::Transform& button = *s.menu->soundSprites[0]->transform().parent();
    s.menu->ToggleSound();
    s.h.Step(3);
    EXPECT_NE(button.localScale(), engine::Vector3::one()) << "punching";
    s.menu->ToggleSound();
    // No frame runs between the toggle and this check, so the old punch must end inside the call.
    // A new punch started from a half-scaled button could leave it at the wrong size.
    EXPECT_EQ(button.localScale(), engine::Vector3::one()) << "the first punch was finished, back at size";
    // A fresh install starts on, so two toggles store 0 and then 1.
    EXPECT_EQ(engine::Prefs::GetInt("Sound", -7), 1);
    s.h.RunFor(0.3f);
    EXPECT_EQ(button.localScale(), engine::Vector3::one());
}

TEST(SettingsTest, TheDrawerSlidesOpenAndASecondPressClosesIt) {
    MainScene s;
    engine::SceneObject& root = *s.menu->settingsRoot;
    s.menu->OpenSettingsPanel();
    EXPECT_TRUE(root.activeSelf());
    s.h.RunFor(SettingsMenu::SLIDE_TIME);
    EXPECT_FLOAT_EQ(s.menu->transform().localPosition().y, SettingsMenu::OPEN_Y);

    s.menu->OpenSettingsPanel();
    // The flag flips at the press, while the content is switched off only once the slide is over.
    EXPECT_FALSE(s.menu->toggleSettingsPanel);
    EXPECT_TRUE(root.activeSelf()) << "the content leaves with the drawer";
    // The extra 0.05 s leaves a few frames for the content to be switched off after the slide.
    s.h.RunFor(SettingsMenu::SLIDE_TIME + 0.05f);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_FLOAT_EQ(s.menu->transform().localPosition().y, SettingsMenu::CLOSED_Y);
}

TEST(SettingsTest, EscapeOpensAndClosesTheDrawerAsItsButtonDoes) {
    MainScene s;
    auto& input = s.h.engine().Service<engine::Input>();
    input.SetKey(engine::KeyCode::Escape, true);
    s.h.Step();
    EXPECT_TRUE(s.menu->toggleSettingsPanel);
    s.h.Step();  // held: one press, one toggle
    EXPECT_TRUE(s.menu->toggleSettingsPanel);
    input.SetKey(engine::KeyCode::Escape, false);
    // The menu needs a frame with the key up, or the next key down would still count as the held
    // press.
    s.h.Step();
    input.SetKey(engine::KeyCode::Escape, true);
    s.h.Step();
    EXPECT_FALSE(s.menu->toggleSettingsPanel);
}

TEST(SettingsTest, TenClicksOnTheUnmarkedButtonOpenTheDebugPanelForAsLongAsTheMenuLives) {
    MainScene s;
    s.menu->OpenSettingsPanel();
    s.ClickAdmin(9);
    EXPECT_FALSE(s.adminPanel.activeSelf()) << "the ninth click";
    s.ClickAdmin(1);
    EXPECT_TRUE(s.adminPanel.activeSelf()) << "the tenth click";

    // Hidden by hand, so that the next opening can be seen. The count goes on from ten: 5 clicks,
    // a closed and reopened drawer, then 4 make nineteen.
    s.adminPanel.SetActive(false);
    s.ClickAdmin(5);
    s.menu->CloseSettingsPanel();
    s.h.RunFor(0.3f);
    s.menu->OpenSettingsPanel();
    s.ClickAdmin(4);
    EXPECT_FALSE(s.adminPanel.activeSelf()) << "the nineteenth click";
    s.ClickAdmin(1);
    EXPECT_TRUE(s.adminPanel.activeSelf()) << "the twentieth click: the count survived the closed drawer";

    // A new menu counts from nothing; the old one no longer listens.
    s.adminPanel.SetActive(false);
    // This brings the old menu to 27 clicks. If the count were carried over, the three clicks on
    // the new menu would make 30 and open the panel; on its own the new menu has only three.
    s.ClickAdmin(7);
    s.h.engine().Destroy(s.menu->gameObject());
    s.h.Step();
    SettingsMenu& fresh = s.MakeMenu();
    fresh.OpenSettingsPanel();
    for (int i = 0; i < 3; ++i) fresh.adminPanelButton->Click();
    EXPECT_FALSE(s.adminPanel.activeSelf()) << "seven clicks on the old menu do not count";
}

}  // namespace
