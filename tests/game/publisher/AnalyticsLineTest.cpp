// An analytics line is what the JSON writer makes of the call, byte for byte, whether it
// is written in place (plain texts) or through the writer (texts that need escaping).
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/publisher/AnalyticsRecord.h"

namespace analytics_line_test {
namespace {

struct Call {
    std::string_view kind;
    std::optional<int> level;
    std::optional<ProgressionStatus> status;
    std::optional<std::string_view> name;
};

std::string Written(const Call& c) {
    nlohmann::ordered_json line;
    line["kind"] = std::string(c.kind);
    line["level"] = c.level ? nlohmann::ordered_json(*c.level) : nlohmann::ordered_json(nullptr);
    line["status"] = c.status ? nlohmann::ordered_json(static_cast<int>(*c.status)) : nlohmann::ordered_json(nullptr);
    line["name"] = c.name ? nlohmann::ordered_json(std::string(*c.name)) : nlohmann::ordered_json(nullptr);
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TEST(AnalyticsLineTest, EveryLineIsWhatTheJsonWriterMakesOfTheCall) {
    const Call calls[] = {
        {"initialise", std::nullopt, std::nullopt, std::nullopt},
        {"levelStarted", 7, std::nullopt, std::nullopt},
        {"progression", std::nullopt, ProgressionStatus::Complete, "Level12"},
        {"levelFailed", -3, ProgressionStatus::Fail, ""},
        {"edge", INT_MIN, ProgressionStatus::Undefined, "~ with space"},
        {"quoted \"kind\"", 1, std::nullopt, "back\\slash"},
        {"tab\tand\nnewline", std::nullopt, std::nullopt, "\x01 control"},
        {"progression", 2, ProgressionStatus::Start, "caf\xc3\xa9"},  // UTF-8 passes as it is
        {"progression", 2, ProgressionStatus::Start, "bad \xff byte"},  // replaced, never thrown
    };
    for (const Call& c : calls)
        EXPECT_EQ(AnalyticsRecord::Line(c.kind, c.level, c.status, c.name), Written(c)) << c.kind;
}

}  // namespace
}  // namespace analytics_line_test
