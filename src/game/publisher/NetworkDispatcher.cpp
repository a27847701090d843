#include "game/publisher/NetworkDispatcher.h"

#include <system_error>
#include <utility>

#include "engine/loop/Engine.h"

namespace CorvelFramework::Network {

NetworkDispatcher::NetworkDispatcher(engine::Engine& engine) : engine_(engine) {
    hook_ = engine_.AddPhaseHook(engine::FramePhase::NetworkReplies, [this] { HandBack(); });
}

NetworkDispatcher::~NetworkDispatcher() {
    engine_.RemovePhaseHook(hook_);
    for (Job& job : jobs_) job.exchange->Cancel();
    for (Job& job : jobs_)
        if (job.worker.joinable()) job.worker.join();
}

void NetworkDispatcher::Start(std::shared_ptr<HttpExchange> exchange, Done done) {
    // The worker holds its own share: the caller may drop the exchange at any time.
    std::thread worker;
    try {
        worker = std::thread([held = exchange] { held->Run(); });
    } catch (const std::system_error&) {
        exchange->Abandon("Could not start the request");  // handed back like any failure
    }
    jobs_.push_back(Job{std::move(exchange), std::move(worker), std::move(done), engine_.time().frameCount});
}

void NetworkDispatcher::HandBack() {
    const int frame = engine_.time().frameCount;
    std::size_t i = 0;
    while (i < jobs_.size()) {
        Job& candidate = jobs_[i];
        if (!candidate.exchange->finished() || candidate.startFrame >= frame) {
            ++i;
            continue;
        }
        // Out of the list before the callback: it may start new exchanges.
        Job job = std::move(candidate);
        jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
        if (job.worker.joinable()) job.worker.join();  // it has published its outcome; only its exit is left
        if (!job.exchange->cancelled() && job.done) job.done(*job.exchange);
    }
}

}  // namespace CorvelFramework::Network
