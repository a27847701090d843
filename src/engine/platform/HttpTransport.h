#pragma once
// HttpTransport: the platform's way of sending an HTTP POST (the desktop backend runs
// each request on a worker thread; a browser backend would use the page's own fetch).
// HttpClient, the engine service, is its only caller, always on the main thread.
//
// What every transport does: it receives requests that have passed HttpRequestRules
// (headers allowed, limits positive, no NUL in the URL) and honours the limits, the
// total one for the whole exchange; it sends the body's bytes where they lie, copying
// none of them on the main thread (the page's own fetch takes the one copy it needs); it
// follows a redirect only to the same origin (scheme, host and port) and only with a
// 307 or 308, which keep the method and body, and reports any other redirect as the
// response it is; it reports outcomes through Poll only, never inside Start.
#include <cstdint>
#include <memory>

#include "engine/platform/HttpRequest.h"

namespace engine::net {

class HttpTransport {
public:
    using RequestId = std::uint64_t;

    HttpTransport() = default;
    virtual ~HttpTransport() = default;  // cancels whatever still runs
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Starts `request` under `id` (unique for the transport's life).
    virtual void Start(RequestId id, HttpRequest request) = 0;
    // Stops it: nothing is reported for `id` afterwards. Unknown ids are ignored.
    virtual void Cancel(RequestId id) = 0;
    // One finished request's outcome, if any; false when none is ready. Allocates
    // nothing when there is nothing to hand over.
    virtual bool Poll(RequestId& id, HttpResult& result) = 0;
};

// The platform's transport; each backend library defines it (the one linked decides).
std::unique_ptr<HttpTransport> CreatePlatformHttpTransport();

}  // namespace engine::net
