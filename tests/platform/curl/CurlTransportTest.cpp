// The platform transport against a local server, through the engine's HTTP service.
#include "platform/curl/CurlTransport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/net/HttpClient.h"
#include "platform/curl/LocalHttpServer.h"

namespace {

using engine::net::HttpRequest;
using engine::net::HttpResult;
using nettest::LocalHttpServer;
using nettest::ReceivedRequest;

class CurlTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { logged_.emplace_back(text); });
    }
    // Nothing the transport does is ever logged: requests and answers may carry secrets.
    void TearDown() override {
        engine::Log::SetSink(previousSink_);
        EXPECT_TRUE(logged_.empty()) << logged_.front();
    }

    static HttpRequest To(std::string url, std::string body = "payload", engine::net::HttpHeaders headers = {}) {
        HttpRequest request;
        request.url = std::move(url);
        request.body = std::move(body);
        request.headers = std::move(headers);
        request.connectTimeoutMs = 2000;
        request.totalTimeoutMs = 5000;
        return request;
    }

    // Sends through the engine's service and runs frames (with real pauses: the worker
    // needs wall-clock time) until the outcome arrives. The deadline only keeps a broken
    // build from hanging.
    HttpResult Send(HttpRequest request) {
        std::optional<HttpResult> got;
        client_.Send(std::move(request), [&](HttpResult& r) { got = std::move(r); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!got && std::chrono::steady_clock::now() < deadline) {
            engine_.Tick(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(got) << "no outcome";
        return got.value_or(HttpResult{});
    }

    engine::Log::Sink previousSink_;
    std::vector<std::string> logged_;
    engine::Engine engine_;
    engine::net::HttpClient& client_ = engine_.Service<engine::net::HttpClient>();  // the platform's transport
};

TEST_F(CurlTransportTest, PostsTheBodyAndHeadersAndReturnsTheAnswer) {
    LocalHttpServer server([](const ReceivedRequest&, LocalHttpServer::Reply& reply) { reply.Respond(200, "{\"ok\":1}"); });
    HttpResult result = Send(To(server.url("/submit"), "{\"score\":12}", {{"X-Token", "abc 123"}, {"X-Empty", ""}}));

    EXPECT_TRUE(result.succeeded) << result.error;
    EXPECT_EQ(result.statusCode, 200);
    EXPECT_EQ(result.body, "{\"ok\":1}");
    ASSERT_EQ(server.requestCount(), 1u);
    ReceivedRequest got = server.requests()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/submit");
    EXPECT_EQ(got.body, "{\"score\":12}");
    EXPECT_EQ(got.headers["x-token"], "abc 123");
    EXPECT_EQ(got.headers.count("x-empty"), 1u);
    EXPECT_EQ(got.headers.count("expect"), 0u);
}

// A custom header that reframes the message would smuggle a second request out of the
// body; a NUL byte would cut the URL short. Neither reaches the wire.
TEST_F(CurlTransportTest, RefusedRequestsNeverReachTheServer) {
    LocalHttpServer server([](const ReceivedRequest&, LocalHttpServer::Reply& reply) { reply.Respond(200, "ok"); });
    const std::string smuggled = "POST /admin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
    struct Case {
        const char* name;
        HttpRequest request;
        const char* error;
    };
    const Case cases[] = {
        {"Content-Length: 0", To(server.url("/a"), smuggled, {{"Content-Length", "0"}}),
         "Request header not allowed: Content-Length"},
        {"Transfer-Encoding", To(server.url("/a"), "0\r\n\r\n" + smuggled, {{"Transfer-Encoding", "chunked"}}),
         "Request header not allowed: Transfer-Encoding"},
        {"header line break", To(server.url("/a"), "x", {{"X-Id", "1\r\nContent-Length: 0"}}),
         "Invalid request header value: X-Id"},
        {"NUL in the url", To(server.url("/a") + std::string("\0/../admin", 10)), "Invalid URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResult result = Send(c.request);
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(result.statusCode, 0);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

// A redirect to another origin would carry the body and the custom headers (an API key)
// there: it is not followed, and the caller gets the redirect itself.
TEST_F(CurlTransportTest, RedirectToAnotherOriginIsReportedNotFollowed) {
    LocalHttpServer other([](const ReceivedRequest&, LocalHttpServer::Reply& reply) { reply.Respond(200, "stolen"); });
    for (int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        const std::string location = "Location: " + other.url("/collect") + "\r\n";
        LocalHttpServer server([&](const ReceivedRequest&, LocalHttpServer::Reply& reply) {
            reply.Respond(status, "moved", location);
        });
        HttpResult result = Send(To(server.url("/submit"), "secret body", {{"X-Api-Key", "k-123"}}));
        EXPECT_TRUE(result.succeeded) << result.error;
        EXPECT_EQ(result.statusCode, status);
        EXPECT_EQ(result.body, "moved");
        EXPECT_EQ(server.requestCount(), 1u);
    }
    // The same port under another host name is another origin too.
    int port = 0;
    LocalHttpServer renamed([&](const ReceivedRequest& req, LocalHttpServer::Reply& reply) {
        if (req.path == "/submit") {
            reply.Respond(307, "moved", "Location: http://localhost:" + std::to_string(port) + "/x\r\n");
        } else {
            reply.Respond(200, "followed");
        }
    });
    port = renamed.port();
    EXPECT_EQ(Send(To(renamed.url("/submit"))).statusCode, 307);
    EXPECT_EQ(renamed.requestCount(), 1u);
    EXPECT_EQ(other.requestCount(), 0u);
}

// Within the origin, 307 and 308 (which keep the method and body) are followed with the
// body and headers; the others would turn the POST into something else and are
// reported as they are; a loop ends.
TEST_F(CurlTransportTest, SameOriginRedirectsKeepingThePostAreFollowed) {
    struct Case {
        int status;
        std::string location;  // relative or absolute; {origin} is filled in
        bool followed;
    };
    const Case cases[] = {
        {307, "/next", true},
        {308, "{origin}/next", true},
        {302, "/next", false},
        {303, "/next", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        std::string location = c.location;
        LocalHttpServer server([&](const ReceivedRequest& req, LocalHttpServer::Reply& reply) {
            if (req.path == "/submit") {
                reply.Respond(c.status, "moved", "Location: " + location + "\r\n");
            } else {
                reply.Respond(200, "arrived");
            }
        });
        if (location.rfind("{origin}", 0) == 0) location.replace(0, 8, server.origin());
        HttpResult result = Send(To(server.url("/submit"), "the body", {{"X-Api-Key", "k-123"}}));
        EXPECT_TRUE(result.succeeded) << result.error;
        std::vector<ReceivedRequest> got = server.requests();
        if (c.followed) {
            EXPECT_EQ(result.statusCode, 200);
            EXPECT_EQ(result.body, "arrived");
            ASSERT_EQ(got.size(), 2u);
            EXPECT_EQ(got[1].method, "POST");
            EXPECT_EQ(got[1].path, "/next");
            EXPECT_EQ(got[1].body, "the body");
            EXPECT_EQ(got[1].headers["x-api-key"], "k-123");
        } else {
            EXPECT_EQ(result.statusCode, c.status);
            EXPECT_EQ(result.body, "moved");
            EXPECT_EQ(got.size(), 1u);
        }
    }

    LocalHttpServer loop([](const ReceivedRequest&, LocalHttpServer::Reply& reply) {
        reply.Respond(307, "again", "Location: /submit\r\n");
    });
    HttpResult result = Send(To(loop.url("/submit")));
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.error, "Too many redirects");
    EXPECT_EQ(loop.requestCount(), 6u);
}

// The total limit is one deadline for the whole exchange: a chain of slow same-origin
// redirects, each well within it, runs out of it together.
TEST_F(CurlTransportTest, TheTotalLimitSpansEveryRedirect) {
    LocalHttpServer server([](const ReceivedRequest& req, LocalHttpServer::Reply& reply) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const int hop = std::stoi(req.path.substr(2));  // "/r0" ... "/r5"
        if (hop < 5) {
            reply.Respond(307, "moved", "Location: /r" + std::to_string(hop + 1) + "\r\n");
        } else {
            reply.Respond(200, "arrived");
        }
    });
    HttpRequest request = To(server.url("/r0"));
    request.totalTimeoutMs = 300;
    HttpResult result = Send(std::move(request));
    EXPECT_FALSE(result.succeeded) << result.body;
    EXPECT_EQ(result.statusCode, 0);
    EXPECT_NE(result.error.find("Timeout"), std::string::npos) << result.error;
    EXPECT_LT(server.requestCount(), 6u) << "the last hop was reached";
}

// The body is capped while it arrives, whether its length is declared or not; a larger
// one fails without being kept.
TEST_F(CurlTransportTest, ResponseBodyOverTheCapFails) {
    constexpr std::size_t kCap = 64 * 1024;
    struct Case {
        const char* name;
        std::size_t cap;  // 0: the default
        std::size_t size;
        bool chunked;
        bool delivered;
    };
    const Case cases[] = {
        {"declared, one byte over", kCap, kCap + 1, false, false},
        {"streamed without a length", kCap, 64 * kCap, true, false},
        {"exactly the cap", kCap, kCap, false, true},
        {"streamed, within the cap", kCap, kCap - 10, true, true},
        {"default cap, declared 9 MiB", 0, std::size_t{9} << 20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server([&](const ReceivedRequest&, LocalHttpServer::Reply& reply) {
            const std::string piece(4096, 'x');
            std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
            head += c.chunked ? "Transfer-Encoding: chunked\r\n\r\n" : "Content-Length: " + std::to_string(c.size) + "\r\n\r\n";
            if (!reply.Send(head)) return;
            for (std::size_t sent = 0; sent < c.size;) {
                const std::size_t n = std::min(piece.size(), c.size - sent);
                std::string chunk = piece.substr(0, n);
                if (c.chunked) {
                    char size[16];
                    std::snprintf(size, sizeof size, "%zx\r\n", n);
                    chunk = size + chunk + "\r\n";
                }
                if (!reply.Send(chunk)) return;  // the client gave up
                sent += n;
            }
            if (c.chunked) reply.Send("0\r\n\r\n");
        });
        HttpRequest request = To(server.url("/big"));
        request.maxResponseBytes = c.cap;
        HttpResult result = Send(std::move(request));
        if (c.delivered) {
            EXPECT_TRUE(result.succeeded) << result.error;
            EXPECT_EQ(result.body.size(), c.size);
        } else {
            EXPECT_FALSE(result.succeeded);
            EXPECT_TRUE(result.body.empty());
            const std::size_t cap = c.cap ? c.cap : engine::net::kDefaultMaxResponseBytes;
            EXPECT_EQ(result.error, "Response body larger than " + std::to_string(cap) + " bytes");
        }
    }
}

// A port nothing listens on: bound once to get a free number, then closed.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

TEST_F(CurlTransportTest, NetworkFailuresAreErrorsWithoutAStatus) {
    LocalHttpServer silent([](const ReceivedRequest&, LocalHttpServer::Reply& reply) { reply.Hold(); });
    HttpRequest slow = To(silent.url("/slow"));
    slow.totalTimeoutMs = 300;
    HttpResult result = Send(std::move(slow));
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.statusCode, 0);
    EXPECT_NE(result.error.find("Timeout"), std::string::npos) << result.error;

    result = Send(To("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.statusCode, 0);
    EXPECT_NE(result.error.find("connect"), std::string::npos) << result.error;
}

}  // namespace
