/*
 * Routes each line to the installed sink, to a file beside the save, or to a bounded memory list.
 * The first two share one result path, where failing_ limits the warnings; the memory path returns
 * before it.
 */
#include "engine/services/Records.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/services/FileRecordSink.h"
#include "engine/storage/Prefs.h"

namespace engine {

Records::Records(Engine& engine) : engine_(engine) {}

Records::~Records() = default;

void Records::Append(std::string_view record, std::string_view line) {
    std::string why;
    bool ok = false;
    if (sink_) {
        ok = sink_->AppendLine(record, line, why);
    } else {
        // Looked up at every line: the app swaps the file store in after start-up.
        const KeyValueStore& store = engine_.Service<Prefs>().store();
        // Also true while a file-backed save is not open for writing, so failing_ keeps its value
        // here.
        if (store.IsInMemory()) {
            Keep(record, line);
            return;
        }
        ok = FileRecordSink(store.File().parent_path()).AppendLine(record, line, why);
    }
    if (ok) {
        failing_ = false;
        return;
    }
    // Failure, failure, success, failure warns twice: at the first and at the last.
    if (failing_) return;
    failing_ = true;
    Log::Warning("Records: a line for " + std::string(record) + " was dropped (" + why +
                 "); further failures are not reported until a line is written again.");
}

void Records::Keep(std::string_view record, std::string_view line) {
    // At 256 lines the oldest is dropped, whichever record it belongs to.
    if (kept_.size() == kKeptCapacity) kept_.erase(kept_.begin());
    kept_.push_back(KeptLine{std::string(record), std::string(line)});
}

std::vector<std::string> Records::KeptLines(std::string_view record) const {
    std::vector<std::string> lines;
    for (const KeptLine& k : kept_)
        if (k.record == record) lines.push_back(k.line);
    return lines;
}

}  // namespace engine
