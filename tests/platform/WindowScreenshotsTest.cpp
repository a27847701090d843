// Screen captures from the window's renderer, offscreen (SDL's offscreen driver on the
// software renderer): taken from the frame drawn after the request, written as PNG in
// the background.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/window/GameSession.h"
#include "app/window/Graphics.h"
#include "app/window/WindowScreenshots.h"
#include "engine/log/Log.h"
#include "engine/services/Screenshots.h"
#include "engine/ui/Screen.h"
#include "platform/OffscreenGraphics.h"
#include "support/TempFolder.h"

namespace window_screenshots_test {

constexpr int kWidth = 270, kHeight = 480;

class WindowScreenshotsTest : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running, so the tests can use graphics.renderer
    // without checking it. TearDown still runs after a skip.
    void SetUp() override {
        const std::string why = support::OpenOffscreen(graphics, kWidth, kHeight);
        if (!why.empty()) GTEST_SKIP() << why;
    }
    void TearDown() override { engine::Screen::Reset(); }

    app::Graphics graphics;
    support::TempFolder folder{"chamber-capture"};
};

TEST_F(WindowScreenshotsTest, TheShippedGamesCaptureIsTheDrawnFrameBesideTheSave) {
    app::Options options;
    options.saveDir = folder.Path("save");
    app::GameSession session;
    ASSERT_FALSE(session.Start(options, std::cerr).has_value());
    engine::Engine& engine = session.engine();
    auto capture = std::make_unique<app::WindowScreenshots>(*graphics.renderer);
    // Taken before the move below: the service receives the object, and the test still calls
    // TakePending and WaitForWrites on it.
    app::WindowScreenshots& screenshots = *capture;
    engine::Screenshots& service = engine.Service<engine::Screenshots>();
    service.Use(std::move(capture));
    for (int i = 0; i < 30; ++i) engine.Tick(1.f / 60.f);

    ASSERT_TRUE(service.Capture("menu.png"));
    const std::filesystem::path file = service.Folder() / "menu.png";
    EXPECT_EQ(file.parent_path().parent_path(), std::filesystem::path(options.saveDir));
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is read before the frame is drawn";
    std::string why;
    // The first request is still pending because no frame has been taken, so a second one for the
    // same path is refused.
    EXPECT_FALSE(screenshots.WritePng(file, why)) << "the same file twice in one frame";

    // Render has to come before TakePending, which captures what was drawn. ReadPixels then reads
    // with no Render in between, so the two pictures can be compared byte for byte.
    graphics.renderer->Render(engine, kWidth, kHeight);
    screenshots.TakePending(kWidth, kHeight);
    std::vector<std::uint8_t> drawn;
    ASSERT_TRUE(graphics.renderer->ReadPixels(kWidth, kHeight, drawn));
    // The result counts failed writes. Waiting also makes sure the background write is over before
    // the file is opened.
    EXPECT_EQ(screenshots.WaitForWrites(), 0);

    int w = 0, h = 0, channels = 0;
    // Asking for 4 makes stb return RGBA whatever the file holds, while channels still reports the
    // file's own count, so the check below shows that alpha was stored.
    stbi_uc* png = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr) << file;
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(channels, 4);
    const std::vector<std::uint8_t> written(png, png + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(png);
    EXPECT_TRUE(written == drawn) << "the picture is the frame drawn, rows from the top";
    bool opaque = true;
    for (std::size_t i = 3; i < written.size(); i += 4) opaque = opaque && written[i] == 255;
    EXPECT_TRUE(opaque);
    // Nothing asked: nothing read or written.
    screenshots.TakePending(kWidth, kHeight);
    EXPECT_EQ(screenshots.WaitForWrites(), 0);
    // One entry means that neither the refused duplicate nor the empty TakePending left another
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    engine.NotifyQuit();
}

TEST_F(WindowScreenshotsTest, AFailedWriteIsLoggedOnTheMainThreadAndCounted) {
    engine::Engine engine;
    engine.Tick(1.f / 60.f);
    std::vector<std::string> warnings;
    const bool wasEnabled = engine::Log::IsEnabled();  // the shipped game's settings may have switched it off
    engine::Log::SetEnabled(true);
    // The sink appends without a lock, so it relies on warnings arriving on this thread. It refers
    // to a local vector, so the old sink goes back before the test ends.
    auto old = engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
    });
    {
        app::WindowScreenshots screenshots(*graphics.renderer);
        std::string why;
        // The missing folder does not make WritePng refuse the request; it shows up only as a
        // failed write, counted by WaitForWrites below.
        ASSERT_TRUE(screenshots.WritePng(folder.Path("no/such/folder/a.png"), why));
        ASSERT_TRUE(screenshots.WritePng(folder.Path("b.png"), why));
        graphics.renderer->Render(engine, kWidth, kHeight);
        screenshots.TakePending(kWidth, kHeight);
        EXPECT_EQ(screenshots.WaitForWrites(), 1);
        EXPECT_TRUE(std::filesystem::exists(folder.Path("b.png")));
        // Taken and going out of scope at once: the picture is still written.
        ASSERT_TRUE(screenshots.WritePng(folder.Path("c.png"), why));
        // No new Render is needed: the frame drawn above is taken again.
        screenshots.TakePending(kWidth, kHeight);
    }
    engine::Log::SetSink(old);
    engine::Log::SetEnabled(wasEnabled);
    EXPECT_TRUE(std::filesystem::exists(folder.Path("c.png")));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("a.png"), std::string::npos);
}

}  // namespace window_screenshots_test
