#pragma once
// WindowScreenshots: the window's screen capture. A request made during a frame is taken
// from that frame once it is drawn (TakePending, between drawing and presenting), and
// the PNG is encoded and written on a thread of its own: encoding a full frame takes far
// longer than a frame, and the game must not stall for it. A write that fails there is
// logged by the main thread at its next frame (the log is the main thread's). Pending
// writes finish before the object goes.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ScreenshotBackend.h"

namespace engine {
class FrameRenderer;
}

namespace app {

class WindowScreenshots final : public engine::ScreenshotBackend {
public:
    explicit WindowScreenshots(engine::FrameRenderer& renderer) : renderer_(renderer) {}
    ~WindowScreenshots() override;
    WindowScreenshots(const WindowScreenshots&) = delete;
    WindowScreenshots& operator=(const WindowScreenshots&) = delete;

    // Taken, not yet written: the picture is the frame being made now. False only when
    // one is already waiting for the same file.
    [[nodiscard]] bool WritePng(const std::filesystem::path& file, std::string& why) override;

    // After the frame is drawn into the width x height target: reads it back for every
    // request and hands the pictures to the writer; logs the writes that failed. Cheap
    // when nothing was asked.
    void TakePending(int width, int height);
    // Blocks until every picture handed over is on disk (or failed), then logs the
    // failures. Returns how many failed since the last report.
    int WaitForWrites();

private:
    struct Job {
        std::filesystem::path file;
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    void WriterLoop();
    int ReportFailures();

    engine::FrameRenderer& renderer_;
    std::vector<std::filesystem::path> pending_;  // main thread only

    std::mutex mutex_;  // guards the fields below; never held while encoding
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    int busy_ = 0;  // jobs queued or being written
    std::vector<std::filesystem::path> failed_;
    std::atomic<bool> anyFailed_{false};  // read each frame without taking the lock
    bool quit_ = false;
    std::thread writer_;  // started with the first picture
};

}  // namespace app
