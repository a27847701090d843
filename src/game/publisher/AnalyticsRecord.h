#pragma once
// AnalyticsRecord: the local stand-in for the publisher SDKs. Every call the game makes
// on them becomes one JSON line in the developer record "analytics.jsonl" (next to the
// save file on the desktop):
//   {"kind": "levelStarted", "level": 3, "status": null, "name": null}
//   {"kind": "progression", "level": null, "status": 1, "name": "Level3"}
// Every key is always present; what a call does not pass is null. Fire and forget: a
// line that cannot be written is dropped (the record service reports it once).
#include <optional>
#include <string>
#include <string_view>

// The analytics SDK's progression statuses, by their numbers.
enum class ProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

class AnalyticsRecord {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";

    AnalyticsRecord() = delete;

    static void Append(std::string_view kind, std::optional<int> level = std::nullopt,
                       std::optional<ProgressionStatus> status = std::nullopt,
                       std::optional<std::string_view> name = std::nullopt);
    // The line Append writes, without the newline.
    static std::string Line(std::string_view kind, std::optional<int> level,
                            std::optional<ProgressionStatus> status, std::optional<std::string_view> name);
};
