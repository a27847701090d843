#pragma once
// HttpCall: the caller's handle on one request sent through HttpClient. It may outlive
// the request and the client (an engine shut down first): cancelling then does nothing.
#include <memory>
#include <utility>

#include "engine/platform/HttpTransport.h"

namespace engine::net {

class HttpClient;

class HttpCall {
public:
    HttpCall() = default;

    // Nothing is delivered for the request from now on. Harmless when it has been
    // delivered, cancelled, or its client is gone.
    void Cancel();
    // Forgets the request without cancelling it.
    void Reset();

private:
    friend class HttpClient;
    HttpCall(std::weak_ptr<HttpClient*> client, HttpTransport::RequestId id) : client_(std::move(client)), id_(id) {}

    std::weak_ptr<HttpClient*> client_;  // reads expired once the client is destroyed
    HttpTransport::RequestId id_ = 0;
};

}  // namespace engine::net
