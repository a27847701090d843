#pragma once
// CurlExchange: one HTTP POST performed with libcurl on a worker thread, and its outcome.
//
// Threads: the request is fixed before the worker starts, and only the worker touches it
// after (it lets go of its share of the body when done); the outcome is written by the
// worker and published by finished() (release/acquire), so the main thread reads it only
// once finished() is true. Cancel() may come from any thread at any time: the transfer
// stops at its next poll (it is woken at once).
//
// Transfer: a one-handle multi stack, so a cancel wakes the poll instead of waiting for
// a timeout. Certificate and host checks keep libcurl's secure defaults; only http and
// https. libcurl never follows a redirect itself (it would carry the body and the
// custom headers to any host): a 307 or 308 to the same origin is followed here, at
// most a few times and all within the one total limit; any other redirect is the outcome. The body is capped while it
// arrives: a larger one stops the transfer and fails.
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

#include "engine/platform/HttpRequest.h"

namespace engine::net {

class CurlExchange {
public:
    explicit CurlExchange(HttpRequest request);
    CurlExchange(const CurlExchange&) = delete;
    CurlExchange& operator=(const CurlExchange&) = delete;

    // Blocking: performs the request on the calling (worker) thread, then marks it
    // finished. Runs once.
    void Run();
    // Finishes it with `message` without running it (no worker could be started).
    void Abandon(std::string message);
    void Cancel();
    bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }

    // Valid once finished(); the body may be moved out.
    HttpResult& result() { return result_; }

    // The write callback's target: appends while the cap allows.
    bool Append(const char* data, std::size_t size);

private:
    void Fail(std::string message);
    // Milliseconds left of the total limit; 0 or less once it has passed.
    long RemainingMs() const;

    HttpRequest request_;
    // The total limit runs from here, across every redirect.
    const std::chrono::steady_clock::time_point handedOver_;
    HttpResult result_;
    bool tooLarge_ = false;

    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    // Guards `wake_`: the running transfer's multi handle, which Cancel() pokes.
    std::mutex wakeMutex_;
    void* wake_ = nullptr;
};

}  // namespace engine::net
