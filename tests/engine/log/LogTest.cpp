#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The switch drops everything but alerts; an alert is an error while the log is on.
TEST(LogTest, SwitchDropsMessagesButNotAlerts) {
    std::vector<std::string> lines;
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        lines.emplace_back(std::string(level == engine::LogLevel::Error ? "error: " : "") + std::string(text));
    });
    engine::Log::Info("before");
    engine::Log::SetEnabled(false);
    engine::Log::Error("dropped");
    engine::Log::SetEnabled(true);
    engine::Log::Alert("while on");
    engine::Log::SetSink(std::move(previous));

    EXPECT_EQ(lines, (std::vector<std::string>{"before", "error: while on"}));
}

// With the log off, an alert still reaches standard error, past any sink.
TEST(LogTest, AnAlertWhileOffReachesStandardError) {
    std::vector<std::string> lines;
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    engine::Log::SetEnabled(false);
    testing::internal::CaptureStderr();
    engine::Log::Alert("Level scene 'Level3' cannot start");
    const std::string err = testing::internal::GetCapturedStderr();
    engine::Log::SetEnabled(true);
    engine::Log::SetSink(std::move(previous));

    EXPECT_EQ(err, "Level scene 'Level3' cannot start\n");
    EXPECT_TRUE(lines.empty());
}

// What the player must read reaches the platform's place for it as standard error shows
// it, and nothing else does.
TEST(LogTest, PlayerSinkGetsAlwaysAndAlertLinesAsPrinted) {
    std::vector<std::string> shown;
    auto previousPlayer = engine::Log::SetPlayerSink([&](std::string_view text) { shown.emplace_back(text); });
    auto previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    testing::internal::CaptureStderr();
    engine::Log::Info("info");
    engine::Log::Warning("warning");
    engine::Log::Error("error");
    engine::Log::Always("Save 'x' could not be read; moved it aside.");
    engine::Log::Alert("while on");
    engine::Log::SetEnabled(false);
    engine::Log::Alert("while off");
    engine::Log::SetEnabled(true);
    testing::internal::GetCapturedStderr();
    engine::Log::SetSink(std::move(previous));
    engine::Log::SetPlayerSink(std::move(previousPlayer));

    EXPECT_EQ(shown, (std::vector<std::string>{"Save 'x' could not be read; moved it aside.", "error: while on",
                                               "while off"}));
}

}  // namespace
