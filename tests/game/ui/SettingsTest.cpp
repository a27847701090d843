// The sound and vibration switches as stored and read back, the two audio sources, the
// settings drawer with its punches and the hidden debug-panel entrance, and the small
// sound player with its reversed switch.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/Haptics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/HapticManager.h"
#include "game/ui/PlaySound.h"
#include "game/ui/SettingsMenu.h"
#include "engine/input/Input.h"
#include "harness/GameHarness.h"

namespace {

using GameAssets::Scripts::UI::SettingsMenu;
using Sprites = std::vector<engine::Ref<engine::SceneObject>>;

// A main scene with the bus, the audio manager (Money, Shoot and Reload in its table),
// the haptic manager and the settings drawer with its two switches, on a save store
// holding the given switch values (none: a fresh install).
class MainScene {
public:
    explicit MainScene(std::optional<int> storedSound = std::nullopt, std::optional<int> storedHaptic = std::nullopt) {
        adminPanel.SetActive(false);
        if (storedSound) engine::Prefs::SetInt("Sound", *storedSound);
        if (storedHaptic) engine::Prefs::SetInt("Haptic", *storedHaptic);
        bus = &scene.CreateObject("Bus").AddComponent<EventManager>();
        bus->AddAllEventTypes();

        engine::SceneObject& audioObject = scene.CreateObject("Audio");
        audioObject.SetActive(false);
        audio = &audioObject.AddComponent<AudioManager>();
        audio->audioSource = &Source("Primary", audioObject);
        audio->audioSource2 = &Source("Second", audioObject);
        audio->sfx = {SFX{Audio::Money, &money}, SFX{Audio::Shoot, &shoot}, SFX{Audio::Reload, &reload}};
        audioObject.SetActive(true);
        haptics = &scene.CreateObject("Haptics").AddComponent<HapticManager>();
        menu = &MakeMenu();
    }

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

    static bool ShowsOn(const Sprites& sprites) {
        EXPECT_NE(sprites[0]->activeSelf(), sprites[1]->activeSelf()) << "exactly one picture shows";
        return sprites[0]->activeSelf();
    }
    engine::AudioSource& primary() { return *audio->audioSource; }
    engine::AudioSource& second() { return *audio->audioSource2; }
    engine::Haptics& vibrations() { return h.engine().Service<engine::Haptics>(); }
    void ClickAdmin(int times) {
        for (int i = 0; i < times; ++i) menu->adminPanelButton->Click();
    }

    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    engine::AudioClip money{"Money", 0.2f}, shoot{"Shoot", 0.1f}, reload{"Reload", 0.1f};
    EventManager* bus = nullptr;
    AudioManager* audio = nullptr;
    HapticManager* haptics = nullptr;
    engine::SceneObject& adminPanel = scene.CreateObject("AdminPanel");
    SettingsMenu* menu = nullptr;

private:
    engine::AudioSource& Source(const char* name, engine::SceneObject& parent) {
        auto& source = scene.CreateObject(name, &parent.transform()).AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        return source;
    }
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
const StoredSwitch kStored[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};

TEST(SettingsTest, SoundSwitchIsAppliedFromLevelLoadedAndEachToggleFlipsAndStoresIt) {
    for (const StoredSwitch& c : kStored) {
        SCOPED_TRACE(c.Name());
        MainScene s(c.stored);
        EXPECT_FALSE(s.primary().mute) << "nothing is muted before the level is loaded";
        EXPECT_EQ(s.menu->soundState, c.on);
        EXPECT_EQ(MainScene::ShowsOn(s.menu->soundSprites), c.on);

        s.bus->RaiseEvent(GameEventType::LevelLoaded);
        EXPECT_EQ(s.primary().mute, !c.on);

        s.menu->ToggleSound();
        EXPECT_EQ(engine::Prefs::GetInt("Sound", -7), c.on ? 0 : 1) << "an odd value toggles to on";
        EXPECT_EQ(s.primary().mute, c.on);
        EXPECT_EQ(s.menu->soundState, !c.on);
        EXPECT_EQ(MainScene::ShowsOn(s.menu->soundSprites), !c.on);
        EXPECT_FALSE(s.second().mute);
    }
}

TEST(SettingsTest, WithSoundOffShotsAndReloadsAreStillHeardOnTheSecondSource) {
    MainScene s(0);
    s.bus->RaiseEvent(GameEventType::LevelLoaded);
    s.audio->Play(Audio::Money);
    s.audio->PlayShoot(Audio::Shoot);
    s.audio->PlayShoot(Audio::Reload);
    s.audio->Play(Audio::GateHit);  // no clip in the table: skipped
    s.bus->RaiseEvent(GameEventType::GameWon);  // Success has no clip either

    ASSERT_EQ(s.primary().plays().size(), 1u);
    EXPECT_EQ(s.primary().plays()[0].clip, &s.money);
    EXPECT_TRUE(s.primary().plays()[0].muted);
    ASSERT_EQ(s.second().plays().size(), 2u);
    EXPECT_EQ(s.second().plays()[0].clip, &s.shoot);
    EXPECT_EQ(s.second().plays()[1].clip, &s.reload);
    for (const auto& play : s.second().plays()) EXPECT_FALSE(play.muted);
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
        EXPECT_EQ(s.vibrations().requests().size(), 1u) << "one of the two feedbacks was on";
    }

