#pragma once
// JsonParser: strict JSON (no comments, no trailing commas, unique keys) into a
// positioned JsonValue tree. A syntax error names the file, line, column and a short
// reason. Columns count characters (UTF-8 code points), tabs as one.
#include <optional>
#include <string>
#include <string_view>

#include "data/JsonValue.h"
#include "data/LoadError.h"

namespace data {

class JsonParser {
public:
    // `file` only labels errors.
    [[nodiscard]] static std::optional<LoadError> Parse(std::string_view text, const std::string& file, JsonValue& out);
    // Reads and parses a file; a missing or unreadable file is an error without position.
    [[nodiscard]] static std::optional<LoadError> ParseFile(const std::string& path, JsonValue& out);
};

}  // namespace data
