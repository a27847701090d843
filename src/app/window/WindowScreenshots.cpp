/*
 * Screenshots pass through two queues. WritePng only notes file names in pending_; TakePending
 * reads the frame back once and turns each name into a job with its own copy of the pixels;
 * WriterLoop writes the jobs one by one on its thread. Failures travel back through failed_ and
 * are logged by ReportFailures on the calling side.
 */
#include "app/window/WindowScreenshots.h"

#include <algorithm>

#include "app/image/PngFile.h"
#include "engine/log/Log.h"
#include "engine/platform/FrameRenderer.h"

namespace app {

WindowScreenshots::~WindowScreenshots() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    // The flag was set under the mutex, so the writer cannot miss it between testing its condition
    // and going to sleep. If no picture was ever taken there is no thread to join.
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

bool WindowScreenshots::WritePng(const std::filesystem::path& file, std::string& why) {
    // Only requests not yet taken count as duplicates. A file already handed to the writer may be
    // asked for again, and the newer picture is written after the older one.
    if (std::find(pending_.begin(), pending_.end(), file) != pending_.end()) {
        why = "a picture for this file is already being taken";
        return false;
    }
    pending_.push_back(file);
    return true;
}

void WindowScreenshots::TakePending(int width, int height) {
    // Comes before the empty check so that failures are logged in frames without a request too.
    if (anyFailed_.load(std::memory_order_acquire)) ReportFailures();
    if (pending_.empty()) return;
    std::vector<std::uint8_t> rgba;
    if (!renderer_.ReadPixels(width, height, rgba)) {
        engine::Log::Warning("Screenshots: the frame could not be read back; nothing written.");
        // The requests are dropped, not retried on the next frame.
        pending_.clear();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::filesystem::path& file : pending_) {
            jobs_.push_back(Job{std::move(file), width, height, rgba});
            ++busy_;
        }
        // The new thread blocks on the mutex until this scope ends, and then finds the jobs
        // already queued.
        if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
    }
    pending_.clear();
    wake_.notify_one();
}

int WindowScreenshots::ReportFailures() {
    std::vector<std::filesystem::path> failed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Emptying the list and clearing the flag under one lock means a later failure sets the
        // flag again and is not lost.
        failed.swap(failed_);
        anyFailed_.store(false, std::memory_order_release);
    }
    for (const std::filesystem::path& file : failed)
        engine::Log::Warning("Screenshots: " + file.string() + " could not be written.");
    return static_cast<int>(failed.size());
}

int WindowScreenshots::WaitForWrites() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // busy_ drops only after a write ends, so zero means nothing is queued or in progress.
        // Requests still in pending_ are not waited for.
        done_.wait(lock, [this] { return busy_ == 0; });
    }
    return ReportFailures();
}

void WindowScreenshots::WriterLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        // Quitting still writes what was taken: the person asked for those pictures.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        const bool ok = app::WritePng(job.file.string(), job.width, job.height, job.rgba);
        lock.lock();
        // The failure is recorded before busy_ drops, so WaitForWrites finds it in its report.
        if (!ok) {
            failed_.push_back(std::move(job.file));
            anyFailed_.store(true, std::memory_order_release);
        }
        --busy_;
        done_.notify_all();
    }
}

}  // namespace app
