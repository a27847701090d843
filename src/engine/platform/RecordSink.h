#pragma once
// RecordSink: where developer records go, line by line: what the game would have told a
// publisher's services, kept where a developer can read it. A record is named like a
// file ("analytics.jsonl"). The desktop writes files (FileRecordSink); a browser build
// installs its own.
#include <string>
#include <string_view>

namespace engine {

class RecordSink {
public:
    virtual ~RecordSink() = default;
    // Appends `line` and a newline to the record. False when it could not, with the
    // reason in `why`; a failure must leave what was written before intact.
    [[nodiscard]] virtual bool AppendLine(std::string_view record, std::string_view line, std::string& why) = 0;
};

}  // namespace engine
