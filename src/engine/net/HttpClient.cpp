/*
 * Keeps one list of requests, filled by Send and drained by a hook in the NetworkReplies phase. A
 * refused request enters it already finished, while an accepted one is finished when HandBack
 * polls its result. Pointers from Find last only until the list next changes.
 */
#include "engine/net/HttpClient.h"

#include <utility>

#include "engine/loop/Engine.h"
#include "engine/net/HttpRequestRules.h"

namespace engine::net {

HttpClient::HttpClient(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddPhaseHook(FramePhase::NetworkReplies, [this] { HandBack(); });
}

HttpClient::~HttpClient() {
    // The hook captures this, so it must be gone before the members are.
    engine_.RemovePhaseHook(hook_);
    // The transport's destructor stops and joins whatever still runs.
    transport_.reset();
}

void HttpClient::SetTransport(std::unique_ptr<HttpTransport> transport) {
    // Refused requests are already finished, so they keep their callback; the marked ones are
    // dropped by the next HandBack.
    for (Pending& p : pending_)
        if (!p.finished) p.cancelled = true;
    transport_ = std::move(transport);
}

HttpTransport& HttpClient::transport() {
    if (!transport_) transport_ = CreatePlatformHttpTransport();
    return *transport_;
}

HttpCall HttpClient::Send(HttpRequest request, Done done) {
    const HttpTransport::RequestId id = nextId_++;
    Pending entry;
    entry.id = id;
    entry.sentFrame = engine_.time().frameCount;
    entry.done = std::move(done);
    entry.result.error = RefusalOf(request);
    const bool refused = !entry.result.error.empty();
    entry.finished = refused;
    pending_.push_back(std::move(entry));
    if (!refused) {
        // Must come before the request is moved into the transport.
        ApplyDefaultLimits(request);
        transport().Start(id, std::move(request));
    }
    return HttpCall(self_, id);
}

HttpClient::Pending* HttpClient::Find(HttpTransport::RequestId id) {
    for (Pending& p : pending_)
        if (p.id == id) return &p;
    return nullptr;
}

void HttpClient::Cancel(HttpTransport::RequestId id) {
    Pending* p = Find(id);
    if (!p || p->cancelled) return;
    // Marked, not erased: a delivery may be walking the list.
    p->cancelled = true;
    if (!p->finished && transport_) transport_->Cancel(id);
}

int HttpClient::pending() const {
    int n = 0;
    for (const Pending& p : pending_)
        if (!p.cancelled) ++n;
    return n;
}

void HttpClient::HandBack() {
    // Polled even with nothing pending: the transport reaps what was cancelled.
    if (transport_) {
        HttpTransport::RequestId id = 0;
        while (transport_->Poll(id, polled_)) {
            Pending* p = Find(id);
            if (!p || p->cancelled) continue;
            p->finished = true;
            // Moves the body without a copy and leaves the entry's unused result in polled_ for
            // the next poll.
            std::swap(p->result, polled_);
        }
    }
    if (pending_.empty()) return;
    const int frame = engine_.time().frameCount;
    std::size_t i = 0;
    while (i < pending_.size()) {
        Pending& candidate = pending_[i];
        // Sent in frame 10 means due from frame 11, so a request sent by a callback below waits
        // for a later frame.
        const bool due = candidate.finished && candidate.sentFrame < frame;
        if (!candidate.cancelled && !due) {
            ++i;
            continue;
        }
        // Out of the list before the callback: it may send or cancel others.
        Pending job = std::move(candidate);
        // The next entry slides into position i, so i is not advanced.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!job.cancelled && job.done) job.done(job.result);
    }
}

}  // namespace engine::net
