#pragma once
// Records: the engine's developer-record service (engine.Service<Records>()). Lines go
// to the installed sink; without one they go to files next to the save file (the save
// folder) when the save store is a file, and are kept in memory when it is not (tests),
// so nothing touches the disk that the save store would not.
//
// Appending never throws and never stops the game: a line that cannot be written is
// dropped, the first failure is reported once as a warning, and later failures stay
// silent until a write succeeds again. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RecordSink.h"

namespace engine {

class Engine;

class Records {
public:
    static constexpr std::size_t kKeptCapacity = 256;

    struct KeptLine {
        std::string record;
        std::string line;
    };

    explicit Records(Engine& engine);
    ~Records();

    void Append(std::string_view record, std::string_view line);

    // Null goes back to the default (the save folder, or memory).
    void Use(std::unique_ptr<RecordSink> sink) { sink_ = std::move(sink); }

    // The most recent lines kept in memory, oldest first, and those of one record.
    const std::vector<KeptLine>& kept() const { return kept_; }
    std::vector<std::string> KeptLines(std::string_view record) const;

private:
    void Keep(std::string_view record, std::string_view line);

    Engine& engine_;
    std::unique_ptr<RecordSink> sink_;
    std::vector<KeptLine> kept_;
    bool failing_ = false;
};

}  // namespace engine
