// Debug overlays: the hidden panel that turns the frames-per-second read-out on for good,
// the read-out's figures and placement, and screenshots beside the save.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Screenshots.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenLabels.h"
#include "engine/ui/UiText.h"
#include "game/tools/FPSDisplay.h"
#include "game/tools/ScreenshotsManager.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/UiTestSupport.h"
#include "support/TempFolder.h"

namespace {

using GameAssets::Scripts::UI::SettingsMenu;

// Three games run one after another on the same save folder, so the setting can reach the later
// ones only through what was saved.
TEST(DebugOverlaysTest, TenClicksThenTheButtonTurnTheReadOutOnNowAndAtEveryLaterStart) {
    support::TempFolder save;
    {
        // The scope ends this game before the next one opens the same folder.
        uitest::ShippedGame game(save.root());
        ASSERT_TRUE(game.WaitForLevel());
        // The read-out is found although it is switched off, and the pointer is kept to watch it
        // change.
        engine::SceneObject* readOut = game.Find("FPSContainer/FPS");
        ASSERT_NE(readOut, nullptr);
        EXPECT_FALSE(readOut->activeSelf()) << "off on a fresh install";

        auto* menu = game.Find("UIManager/MainMenu/Settings")->GetComponent<SettingsMenu>();
        menu->OpenSettingsPanel();
        // The clicks are sent to the button directly, while the panel's own button is tapped
        // through the screen below.
        for (int i = 0; i < SettingsMenu::ADMIN_PANEL_CLICKS; ++i) menu->adminPanelButton->Click();
        engine::SceneObject* admin = game.Find("AdminPanel");
        ASSERT_TRUE(admin->activeSelf());
        game.TapAt(game.ScreenPoint("AdminPanel/ActivateFPS"));
        EXPECT_TRUE(readOut->activeSelf()) << "at once";
        // This saved value is what carries the choice to later starts.
        EXPECT_EQ(engine::Prefs::GetInt("FPSCounter"), 1);

        // 40 frames at 60 per second are about 0.67 s, past the first half-second interval, and
        // 1000 / 60 gives the 16.67 ms.
        game.h.Step(40);
        EXPECT_EQ(readOut->GetComponent<engine::UiText>()->text(), "FPS: 60 (16.67 ms)");
    }
    // The second round shows that a start which reads the setting also leaves it in place.
    for (int start = 0; start < 2; ++start) {
        uitest::ShippedGame game(save.root());
        ASSERT_TRUE(game.WaitForLevel());
        EXPECT_TRUE(game.Find("FPSContainer/FPS")->activeSelf()) << "later start " << start;
    }
}

// A read-out in a scene of its own. With a text field it writes into that field; without one, text
// stays null and the read-out draws a screen label instead.
struct ReadOut {
    explicit ReadOut(bool withTextField) {
        engine::SceneObject& o = h.CodeScene().CreateObject("FPS");
        if (withTextField) text = &o.AddComponent<engine::UiText>();
        display = &o.AddComponent<FPSDisplay>();
        // The field is joined before any frame runs, so the first frame already finds it.
        if (text) display->textField = engine::Ref<engine::UiText>(text);
    }
    // The screen size is static and outlives the harness, so it is reset here to keep one case's
    // resolution out of the next.
    ~ReadOut() { engine::Screen::Reset(); }

