/*
 * Checks the rules an HTTP request must pass, by handing hand-built requests to RefusalOf and
 * comparing the text it returns. An empty string means the request may go; otherwise the text is
 * the reason. One test runs a table of header names and values, the other looks at the URL alone.
 */
#include "engine/net/HttpRequestRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::net::HttpRequest;
using engine::net::RefusalOf;

TEST(HttpRequestRulesTest, HeadersThatFrameOrRouteTheMessageAreRefused) {
    struct Case {
        // Name and value are std::string so that a case can hold a NUL byte; a plain C string
        // would end there.
        std::string name;
        std::string value;
        const char* refusal;  // nullptr: allowed
    };
    // Framing names are expected to match whole and in either case: "HOST" is refused, yet
    // "X-Content-Length" passes. The message repeats the caller's spelling, while an invalid name
    // is left out of it.
    const Case cases[] = {
        {"Content-Length", "0", "Request header not allowed: Content-Length"},
        {"content-length", "5", "Request header not allowed: content-length"},
        {"Transfer-Encoding", "chunked", "Request header not allowed: Transfer-Encoding"},
        {"HOST", "other.example", "Request header not allowed: HOST"},
        {"Connection", "keep-alive", "Request header not allowed: Connection"},
        {"Upgrade", "websocket", "Request header not allowed: Upgrade"},
        {"te", "trailers", "Request header not allowed: te"},
        {"Trailer", "X-Sum", "Request header not allowed: Trailer"},
        {"Expect", "100-continue", "Request header not allowed: Expect"},
        // Names that are not tokens could end the name early or start another line.
        {"", "x", "Invalid request header name"},
        {"X Id", "x", "Invalid request header name"},
        {"X-Id:", "x", "Invalid request header name"},
        {"X\r\nContent-Length", "0", "Invalid request header name"},
        {std::string("X\0Id", 4), "x", "Invalid request header name"},
        {"X-\xc3\xa9", "x", "Invalid request header name"},
        {"X(Id)", "x", "Invalid request header name"},
        // Values stay on their line.
        {"X-Id", "1\r\nContent-Length: 0", "Invalid request header value: X-Id"},
        {"X-Id", "1\n", "Invalid request header value: X-Id"},
        {"X-Id", std::string("1\0" "2", 3), "Invalid request header value: X-Id"},
        // Other control bytes: some servers and proxies end a line or a value at them.
        {"X-Id", "1\x01", "Invalid request header value: X-Id"},
        {"X-Id", "a\vb", "Invalid request header value: X-Id"},
        {"X-Id", "a\x1b[2J", "Invalid request header value: X-Id"},
        {"X-Id", "\x1f", "Invalid request header value: X-Id"},
        {"X-Id", "del\x7f", "Invalid request header value: X-Id"},
        // What a caller may send.
        {"Content-Type", "application/json", nullptr},
        {"Authorization", "Bearer abc", nullptr},
        {"X-Api-Key", "", nullptr},
        {"X-Content-Length", "0", nullptr},
        {"x!#$%&'*+-.^_`|~9", "tab\tand spaces, :colons;", nullptr},
        {"X-Name", "caf\xc3\xa9 \xff", nullptr},  // bytes past ASCII are not control bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = "http://host/";
        // The case comes second, after a harmless header, so a check that stopped at the first one
        // would fail here.
        request.headers = {{"Accept", "*/*"}, {c.name, c.value}};
        // A null refusal becomes "", the result for an allowed request.
        EXPECT_EQ(RefusalOf(request), c.refusal ? c.refusal : "");
    }
}

TEST(HttpRequestRulesTest, AUrlWithANulByteIsRefused) {
    HttpRequest request;
    // The length is explicit because the literal alone would be cut at the NUL, leaving a valid
    // URL: 20 bytes, the NUL, then 14 more make 35.
    request.url = std::string("http://good.example/\0@evil.example/", 35);
    EXPECT_EQ(RefusalOf(request), "Invalid URL: it contains a NUL byte");
    request.url = "http://good.example/path?q=1";
    EXPECT_EQ(RefusalOf(request), "");
}

}  // namespace
