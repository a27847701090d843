#pragma once
// FileRecordSink: records as files in one folder, made on the first write when missing.
// Each line is appended and the file closed again, so a killed process keeps every line
// written before it and never leaves the file open.
#include <filesystem>

#include "engine/platform/RecordSink.h"

namespace engine {

class FileRecordSink final : public RecordSink {
public:
    explicit FileRecordSink(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }

    // Refuses a record name that is not a plain file name (a separator, "." or "..").
    [[nodiscard]] bool AppendLine(std::string_view record, std::string_view line, std::string& why) override;

private:
    std::filesystem::path folder_;
};

}  // namespace engine
