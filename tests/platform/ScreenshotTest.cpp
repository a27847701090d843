// The shipped game drawn offscreen on the software renderer (SDL's offscreen driver: no
// display needed). The images are checked for what must be in them, not pixel for pixel.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "app/window/GameSession.h"
#include "app/window/Graphics.h"
#include "app/window/ScreenshotRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiText.h"
#include "platform/OffscreenGraphics.h"
#include "support/TempFolder.h"

namespace screenshot_test {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // An engine screen point (1080 x 1920, origin bottom-left) in the image.
    const std::uint8_t* AtScreen(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x * width / 1080.f), 0, width - 1);
        const int py = std::clamp(static_cast<int>((1920.f - y) * height / 1920.f), 0, height - 1);
        return &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
    }
    // Distinct colours in a screen rectangle.
    std::size_t Colours(const Rect& r) const {
        std::set<std::uint32_t> seen;
        for (float y = r.yMin(); y < r.yMax(); y += 2.f)
            for (float x = r.xMin(); x < r.xMax(); x += 2.f) {
                const std::uint8_t* p = AtScreen(x, y);
                seen.insert(p[0] | p[1] << 8 | p[2] << 16);
            }
        return seen.size();
    }
};

bool Near(const std::uint8_t* p, Color c, int tolerance = 12) {
    const int want[3] = {static_cast<int>(c.r * 255.f + 0.5f), static_cast<int>(c.g * 255.f + 0.5f),
                         static_cast<int>(c.b * 255.f + 0.5f)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - want[i]) > tolerance) return false;
    return true;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        const std::string why = support::OpenOffscreen(graphics, kWidth, kHeight);
        if (why.rfind("no OpenGL ES", 0) == 0) GTEST_SKIP() << why;
        ASSERT_EQ(why, "");  // the font is there, the offscreen image made
    }
    void TearDown() override { Screen::Reset(); }

    Image Draw(Engine& engine) {
        graphics.renderer->Render(engine, kWidth, kHeight);
        Image image{kWidth, kHeight, {}};
        EXPECT_TRUE(graphics.renderer->ReadPixels(kWidth, kHeight, image.rgba));
        return image;
    }

    // The shipped game from a fresh save, run for some frames.
    bool StartShippedGame(app::GameSession& session, int frames) {
        app::Options options;
        options.saveDir = save.root();
        if (session.Start(options, std::cerr).has_value()) return false;
        for (int i = 0; i < frames; ++i) session.engine().Tick(1.f / 60.f);
        return true;
    }

    app::Graphics graphics;
    support::TempFolder save{"chamber-shot"};
};

TEST_F(ScreenshotTest, TheShippedGameShowsItsSkyItsTrackAndItsTexts) {
    app::GameSession session;
    ASSERT_TRUE(StartShippedGame(session, 90));
    Engine& engine = session.engine();
    const Image image = Draw(engine);

    EXPECT_GT(image.Colours({0.f, 0.f, 1080.f, 1920.f}), 20u) << "the frame is (nearly) blank";
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The sky at the top is the camera's background, or the fog's colour far away.
    const std::uint8_t* sky = image.AtScreen(540.f, 1910.f);
    EXPECT_TRUE(Near(sky, camera->backgroundColor()) || (RenderSettings::fog() && Near(sky, RenderSettings::fogColor())))
        << "sky " << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);
    // The track's ground 20 units ahead on the centre line is drawn there, lit, not sky.
    const Vector3 ground = camera->WorldToScreenPoint({0.f, 0.f, camera->transform().position().z + 20.f});
    ASSERT_GT(ground.z, 0.f);
    const std::uint8_t* g = image.AtScreen(ground.x, ground.y);
    EXPECT_FALSE(Near(g, camera->backgroundColor(), 30)) << "no ground where the track is";
    // Every text on the screen has ink in its box.
    std::vector<UiText*> texts;
    engine.FindObjectsOfType<UiText>(texts);
    for (UiText* text : texts) {
        if (text->text().empty() || !text->rectTransform() || text->EffectiveColor().a < 0.5f) continue;
        EXPECT_GT(image.Colours(text->rectTransform()->worldRect()), 2u) << "blank text '" << text->text() << "'";
    }
    engine.NotifyQuit();
}

