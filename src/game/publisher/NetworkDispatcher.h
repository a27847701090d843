#pragma once
// NetworkDispatcher: per-engine service that runs HTTP exchanges on worker threads and
// hands their outcomes back on the main thread, in the AfterUpdate pass of a frame after
// the one that started them (never inside the call that started one).
//
// Lifetime: each exchange gets its own worker thread, owned and joined here. An exchange
// cancelled before its outcome is handed back delivers nothing. Destroying the
// dispatcher (with its engine) cancels every exchange still running and joins the
// workers; cancelling wakes a transfer at once, so shutting down does not wait for a
// slow server.
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "game/publisher/HttpExchange.h"

namespace engine {
class Engine;
}

namespace CorvelFramework::Network {

class NetworkDispatcher {
public:
    using Done = std::function<void(const HttpExchange&)>;

    explicit NetworkDispatcher(engine::Engine& engine);
    ~NetworkDispatcher();
    NetworkDispatcher(const NetworkDispatcher&) = delete;
    NetworkDispatcher& operator=(const NetworkDispatcher&) = delete;

    // Starts `exchange` on a worker; `done` runs on the main thread once it has finished,
    // unless it was cancelled by then.
    void Start(std::shared_ptr<HttpExchange> exchange, Done done);

    // Exchanges started and not yet handed back (or dropped).
    int pending() const { return static_cast<int>(jobs_.size()); }

private:
    struct Job {
        std::shared_ptr<HttpExchange> exchange;
        std::thread worker;
        Done done;
        int startFrame = 0;
    };

    void HandBack();

    engine::Engine& engine_;
    int hook_ = 0;
    std::vector<Job> jobs_;
};

}  // namespace CorvelFramework::Network
