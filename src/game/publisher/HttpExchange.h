#pragma once
// HttpExchange: one HTTP POST and its outcome, shared by the caller (main thread), the
// worker thread that performs it, and the NetworkDispatcher that hands the outcome back.
//
// Threads: the request fields are written before the worker starts and only read after;
// the outcome is written by the worker and published by `finished()` (release/acquire),
// so the main thread reads it only once finished() is true. Cancel() may come from any
// thread at any time: the transfer stops at its next poll (it is woken at once).
//
// Transport: libcurl over a one-handle multi stack, so a cancel wakes the poll instead of
// waiting for a timeout. Certificate and host checks keep libcurl's secure defaults;
// only http and https are allowed, redirects included.
#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace CorvelFramework::Network {

class HttpExchange {
public:
    using Headers = std::map<std::string, std::string>;

    HttpExchange(std::string url, std::string body, Headers headers, long connectTimeoutMs, long totalTimeoutMs);
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    // Blocking: performs the request on the calling (worker) thread, then marks it
    // finished. Runs once.
    void Run();
    // Finishes it with `message` without running it (no worker could be started).
    void Abandon(std::string message);
    // Asks a running transfer to stop; a finished one keeps its outcome, but the
    // dispatcher delivers nothing for a cancelled exchange.
    void Cancel();
    bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }

    // Outcome, valid once finished(). `succeeded`: a response with a status below 400.
    bool succeeded() const { return succeeded_; }
    long statusCode() const { return statusCode_; }  // 0 when no response came
    const std::string& responseBody() const { return responseBody_; }
    // Why it failed: the HTTP status, or libcurl's description of the network error.
    const std::string& error() const { return error_; }

private:
    void Fail(std::string message);

    // Request: fixed before the worker starts.
    std::string url_;
    std::string body_;
    Headers headers_;
    long connectTimeoutMs_;
    long totalTimeoutMs_;

    // Outcome: written by the worker before finished_ is set.
    bool succeeded_ = false;
    long statusCode_ = 0;
    std::string responseBody_;
    std::string error_;

    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    // Guards `wake_`: the running transfer's multi handle, which Cancel() pokes.
    std::mutex wakeMutex_;
    void* wake_ = nullptr;
};

}  // namespace CorvelFramework::Network