TEST_F(ScreenshotTest, TheMenuShowsTheSettingsGearWithItsHoleNotASquare) {
    app::GameSession session;
    ASSERT_TRUE(StartShippedGame(session, 20));
    Engine& engine = session.engine();
    const Image image = Draw(engine);

    std::vector<engine::Image*> images;
    engine.FindObjectsOfType<engine::Image>(images);
    const engine::Image* gear = nullptr;
    for (engine::Image* i : images)
        if (i->sprite() == "settings" && i->gameObject().activeInHierarchy()) gear = i;
    ASSERT_NE(gear, nullptr);
    const Rect r = gear->rectTransform()->worldRect();
    const float cx = r.center().x, cy = r.center().y, half = std::min(r.width, r.height) * 0.5f;
    auto differs = [](const std::uint8_t* a, const std::uint8_t* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
    };
    // The body between the hole and the teeth is inked; the hole and the corners show
    // what is behind, as they do for each other.
    const std::uint8_t* body = image.AtScreen(cx + half * 0.45f, cy);
    const std::uint8_t* hole = image.AtScreen(cx, cy);
    const std::uint8_t* corner = image.AtScreen(cx - half * 0.9f, cy - half * 0.9f);
    EXPECT_TRUE(differs(body, hole)) << "the gear's centre is filled";
    EXPECT_TRUE(differs(body, corner)) << "the gear fills its square";
    engine.NotifyQuit();
}

TEST_F(ScreenshotTest, InterfaceTextIsInkedInItsColourOverThePanel) {
    Engine engine;
    SceneObject& root = engine.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    SceneObject& panel = engine.CreateObject("Panel", &root.transform());
    RectTransform& rt = panel.AddComponent<RectTransform>();
    rt.SetSizeDelta({800.f, 240.f});
    UiText& text = panel.AddComponent<UiText>();
    text.SetText("LEVEL 1");
    text.SetFontSize(120.f);
    text.SetColor(Color::white());
    engine.Tick(1.f / 60.f);
    const Image image = Draw(engine);

    // No camera: the screen is cleared to black and the text is white on it.
    int ink = 0, black = 0;
    const Rect box = rt.worldRect();
    for (float y = box.yMin(); y < box.yMax(); y += 2.f)
        for (float x = box.xMin(); x < box.xMax(); x += 2.f) {
            const std::uint8_t* p = image.AtScreen(x, y);
            ink += p[0] > 200 && p[1] > 200 && p[2] > 200;
            black += p[0] < 20 && p[1] < 20 && p[2] < 20;
        }
    EXPECT_GT(ink, 200);
    EXPECT_GT(black, ink);
    EXPECT_EQ(image.Colours({0.f, 0.f, 1080.f, 400.f}), 1u) << "ink outside the text's box";
}

TEST_F(ScreenshotTest, TheScreenshotCommandWritesAPngOfTheAskedSizeAndTheRunsSound) {
    graphics.renderer.reset();  // the command opens its own, on a fresh context
    graphics.window.reset();
    app::Options options;
    options.saveDir = save.root();
    options.screenshotFile = save.Path("shot.png");
    options.frames = 30;
    options.width = 270;
    options.height = 480;
    options.soundOutFile = save.Path("shot.wav");
    std::ostringstream out, err;
    ASSERT_EQ(app::RunScreenshot(options, out, err), 0) << err.str();
    // Half a second of game is 24,000 stereo float frames at 48 kHz, after the header.
    EXPECT_EQ(std::filesystem::file_size(options.soundOutFile), 44u + 24000u * 2 * sizeof(float));
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(options.screenshotFile.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    bool opaque = true;
    for (int i = 0; i < w * h; ++i) opaque = opaque && pixels[i * 4 + 3] == 255;
    EXPECT_TRUE(opaque);
    stbi_image_free(pixels);
}

}  // namespace screenshot_test
