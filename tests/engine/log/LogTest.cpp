/*
 * Routes the log into a vector through SetSink, then switches logging off and on to see what gets
 * through. An alert goes to standard error while the log is off and to the sink while it is on.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The switch drops everything but alerts, which reach standard error even when off.
TEST(LogTest, SwitchDropsMessagesButNotAlerts) {
    std::vector<std::string> lines;
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    engine::Log::Info("before");
    engine::Log::SetEnabled(false);
    engine::Log::Error("dropped");
    testing::internal::CaptureStderr();
    engine::Log::Alert("Level scene 'Level3' cannot start");
    const std::string err = testing::internal::GetCapturedStderr();
    engine::Log::SetEnabled(true);
    engine::Log::Alert("while on");
    // The sink captures a local vector by reference, so the previous one must be back before this
    // test returns.
    engine::Log::SetSink(std::move(previous));

    EXPECT_EQ(lines, (std::vector<std::string>{"before", "while on"}));
    EXPECT_EQ(err, "Level scene 'Level3' cannot start\n");
}

}  // namespace
