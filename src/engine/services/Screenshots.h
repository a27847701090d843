#pragma once
// Screenshots: the engine's screen-capture service (engine.Service<Screenshots>()).
// Pictures go to the "screenshots" folder beside the save file; every request is kept in
// a short log, for tests and tools, then handed to the installed backend, which writes
// the PNG. Without a backend (headless runs, tests) nothing is written, and with an
// in-memory save store nothing touches the disk either. Main thread only.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/platform/ScreenshotBackend.h"

namespace engine {

class Engine;

struct ScreenshotRequest {
    std::filesystem::path file;  // where the picture goes
    int frame;                   // the engine's frame count when it was asked
    bool written;                // a backend wrote it
};

class Screenshots {
public:
    static constexpr std::size_t kRequestLogCapacity = 32;
    static constexpr std::string_view kFolderName = "screenshots";

    explicit Screenshots(Engine& engine);
    ~Screenshots();

    // Captures the screen into `fileName` (a plain file name, no folders) in the
    // screenshots folder. False when the name is not a plain file name or the picture
    // could not be written; a request without a backend is logged and counts as done.
    [[nodiscard]] bool Capture(std::string_view fileName);

    // The folder beside the save file; a relative "screenshots" with an in-memory store.
    std::filesystem::path Folder() const;

    // Null: nothing can capture the screen (the default).
    void Use(std::unique_ptr<ScreenshotBackend> backend) { backend_ = std::move(backend); }

    // The most recent requests, oldest first.
    const std::vector<ScreenshotRequest>& requests() const { return requests_; }

private:
    Engine& engine_;
    std::unique_ptr<ScreenshotBackend> backend_;
    std::vector<ScreenshotRequest> requests_;
};

}  // namespace engine
