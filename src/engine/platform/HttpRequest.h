#pragma once
// HttpRequest: one HTTP POST as a platform transport receives it, and HttpResult, what
// comes back. Plain data: the transport-independent rules (HttpRequestRules) settle what
// a request may hold before any transport sees it.
#include <cstddef>
#include <map>
#include <string>

#include "engine/platform/HttpBody.h"

namespace engine::net {

using HttpHeaders = std::map<std::string, std::string>;

// Limits a request gets when its own are 0 or less: "no limit" is never on offer, so a
// silent peer cannot hold a request for ever nor fill memory.
inline constexpr long kDefaultConnectTimeoutMs = 10000;
inline constexpr long kDefaultTotalTimeoutMs = 30000;
inline constexpr std::size_t kDefaultMaxResponseBytes = std::size_t{8} << 20;  // 8 MiB

struct HttpRequest {
    std::string url;
    HttpBody body;  // sent as it stands (the bytes of a UTF-8 text); shared, never copied
    HttpHeaders headers;
    long connectTimeoutMs = kDefaultConnectTimeoutMs;  // milliseconds; 0 or less: the default
    // Milliseconds for the whole exchange, every redirect followed included; 0 or less: the default.
    long totalTimeoutMs = kDefaultTotalTimeoutMs;
    std::size_t maxResponseBytes = kDefaultMaxResponseBytes;  // a larger body fails; 0: the default
};

struct HttpResult {
    // A response came with a status below 400. A redirect that was not followed is such a
    // response: its own status and body.
    bool succeeded = false;
    long statusCode = 0;  // 0 when no response came
    std::string body;
    // Why it failed: the HTTP status, a refused request, or the network error.
    std::string error;
};

}  // namespace engine::net
