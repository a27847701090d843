/*
 * Decides whether a request may go out and fills in limits left unset. RefusalOf checks the URL,
 * then takes the headers in order and stops at the first failure, testing each name's syntax, then
 * the reserved names, then the value. ApplyDefaultLimits works on its own and changes the request
 * in place. Neither keeps state between calls.
 */
#include "engine/net/HttpRequestRules.h"

#include <string_view>

namespace engine::net {
namespace {

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!IsTokenChar(c)) return false;
    return true;
}

// Control bytes end a line or a value for some servers and proxies; a tab is ordinary
// whitespace inside a value.
bool IsValueByte(char c) {
    // Plain char may be signed, where bytes from 0x80 up are negative and would fail the 0x20
    // test; as unsigned they pass, so UTF-8 text is accepted.
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 0x20 && byte != 0x7f);
}

bool IsValue(std::string_view value) {
    for (char c : value)
        if (!IsValueByte(c)) return false;
    return true;
}

// Folds only ASCII letters, so the answer does not depend on the locale: "hOST" matches "Host".
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsTransportHeader(std::string_view name) {
    static constexpr std::string_view kReserved[] = {"Content-Length", "Transfer-Encoding", "Host", "Connection",
                                                     "Upgrade",        "TE",                "Trailer", "Expect"};
    for (std::string_view reserved : kReserved)
        if (SameNameIgnoringCase(name, reserved)) return true;
    return false;
}

}  // namespace

std::string RefusalOf(const HttpRequest& request) {
    if (request.url.find('\0') != std::string::npos) return "Invalid URL: it contains a NUL byte";
    for (const auto& [name, value] : request.headers) {
        // Must come first: the messages below append the name, which by then holds only token
        // characters and so no line break.
        if (!IsToken(name)) return "Invalid request header name";
        if (IsTransportHeader(name)) return "Request header not allowed: " + name;
        if (!IsValue(value)) return "Invalid request header value: " + name;
    }
    return {};
}

void ApplyDefaultLimits(HttpRequest& request) {
    if (request.connectTimeoutMs <= 0) request.connectTimeoutMs = kDefaultConnectTimeoutMs;
    if (request.totalTimeoutMs <= 0) request.totalTimeoutMs = kDefaultTotalTimeoutMs;
    if (request.maxResponseBytes == 0) request.maxResponseBytes = kDefaultMaxResponseBytes;
}

}  // namespace engine::net
