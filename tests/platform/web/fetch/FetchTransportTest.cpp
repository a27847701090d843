// The browser's transport on a stand-in for the page's fetch (node runs these tests
// without its own): what is sent, and every way an answer comes back. The page answers
// between frames, so each case lets node's event loop run until the outcome is there.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/web/fetch/FetchTransport.h"

namespace {

using engine::net::FetchTransport;
using engine::net::HttpRequest;
using engine::net::HttpResult;
using engine::net::HttpTransport;

// Answers by the request's path: /ok echoes the body with 200, /missing is a 404, /moved a
// redirect (as a page sees one it asked not to follow), /big a body of 64 bytes in two
// parts, /silent never answers. Records what it was asked; like the page's own fetch, it
// takes its copy of the body when it is called, and notes where the bytes it was given lie
// (their address in the module's memory, or -1 for bytes copied out of it before).
EM_JS(void, InstallFetch, (), {
    var response = function(status, parts, type) {
        var i = 0;
        return {
            type : type || "basic",
            status : status,
            headers : {get : function() { return null; }},
            body : {getReader : function() {
                return {read : function() {
                    return Promise.resolve(i < parts.length ? {done : false, value : parts[i++]} : {done : true});
                }};
            }}
        };
    };
    globalThis.fetchCalls = [];
    globalThis.fetch = function(url, options) {
        var body = options.body;
        options = Object.assign({}, options, {body : new Uint8Array(body)});
        fetchCalls.push({url : url, options : options, bodyAt : body.buffer === HEAPU8.buffer ? body.byteOffset : -1});
        var path = url.substring(url.indexOf("/", url.indexOf("//") + 2));
        if (path === "/ok") return Promise.resolve(response(200, [new Uint8Array(options.body)]));
        if (path === "/missing") return Promise.resolve(response(404, [new TextEncoder().encode("no such thing")]));
        if (path === "/moved") return Promise.resolve(response(0, [], "opaqueredirect"));
        if (path === "/big") return Promise.resolve(response(200, [new Uint8Array(32), new Uint8Array(32)]));
        return new Promise(function(resolve, reject) {
            options.signal.addEventListener("abort", function() { reject(new Error("aborted")); });
        });
    };
});

EM_JS(int, FetchCalls, (), { return fetchCalls.length; });
EM_JS(double, SentBodyAt, (), { return fetchCalls[fetchCalls.length - 1].bodyAt; });

// What the last call sent: its body, method, redirect mode or a header's value.
EM_JS(void, SentText, (const char* what, char* out, int size), {
    var call = fetchCalls[fetchCalls.length - 1];
    var name = UTF8ToString(what);
    var value = name === "body" ? new TextDecoder().decode(call.options.body)
              : name === "method" ? call.options.method
              : name === "redirect" ? call.options.redirect
              : call.options.headers[name];
    stringToUTF8(String(value), out, size);
});

std::string Sent(const char* what) {
    char text[256];
    SentText(what, text, sizeof text);
    return text;
}

// Polls with node's event loop running in between, for up to about a second.
bool Wait(HttpTransport& transport, HttpTransport::RequestId& id, HttpResult& result) {
    for (int i = 0; i < 200; ++i) {
        if (transport.Poll(id, result)) return true;
        emscripten_sleep(5);
    }
    return false;
}

HttpRequest Post(const std::string& url) {
    HttpRequest request;
    request.url = url;
    request.body = "{\"score\":12}";
    request.headers = {{"Content-Type", "application/json"}, {"X-Key", "abc"}};
    return request;
}

class FetchTransportTest : public ::testing::Test {
protected:
    void SetUp() override { InstallFetch(); }
    FetchTransport transport_;
    HttpTransport::RequestId id_ = 0;
    HttpResult result_;
};

TEST_F(FetchTransportTest, PostsTheBodyAndHeadersAndHandsTheAnswerBack) {
    transport_.Start(7, Post("https://example.test/ok"));
    EXPECT_FALSE(transport_.Poll(id_, result_)) << "nothing is reported inside Start";
    ASSERT_TRUE(Wait(transport_, id_, result_));
    EXPECT_EQ(id_, 7u);
    EXPECT_TRUE(result_.succeeded) << result_.error;
    EXPECT_EQ(result_.statusCode, 200);
    EXPECT_EQ(result_.body, "{\"score\":12}");
    EXPECT_EQ(Sent("method"), "POST");
    EXPECT_EQ(Sent("X-Key"), "abc");
    EXPECT_EQ(Sent("Content-Type"), "application/json");
    EXPECT_EQ(Sent("redirect"), "manual");
    EXPECT_FALSE(transport_.Poll(id_, result_));
}

// A large body is copied once, by the page's fetch: the transport hands it the caller's
// bytes where they lie.
TEST_F(FetchTransportTest, TheBodyReachesFetchAsTheCallersBytes) {
    HttpRequest request = Post("https://example.test/ok");
    request.body = std::string(std::size_t{1} << 20, 'x');
    const char* bytes = request.body.data();
    transport_.Start(1, std::move(request));
    ASSERT_TRUE(Wait(transport_, id_, result_));
    ASSERT_EQ(FetchCalls(), 1);
    EXPECT_EQ(SentBodyAt(), static_cast<double>(reinterpret_cast<std::uintptr_t>(bytes)));
    EXPECT_EQ(result_.body, std::string(std::size_t{1} << 20, 'x'));
}

TEST_F(FetchTransportTest, FailuresCarryTheirReason) {
    struct Case {
        const char* url;
        std::size_t maxBytes;
        long totalMs;
        long status;
        const char* error;
        int fetched;
    };
    const Case cases[] = {
        {"http://example.test/missing", 1024, 30000, 404, "HTTP error 404", 1},
        {"https://example.test/moved", 1024, 30000, 0, "Redirect not followed", 1},
        {"https://example.test/big", 40, 30000, 0, "Response body larger than 40 bytes", 1},
        {"https://example.test/silent", 1024, 30, 0, "Timeout was reached", 1},
        {"file:///etc/passwd", 1024, 30000, 0, "Unsupported protocol", 0},
        {"/ok", 1024, 30000, 0, "Unsupported protocol", 0},
    };
    HttpTransport::RequestId next = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        InstallFetch();
        HttpRequest request = Post(c.url);
        request.maxResponseBytes = c.maxBytes;
        request.totalTimeoutMs = c.totalMs;
        transport_.Start(next, request);
        ASSERT_TRUE(Wait(transport_, id_, result_));
        EXPECT_EQ(id_, next);
        EXPECT_FALSE(result_.succeeded);
        EXPECT_EQ(result_.statusCode, c.status);
        EXPECT_EQ(result_.error.rfind(c.error, 0), 0u) << result_.error;
        EXPECT_EQ(FetchCalls(), c.fetched);
        ++next;
    }
    EXPECT_EQ(result_.body, "");
}

TEST_F(FetchTransportTest, ACancelledRequestIsNeverReportedAndOthersStillAre) {
    transport_.Start(1, Post("https://example.test/ok"));
    transport_.Start(2, Post("https://example.test/ok"));
    transport_.Start(3, Post("https://example.test/silent"));
    transport_.Cancel(1);
    transport_.Cancel(3);
    ASSERT_TRUE(Wait(transport_, id_, result_));
    EXPECT_EQ(id_, 2u);
    EXPECT_FALSE(Wait(transport_, id_, result_));

    // Finished but not yet taken: cancelling still drops it.
    transport_.Start(4, Post("https://example.test/ok"));
    emscripten_sleep(20);
    transport_.Cancel(4);
    EXPECT_FALSE(Wait(transport_, id_, result_));
}

}  // namespace

// The cases sleep, and a main that has slept returns to no one: node would exit with 0
// whatever the outcome. exit() hands it the outcome instead.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::exit(RUN_ALL_TESTS());
}
