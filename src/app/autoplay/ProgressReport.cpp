/*
 * Each level result becomes either a sentence or a JSON object, built by plain concatenation, and
 * the two summaries share their totals through Sum. The strings carry no line end of their own.
 * Fractional values pass through Number and free text through Quoted, which keeps the JSON forms
 * valid.
 */
#include "app/autoplay/ProgressReport.h"

#include <cmath>

#include "app/JsonText.h"
#include "game/services/Utils.h"

namespace app {
namespace {

// One takes the singular, anything else the plural: "0 shots", "1 shot", "2 shots".
std::string Counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A negative number brings its own minus, so just the plus is added: 37.5 gives "+37.5", 0 gives
// "+0".
std::string Signed(float money) { return (money >= 0 ? "+" : "") + ProgressReport::Number(money); }

struct Totals {
    int won = 0;
    float seconds = 0;
    float money = 0;
};

// An empty list gives zeros, so a summary can be written before any level has ended.
Totals Sum(const std::vector<LevelResult>& all) {
    Totals t;
    for (const LevelResult& r : all) {
        t.won += r.won ? 1 : 0;
        t.seconds += r.seconds;
        t.money += r.money;
    }
    return t;
}

}  // namespace

// The JSON lines depend on the dot, as a decimal comma would break the value in two.
std::string ProgressReport::Number(float value) { return Utils::LimitedFloatWithDot(value, 1, true); }

std::string ProgressReport::Quoted(const std::string& text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

std::string ProgressReport::Line(const LevelResult& r) {
    std::string line = "Level " + std::to_string(r.level) + " (chapter " + std::to_string(r.chapter) + "): ";
    line += (r.won ? "won in " : "lost in ") + Number(r.seconds) + " s";
    // Distance and place are told for a loss alone. Rounding first makes the number whole, so
    // Number drops the decimal: 86.7 reads "at 87 m".
    if (!r.won) line += " at " + Number(std::round(r.distance)) + " m (" + r.where + ")";
    line += ", " + Signed(r.money) + " $, " + Counted(r.shots, "shot", "shots") + ", " +
            Counted(r.gates, "gate", "gates");
    return line;
}

// The same keys are written for a win and a loss, so a reader need not test for them; lostAt is
// null after a win. The place is quoted because GiveUp can put free text there.
std::string ProgressReport::Json(const LevelResult& r) {
    return "{\"level\": " + std::to_string(r.level) + ", \"chapter\": " + std::to_string(r.chapter) +
           ", \"result\": " + (r.won ? "\"won\"" : "\"lost\"") + ", \"seconds\": " + Number(r.seconds) +
           ", \"money\": " + Number(r.money) + ", \"shots\": " + std::to_string(r.shots) +
           ", \"gates\": " + std::to_string(r.gates) + ", \"knockBacks\": " + std::to_string(r.knocks) + ", \"distance\": " + Number(std::round(r.distance)) +
           ", \"lostAt\": " + (r.won ? std::string("null") : Quoted(r.where)) + "}";
}

std::string ProgressReport::SummaryLine(const std::vector<LevelResult>& all) {
    const Totals t = Sum(all);
    return "Won " + std::to_string(t.won) + " of " + std::to_string(all.size()) + " levels in " + Number(t.seconds) +
           " s, " + Signed(t.money) + " $";
}

std::string ProgressReport::SummaryJson(const std::vector<LevelResult>& all) {
    const Totals t = Sum(all);
    // The summary key tells this line from the level lines, which have none.
    return "{\"summary\": true, \"won\": " + std::to_string(t.won) + ", \"played\": " + std::to_string(all.size()) +
           ", \"seconds\": " + Number(t.seconds) + ", \"money\": " + Number(t.money) + "}";
}

}  // namespace app
