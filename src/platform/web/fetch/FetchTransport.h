#pragma once
// FetchTransport: the browser's HttpTransport, a POST through the page's own fetch. The
// page runs it between frames and keeps what comes back; Poll, on the main thread at the
// engine's network-reply phase, takes one finished request's outcome from there.
//
// Only http and https URLs are sent. A redirect is never followed: the browser would
// follow any (to another origin, and a 301 to 303 as a GET), and it hides an unfollowed
// one's status, so a redirect fails as "Redirect not followed". The connect limit runs
// until the response's headers arrive, the total one until its body has; a body past
// the size cap stops the transfer and fails.
#include <cstdint>

#include "engine/platform/HttpTransport.h"

namespace engine::net {

class FetchTransport final : public HttpTransport {
public:
    FetchTransport();
    ~FetchTransport() override;

    void Start(RequestId id, HttpRequest request) override;
    void Cancel(RequestId id) override;
    bool Poll(RequestId& id, HttpResult& result) override;

private:
    int key_;  // this transport's requests and outcomes in the page
};

}  // namespace engine::net