    // A switch written elsewhere counts from the next feedback on.
    MainScene s;
    engine::Prefs::SetInt("Haptic", 0);
    s.haptics->HapticFeedback(HapticType::Medium);
    EXPECT_TRUE(s.vibrations().requests().empty());
    EXPECT_FALSE(s.haptics->isHapticOn);
}

TEST(SettingsTest, EachVibrationPlaysItsPatternWithoutFallingBackToAPlainVibration) {
    MainScene s;
    struct Case {
        HapticType type;
        engine::HapticPattern pattern;
    };
    for (Case c : {Case{HapticType::Light, engine::HapticPattern::LightImpact},
                   Case{HapticType::Medium, engine::HapticPattern::MediumImpact},
                   Case{HapticType::Heavy, engine::HapticPattern::HeavyImpact},
                   Case{HapticType::Success, engine::HapticPattern::Success},
                   Case{HapticType::Failure, engine::HapticPattern::Failure},
                   Case{static_cast<HapticType>(9), engine::HapticPattern::LightImpact}}) {
        s.vibrations().ClearRequests();
        s.haptics->HapticFeedback(c.type);
        ASSERT_EQ(s.vibrations().requests().size(), 1u);
        EXPECT_EQ(s.vibrations().requests()[0].pattern, c.pattern) << static_cast<int>(c.type);
        EXPECT_FALSE(s.vibrations().requests()[0].vibrateFallback);
    }
}

TEST(SettingsTest, ASecondToggleFinishesThePunchOfTheFirst) {
    MainScene s;
    engine::Transform& button = *s.menu->soundSprites[0]->transform().parent();
    s.menu->ToggleSound();
    s.h.Step(3);
    EXPECT_NE(button.localScale(), engine::Vector3::one()) << "punching";
    s.menu->ToggleSound();
    EXPECT_EQ(button.localScale(), engine::Vector3::one()) << "the first punch was finished, back at size";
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
    EXPECT_FALSE(s.menu->toggleSettingsPanel);
    EXPECT_TRUE(root.activeSelf()) << "the content leaves with the drawer";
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
    s.ClickAdmin(7);
    s.h.engine().Destroy(s.menu->gameObject());
    s.h.Step();
    SettingsMenu& fresh = s.MakeMenu();
    fresh.OpenSettingsPanel();
    for (int i = 0; i < 3; ++i) fresh.adminPanelButton->Click();
    EXPECT_FALSE(s.adminPanel.activeSelf()) << "seven clicks on the old menu do not count";
}

TEST(SettingsTest, TheSoundPlayerReadsItsReversedSwitchWhenCreated) {
    struct Case {
        std::optional<int> stored;
        bool muted;
        int storedAfter;
    };
    for (Case c : {Case{std::nullopt, false, 0}, Case{0, false, 0}, Case{1, true, 1}, Case{5, true, 1}}) {
        harness::GameHarness h;
        if (c.stored) engine::Prefs::SetInt("sound-enabled", *c.stored);
        engine::AudioClip a("A", 0.1f), b("B", 0.1f);
        engine::SceneObject& o = h.CodeScene().CreateObject("Player");
        o.SetActive(false);
        auto& source = o.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        auto& player = o.AddComponent<CorvelFramework::Game::Sound::PlaySound>();
        player.source = &source;
        player.sounds = {&a, &b};
        o.SetActive(true);
        EXPECT_EQ(source.mute, c.muted);
        EXPECT_EQ(engine::Prefs::GetInt("sound-enabled", -7), c.storedAfter);

        player.PlaySoundAtIndex(1);
        player.PlaySoundAtIndex(2);  // past the end: nothing
        ASSERT_EQ(source.plays().size(), 1u);
        EXPECT_EQ(source.plays()[0].clip, &b);
    }
}

}  // namespace
