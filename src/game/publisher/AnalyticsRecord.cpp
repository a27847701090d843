#include "game/publisher/AnalyticsRecord.h"

#include <nlohmann/json.hpp>

#include "engine/loop/Engine.h"
#include "engine/services/Records.h"

std::string AnalyticsRecord::Line(std::string_view kind, std::optional<int> level,
                                  std::optional<ProgressionStatus> status, std::optional<std::string_view> name) {
    // Ordered, so the keys read in the same order on every line.
    nlohmann::ordered_json line;
    line["kind"] = std::string(kind);
    line["level"] = level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json(nullptr);
    line["status"] = status ? nlohmann::ordered_json(static_cast<int>(*status)) : nlohmann::ordered_json(nullptr);
    line["name"] = name ? nlohmann::ordered_json(std::string(*name)) : nlohmann::ordered_json(nullptr);
    // Replacing invalid UTF-8 keeps a bad name from ending the game with an exception.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsRecord::Append(std::string_view kind, std::optional<int> level, std::optional<ProgressionStatus> status,
                             std::optional<std::string_view> name) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    engine->Service<engine::Records>().Append(FILE_NAME, Line(kind, level, status, name));
}
