#pragma once
// ProgressReport: the lines a headless run prints as its levels end, for people
// ("Level 3 (chapter 1): won in 41.2 s, +37.5 $, 412 shots, 5 gates") or, with --json,
// one JSON object a line; then the summary. Every number goes through the game's one
// number format.
#include <string>
#include <vector>

#include "app/autoplay/LevelResult.h"

namespace app {

class ProgressReport {
public:
    static std::string Line(const LevelResult& r);
    static std::string Json(const LevelResult& r);
    static std::string SummaryLine(const std::vector<LevelResult>& all);
    static std::string SummaryJson(const std::vector<LevelResult>& all);

    static std::string Number(float value);  // one decimal, none when whole, a dot always
    static std::string Quoted(const std::string& text);  // a JSON string
};

}  // namespace app
