#pragma once
// HttpClient: the per-engine HTTP service. It checks each request against
// HttpRequestRules, hands it to the platform's HttpTransport, and delivers the outcome
// on the main thread in a later frame than the one that sent it, right after that
// frame's timers (never inside Send). A refused request never reaches the transport; it fails the same
// way, in a later frame. Nothing here logs: requests and answers may carry secrets.
//
// The transport is the platform's (CreatePlatformHttpTransport), made on the first Send,
// unless one was set before. Destroying the client (with its engine) cancels every
// request still running and delivers nothing more.
//
// Bodies are never copied on the main thread: a request's is shared (HttpBody) on its way
// to the transport, a response's travels by move from the transport to the callback, its
// size capped by the request's maxResponseBytes.
#include <functional>
#include <memory>
#include <vector>

#include "engine/net/HttpCall.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpTransport.h"

namespace engine {
class Engine;
}

namespace engine::net {

class HttpClient {
public:
    // May take the body out of the result.
    using Done = std::function<void(HttpResult&)>;

    explicit HttpClient(Engine& engine);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Replaces the transport (a test's fake, a platform's own); requests running on the
    // old one are cancelled without a callback.
    void SetTransport(std::unique_ptr<HttpTransport> transport);

    // Limits of 0 or less are replaced by the defaults first.
    HttpCall Send(HttpRequest request, Done done);
    void Cancel(HttpTransport::RequestId id);

    // Requests sent and neither delivered nor cancelled.
    int pending() const;

private:
    struct Pending {
        HttpTransport::RequestId id = 0;
        int sentFrame = 0;
        Done done;
        bool finished = false;
        bool cancelled = false;
        HttpResult result;
    };

    void HandBack();
    Pending* Find(HttpTransport::RequestId id);
    HttpTransport& transport();

    Engine& engine_;
    int hook_ = 0;
    std::unique_ptr<HttpTransport> transport_;
    std::vector<Pending> pending_;
    HttpTransport::RequestId nextId_ = 1;
    // HttpCall handles watch this to know whether the client still exists.
    std::shared_ptr<HttpClient*> self_ = std::make_shared<HttpClient*>(this);
    // Reused by every poll: an idle or busy frame allocates nothing for it.
    HttpResult polled_;
};

}  // namespace engine::net
