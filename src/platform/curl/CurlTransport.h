#pragma once
// CurlTransport: the desktop HttpTransport. Each request runs as a CurlExchange on a
// worker thread of its own, owned and joined here; Poll hands finished ones back on the
// main thread. Destroying it cancels every request still running and joins the workers;
// cancelling wakes a transfer at once, so shutting down does not wait for a slow server.
#include <memory>
#include <thread>
#include <vector>

#include "engine/platform/HttpTransport.h"

namespace engine::net {

class CurlExchange;

class CurlTransport final : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;

    void Start(RequestId id, HttpRequest request) override;
    void Cancel(RequestId id) override;
    bool Poll(RequestId& id, HttpResult& result) override;

private:
    struct Job {
        RequestId id = 0;
        std::unique_ptr<CurlExchange> exchange;
        std::thread worker;
    };

    std::vector<Job> jobs_;
};

}  // namespace engine::net
