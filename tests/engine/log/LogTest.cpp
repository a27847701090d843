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

}  // namespace