    harness::GameHarness h;
    engine::UiText* text = nullptr;
    FPSDisplay* display = nullptr;
};

TEST(DebugOverlaysTest, TheReadOutShowsTheLastHalfSecondInRealTimeWhateverTheTimeScale) {
    for (float scale : {1.f, 0.25f}) {
        ReadOut r(true);
        engine::Time::SetTimeScale(scale);
        // 29 frames are about 0.48 s, just short of the half-second interval, so the starting text
        // must still show.
        r.h.Step(29);
        EXPECT_EQ(r.text->text(), "FPS: 0 (0 ms)") << "until the first interval, scale " << scale;
        // 32 frames are about 0.53 s of real time. At a scale of 0.25 only 0.13 s of scaled time
        // has passed, so a read-out that counted scaled time would still show zeros.
        r.h.Step(3);
        EXPECT_FLOAT_EQ(r.display->fps(), 60.f) << scale;
        EXPECT_FLOAT_EQ(r.display->frameMS(), 16.67f) << scale;
        EXPECT_EQ(r.text->text(), "FPS: 60 (16.67 ms)") << scale;
    }
}

TEST(DebugOverlaysTest, WithoutATextFieldTheReadOutIsDrawnAtItsCornerOfTheScreen) {
    struct Case {
        FPSDisplay::Alignment alignment;
        const char* name;
    };
    for (Case c : {Case{FPSDisplay::Alignment::Left, "left"}, Case{FPSDisplay::Alignment::Right, "right"}}) {
        ReadOut r(false);
        engine::Screen::SetResolution(720, 1280);
        r.display->alignment = c.alignment;
        r.h.Step(40);
        auto& labels = r.h.engine().Service<engine::ScreenLabels>();
        // After 40 frames there is still one label, so those of earlier frames do not pile up.
        ASSERT_EQ(labels.count(), 1) << c.name;
        const engine::ScreenLabel& label = *labels.begin();
        EXPECT_EQ(label.text, "FPS: 60 (16.67 ms)");
        EXPECT_EQ(label.style.fontSize, 16);
        EXPECT_TRUE(label.style.bold);
        EXPECT_EQ(label.style.textColor, engine::Color(0, 1, 0, 1));
        EXPECT_FLOAT_EQ(label.rect.y, 16.f);
        const float width = label.style.CalcWidth(label.text);
        // On the left the text starts at 16. On the right its start depends on its width, so the
        // end is checked instead: 720 - 16 = 704.
        if (c.alignment == FPSDisplay::Alignment::Left) EXPECT_FLOAT_EQ(label.rect.x, 16.f);
        else EXPECT_FLOAT_EQ(label.rect.x + width, 720.f - 16.f) << "right edge 16 pixels from the screen's";
        // The callback is empty, so what is counted comes from running the frames themselves, the
        // drawing of the label included.
        EXPECT_EQ(r.h.AllocationsOf([] {}, 60, 5), 0) << "drawn every frame, " << c.name;
    }
}

// Writes a small file where a window would write the PNG.
struct FakeCapture final : engine::ScreenshotBackend {
    // Returning true is what marks the request as written. An ofstream does not create folders, so
    // the file exists later only if its folder was made before this call.
    bool WritePng(const std::filesystem::path& file, std::string&) override {
        std::ofstream(file) << "png";
        return true;
    }
};

TEST(DebugOverlaysTest, ScreenshotsGoToTheFolderBesideTheSave) {
    {
        harness::GameHarness h;  // in-memory store: asked for, nothing written
        h.CodeScene().CreateObject("Shots").AddComponent<ScreenshotsManager>();
        // The three frames run here give the file its number, padded to six digits:
        // screenshot-000003.png.
        h.Step(3);
        EXPECT_TRUE(ScreenshotsManager::Instance()->TakeScreenshot());
        const auto& requests = h.engine().Service<engine::Screenshots>().requests();
        ASSERT_EQ(requests.size(), 1u);
        // With no save folder the path is relative. The request is still recorded, but stays
        // unwritten.
        EXPECT_EQ(requests[0].file, std::filesystem::path("screenshots") / "screenshot-000003.png");
        EXPECT_FALSE(requests[0].written);
    }
    support::TempFolder save;
    uitest::ShippedGame game(save.root());
    ASSERT_TRUE(game.WaitForLevel());
    auto& shots = game.h.engine().Service<engine::Screenshots>();
    // The capture has to be in place before the screenshot is taken, since the request is checked
    // straight after the call with no frame between.
    shots.Use(std::make_unique<FakeCapture>());
    ASSERT_TRUE(ScreenshotsManager::Instance()->TakeScreenshot());
    ASSERT_EQ(shots.requests().size(), 1u);
    EXPECT_TRUE(shots.requests()[0].written);
    // The same folder name as before, now placed under the save folder.
    EXPECT_EQ(shots.requests()[0].file.parent_path(), std::filesystem::path(save.root()) / "screenshots");
    EXPECT_TRUE(std::filesystem::exists(shots.requests()[0].file));

    // A way out of the folder, a subfolder, an empty name and a bare parent folder are each
    // refused, so a name can only be a plain file name.
    for (const char* name : {"../escape.png", "a/b.png", "", ".."}) EXPECT_FALSE(shots.Capture(name)) << name;
    // Refused names are not recorded as requests, so the count stays at the one real screenshot.
    EXPECT_EQ(shots.requests().size(), 1u);
}

}  // namespace
