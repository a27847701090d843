// --screen-json on a scripted run of level 1 (a tap starts it; at frame 300 it is under
// way), on the shapes of real screens: the JSON's shape, the screen and safe area as
// given, the top strip's box and the texts where the image has them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "app/window/ScreenshotRunner.h"
#include "engine/ui/Screen.h"
#include "platform/OffscreenGraphics.h"
#include "platform/ScreenDumpRun.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

struct Shape {
    const char* what;
    int width, height;
    std::optional<std::array<int, 4>> safeArea;  // from the bottom-left, as the command line takes it
    std::array<double, 4> safeAreaFromTop;       // what the dump says
};

// Distinct colours of the image inside a box (pixels from the top-left).
std::size_t Colours(const unsigned char* rgba, int width, int height, const Json& rect) {
    std::set<std::uint32_t> seen;
    const int x0 = std::max(0, static_cast<int>(rect[0].get<double>()));
    const int y0 = std::max(0, static_cast<int>(rect[1].get<double>()));
    const int x1 = std::min(width, static_cast<int>(rect[0].get<double>() + rect[2].get<double>()));
    const int y1 = std::min(height, static_cast<int>(rect[1].get<double>() + rect[3].get<double>()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
            seen.insert(p[0] | p[1] << 8 | p[2] << 16);
        }
    return seen.size();
}

bool Inside(const Json& inner, const Json& outer) {
    const double slack = 0.5;  // the dump's tenths
    return inner[0].get<double>() >= outer[0].get<double>() - slack &&
           inner[1].get<double>() >= outer[1].get<double>() - slack &&
           inner[0].get<double>() + inner[2].get<double>() <= outer[0].get<double>() + outer[2].get<double>() + slack &&
           inner[1].get<double>() + inner[3].get<double>() <= outer[1].get<double>() + outer[3].get<double>() + slack;
}

TEST(ScreenJsonTest, TheDumpSaysWhatTheFrameShowsOnEveryShape) {
    {
        app::Graphics probe;
        const std::string why = support::OpenOffscreen(probe, 64, 64);
        if (!why.empty()) GTEST_SKIP() << why;
    }
    const Shape shapes[] = {
        {"a tall phone with a notch and a home bar", 1080, 2340, std::array<int, 4>{0, 100, 1080, 2110},
         {0, 130, 1080, 2110}},
        {"a 9:16 phone", 1080, 1920, std::nullopt, {0, 0, 1080, 1920}},
        {"a 3:4 tablet", 1536, 2048, std::nullopt, {0, 0, 1536, 2048}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        support::TempFolder folder("chamber-screen-json");
        const support::ScreenDumpRun run = support::RunScreenDump(folder, "30 down 0 540 600\n34 up 0\n", 300,
                                                                  shape.width, shape.height, shape.safeArea);
        const app::Options& options = run.options;
        const Json& dump = run.dump;
        ASSERT_TRUE(dump.is_object());

        // The shape: these keys, in this order, each of its kind.
        std::vector<std::string> keys;
        for (auto it = dump.begin(); it != dump.end(); ++it) keys.push_back(it.key());
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<std::string>{"character", "hud", "safeArea", "savedBalance", "screen", "texts", "trackEdges"}));
        EXPECT_EQ(dump["screen"], Json::array({shape.width, shape.height}));
        EXPECT_EQ(dump["safeArea"], Json(shape.safeAreaFromTop));
        ASSERT_TRUE(dump["hud"].is_array() && dump["hud"].size() == 4) << dump["hud"];
        ASSERT_TRUE(dump["trackEdges"].is_array() && dump["trackEdges"].size() == 2) << dump["trackEdges"];
        ASSERT_TRUE(dump["texts"].is_array());
        for (const Json& t : dump["texts"]) {
            ASSERT_TRUE(t["text"].is_string() && t["rect"].is_array() && t["rect"].size() == 4 &&
                        t["alpha"].is_number())
                << t;
            EXPECT_TRUE(t["space"] == "world" || t["space"] == "screen") << t;
            EXPECT_TRUE(t["alpha"].get<double>() > 0.0 && t["alpha"].get<double>() <= 1.0) << t;
        }

        // The top strip lies in the safe area's top quarter, clear of the notch.
        const Json& safe = dump["safeArea"];
        const Json& hud = dump["hud"];
        EXPECT_TRUE(Inside(hud, safe)) << hud;
        EXPECT_LT(hud[1].get<double>(), safe[1].get<double>() + safe[3].get<double>() * 0.25) << hud;

        // The track runs down the middle and its whole width is on the screen at the
        // character's depth, on every shape.
        const double left = dump["trackEdges"][0], right = dump["trackEdges"][1];
        EXPECT_GE(left, 0.0) << shape.what;
        EXPECT_LE(right, static_cast<double>(shape.width)) << shape.what;
        EXPECT_LT(left, right) << shape.what;
        EXPECT_NEAR((left + right) * 0.5, shape.width * 0.5, shape.width * 0.05);

        // "Level 1" is on the screen, in the strip, where the image has ink; so does every
        // text fully on the image, but for the far labels of the world (a few pixels high,
        // behind what stands in front of them).
        int w = 0, h = 0, n = 0;
        unsigned char* rgba = stbi_load(options.screenshotFile.c_str(), &w, &h, &n, 4);
        ASSERT_NE(rgba, nullptr);
        const Json image = Json::array({0, 0, w, h});
        bool level = false;
        for (const Json& t : dump["texts"]) {
            if (t["text"] == "Level 1" && t["space"] == "screen") {
                level = true;
                EXPECT_TRUE(Inside(t["rect"], hud)) << t;
            }
            const bool near = t["space"] == "screen" || t["rect"][3].get<double>() >= 30.0;
            if (near && Inside(t["rect"], image) && t["alpha"].get<double>() >= 0.5) {
                EXPECT_GT(Colours(rgba, w, h, t["rect"]), 2u) << "no ink for " << t;
            }
        }
        EXPECT_TRUE(level) << dump["texts"];
        stbi_image_free(rgba);
    }
}

}  // namespace
