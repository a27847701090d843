#pragma once
// HttpRequestRules: what a request may carry, the same for every transport.
//
// A custom header can neither reframe the message (Content-Length, Transfer-Encoding,
// Expect, TE, Trailer), retarget it (Host), nor touch the connection (Connection,
// Upgrade): those belong to the transport. A header name must be an HTTP token and a
// value holds no control byte but tab (none of 0x00-0x1F, 0x7F): it stays on its line
// and in one piece. A URL must not hold a NUL byte, which a C-string API would cut it at.
#include <string>

#include "engine/platform/HttpRequest.h"

namespace engine::net {

// Why `request` must not be sent; empty when it may. Names only the header at fault,
// never a value (values may carry secrets).
std::string RefusalOf(const HttpRequest& request);

// Limits of 0 or less become the defaults.
void ApplyDefaultLimits(HttpRequest& request);

}  // namespace engine::net
