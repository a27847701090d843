#include "game/publisher/AnalyticsRecord.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/loop/Engine.h"
#include "engine/services/Records.h"

namespace {

// Printable ASCII without a quote or a backslash: written as it stands, which is what the
// JSON writer makes of it too.
bool Plain(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') return false;
    return true;
}

void AppendNumber(std::string& out, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The line written over `out`, keeping its storage; false (and `out` unspecified) when a
// text needs escaping, which the JSON writer does.
bool WritePlain(std::string& out, std::string_view kind, std::optional<int> level,
                std::optional<ProgressionStatus> status, std::optional<std::string_view> name) {
    if (!Plain(kind) || (name && !Plain(*name))) return false;
    out.assign("{\"kind\":\"");
    out.append(kind);
    out.append("\",\"level\":");
    if (level) AppendNumber(out, *level);
    else out.append("null");
    out.append(",\"status\":");
    if (status) AppendNumber(out, static_cast<int>(*status));
    else out.append("null");
    out.append(",\"name\":");
    if (name) {
        out.push_back('"');
        out.append(*name);
        out.push_back('"');
    } else {
        out.append("null");
    }
    out.push_back('}');
    return true;
}

std::string JsonLine(std::string_view kind, std::optional<int> level, std::optional<ProgressionStatus> status,
                     std::optional<std::string_view> name) {
    // Ordered, so the keys read in the same order on every line.
    nlohmann::ordered_json line;
    line["kind"] = std::string(kind);
    line["level"] = level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json(nullptr);
    line["status"] = status ? nlohmann::ordered_json(static_cast<int>(*status)) : nlohmann::ordered_json(nullptr);
    line["name"] = name ? nlohmann::ordered_json(std::string(*name)) : nlohmann::ordered_json(nullptr);
    // Replacing invalid UTF-8 keeps a bad name from ending the game with an exception.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string AnalyticsRecord::Line(std::string_view kind, std::optional<int> level,
                                  std::optional<ProgressionStatus> status, std::optional<std::string_view> name) {
    std::string line;
    if (!WritePlain(line, kind, level, status, name)) line = JsonLine(kind, level, status, name);
    return line;
}

void AnalyticsRecord::Append(std::string_view kind, std::optional<int> level, std::optional<ProgressionStatus> status,
                             std::optional<std::string_view> name) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    // Written into storage kept from line to line: a start, a win or an ad builds no JSON
    // document. Main thread only, as the game is.
    static std::string line;
    if (!WritePlain(line, kind, level, status, name)) line = JsonLine(kind, level, status, name);
    engine->Service<engine::Records>().Append(FILE_NAME, line);
}
