/*
 * Checks the name, builds the target path, lets the backend write when there is one and the save
 * store is on file, then logs the outcome. A rejected name returns early and is not logged; a
 * failed write is logged with written false.
 */
#include "engine/services/Screenshots.h"

#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/storage/Prefs.h"

namespace engine {

namespace {

// The name arrives from game code and scene data: it must not climb out of the folder.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

}  // namespace

Screenshots::Screenshots(Engine& engine) : engine_(engine) {}

Screenshots::~Screenshots() = default;

std::filesystem::path Screenshots::Folder() const {
    const KeyValueStore& store = engine_.Service<Prefs>().store();
    if (store.IsInMemory()) return std::filesystem::path(kFolderName);
    return store.File().parent_path() / kFolderName;
}

bool Screenshots::Capture(std::string_view fileName) {
    // Must precede the join in Folder() / fileName: an absolute right-hand path would replace the
    // folder.
    if (!IsPlainFileName(fileName)) {
        Log::Warning("Screenshots: '" + std::string(fileName) + "' is not a plain file name; nothing captured.");
        return false;
    }
    ScreenshotRequest request{Folder() / std::filesystem::path(fileName), engine_.time().frameCount, false};
    bool ok = true;
    // With an in-memory store Folder() is relative, so going on would create a directory in the
    // working folder.
    if (backend_ && !engine_.Service<Prefs>().store().IsInMemory()) {
        std::error_code ec;
        std::filesystem::create_directories(request.file.parent_path(), ec);
        std::string why;
        // An existing folder leaves ec clear; a real failure skips the backend and supplies the
        // reason.
        if (ec) why = ec.message();
        else request.written = backend_->WritePng(request.file, why);
        ok = request.written;
        if (!ok) Log::Warning("Screenshots: " + request.file.string() + " was not written (" + why + ").");
    }
    if (requests_.size() == kRequestLogCapacity) requests_.erase(requests_.begin());
    requests_.push_back(std::move(request));
    return ok;
}

}  // namespace engine
