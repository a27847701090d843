#include "game/publisher/Post.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/GameHarness.h"
#include "game/publisher/NetworkDispatcher.h"
#include "support/AllocationCounter.h"

namespace {

using CorvelFramework::Network::NetworkDispatcher;
using CorvelFramework::Network::Post;

// A blocking HTTP/1.1 server on 127.0.0.1 (a free port), one connection at a time. It
// records what it received and answers with a fixed status and body; when held, it
// keeps the answer back until Release().
class TestServer {
public:
    struct Request {
        std::string requestLine;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    TestServer(int status, std::string body, bool hold = false) : status_(status), body_(std::move(body)), hold_(hold) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestServer() {
        stop_ = true;
        Release();
        thread_.join();
        ::close(listen_);
    }

    std::string url(const std::string& path = "/submit") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requestCount() const { return count_.load(); }
    Request last() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return last_;
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        hold_ = false;
        released_.notify_all();
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            ::close(client);
        }
    }

    // Reads until `done` holds, the peer closes, or the server stops.
    static bool ReadMore(int fd, std::string& into) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0) return false;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        into.append(buf, static_cast<size_t>(n));
        return true;
    }

    void Handle(int fd) {
        std::string data;
        std::size_t end;
        while ((end = data.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(fd, data)) return;
        Request req;
        std::size_t lineEnd = data.find("\r\n");
        req.requestLine = data.substr(0, lineEnd);
        for (std::size_t pos = lineEnd + 2; pos < end;) {
            std::size_t next = data.find("\r\n", pos);
            std::string line = data.substr(pos, next - pos);
            std::size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t v = line.find_first_not_of(' ', colon + 1);
            req.headers[name] = v == std::string::npos ? "" : line.substr(v);
            pos = next + 2;
        }
        std::size_t length = req.headers.count("content-length") ? std::stoul(req.headers["content-length"]) : 0;
        req.body = data.substr(end + 4);
        while (req.body.size() < length)
            if (!ReadMore(fd, req.body)) break;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            last_ = req;
            ++count_;
            released_.wait(lock, [this] { return !hold_; });
        }
        if (stop_) return;
        std::string answer = "HTTP/1.1 " + std::to_string(status_) + (status_ < 400 ? " OK" : " Error") +
                             "\r\nContent-Length: " + std::to_string(body_.size()) +
                             "\r\nConnection: close\r\n\r\n" + body_;
        ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    int status_;
    std::string body_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> count_{0};
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool hold_;
    Request last_;
    std::thread thread_;
};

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

// What a subscriber saw.
struct Seen {
    std::vector<std::string> values;
    std::vector<std::string> errors;
    int completions = 0;
    int frameOfFirst = -1;
};

void Watch(Post& post, Seen& seen, std::vector<rx::Disposable>& keep) {
    keep.push_back(post.Subscribe(
        [&seen](const std::string& v) {
            if (seen.frameOfFirst < 0) seen.frameOfFirst = engine::Time::frameCount();
            seen.values.push_back(v);
        },
        [&seen](const rx::Error& e) { seen.errors.push_back(e.message); }, [&seen] { ++seen.completions; }));
}

class PostTest : public ::testing::Test {
protected:
    // Frames with a short real pause between them: the worker needs wall-clock time.
    // The deadline only keeps a broken build from hanging.
    bool RunUntilReal(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            game.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    NetworkDispatcher& dispatcher() { return game.engine().Service<NetworkDispatcher>(); }
    static void Fast(Post& post) { post.SetTimeouts(2000, 4000); }

    harness::GameHarness game;
    std::vector<rx::Disposable> keep;
};

TEST_F(PostTest, BodyArrivesInALaterFrameAsOneValueWithoutCompletion) {
    TestServer server(200, "{\"ok\":true}");
    Post post(server.url(), "{\"score\":12}", {{"Content-Type", "application/json"}, {"X-Token", "abc 123"}});
    Fast(post);
    Seen seen;
    Watch(post, seen, keep);
    std::optional<std::string> first;
    bool firstCompleted = false;
    keep.push_back(post.AsObservable().First().Subscribe([&](const std::string& v) { first = v; },
                                                         [&] { firstCompleted = true; }));

    const int startFrame = engine::Time::frameCount();
    post.Process();
    EXPECT_TRUE(seen.values.empty()) << "delivered inside Process()";
    ASSERT_TRUE(RunUntilReal([&] { return !seen.values.empty() || !seen.errors.empty(); }));
    game.Step(5);

    EXPECT_GT(seen.frameOfFirst, startFrame);
    EXPECT_EQ(seen.values, std::vector<std::string>{"{\"ok\":true}"});
    EXPECT_TRUE(seen.errors.empty());
    EXPECT_EQ(seen.completions, 0) << "success is a value, not a completion";
    EXPECT_EQ(first, "{\"ok\":true}");
    EXPECT_TRUE(firstCompleted);
    EXPECT_EQ(post.responseCode(), 200);
    EXPECT_EQ(dispatcher().pending(), 0);

    TestServer::Request got = server.last();
    EXPECT_EQ(got.requestLine, "POST /submit HTTP/1.1");
    EXPECT_EQ(got.body, "{\"score\":12}");
    EXPECT_EQ(got.headers["content-type"], "application/json");
    EXPECT_EQ(got.headers["x-token"], "abc 123");
    EXPECT_EQ(got.headers.count("expect"), 0u);
}

TEST_F(PostTest, UrlOnlyPostSendsZeroAndNoHeadersOfItsOwn) {
    TestServer server(200, "");
    Post post(server.url("/ping"));
    Fast(post);
    Seen seen;
    Watch(post, seen, keep);
    post.Process();
    ASSERT_TRUE(RunUntilReal([&] { return !seen.values.empty() || !seen.errors.empty(); }));

    EXPECT_EQ(seen.values, std::vector<std::string>{""});
    TestServer::Request got = server.last();
    EXPECT_EQ(got.requestLine, "POST /ping HTTP/1.1");
    EXPECT_EQ(got.body, "0");
    EXPECT_EQ(got.headers["content-length"], "1");
    // Only what the client library always sends.
    for (const auto& [name, value] : got.headers)
        EXPECT_TRUE(name == "host" || name == "accept" || name == "content-length" || name == "content-type")
            << "unexpected header " << name;
}

TEST_F(PostTest, FailuresReachSubscribersAsTheStreamError) {
    TestServer failing(500, "server broke");
    struct Case {
        const char* name;
        std::string url;
        Post::Headers headers;
        const char* errorFragment;
        long code;
    };
    const Case cases[] = {
        {"error status", failing.url(), {}, "500", 500},
        {"connection refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", {}, "connect", 0},
        {"header smuggling a line", failing.url(), {{"X-Id", "1\r\nX-Evil: 1"}}, "header", 0},
        {"scheme other than http", "file:///etc/hostname", {}, "rotocol", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Post post(c.url, "data", c.headers);
        Fast(post);
        Seen seen;
        Watch(post, seen, keep);
        post.Process();
        ASSERT_TRUE(RunUntilReal([&] { return !seen.values.empty() || !seen.errors.empty(); }));
        game.Step(2);
        EXPECT_TRUE(seen.values.empty());
        ASSERT_EQ(seen.errors.size(), 1u);
        EXPECT_NE(seen.errors[0].find(c.errorFragment), std::string::npos) << seen.errors[0];
        EXPECT_EQ(seen.completions, 0);
        EXPECT_EQ(post.responseCode(), c.code);

        // The stream has ended: a late subscriber hears the error at once, and a second
        // Process() starts nothing.
        Seen late;
        Watch(post, late, keep);
        EXPECT_EQ(late.errors.size(), 1u);
        post.Process();
        EXPECT_EQ(dispatcher().pending(), 0);
    }
    EXPECT_EQ(failing.requestCount(), 1) << "the bad header must not reach the wire";
}

// A request still running when its owner goes: nothing is delivered, nothing touches
// freed memory, and shutting down does not wait for the server.
TEST_F(PostTest, EndingBeforeTheAnswerDeliversNothing) {
    enum class End { Dispose, DestroyPost, DestroyEngine };
    for (End end : {End::Dispose, End::DestroyPost, End::DestroyEngine}) {
        SCOPED_TRACE(static_cast<int>(end));
        TestServer server(200, "late", /*hold=*/true);
        auto game2 = std::make_unique<harness::GameHarness>();
        auto post = std::make_unique<Post>(server.url());
        Fast(*post);
        Seen seen;
        std::vector<rx::Disposable> handles;
        Watch(*post, seen, handles);
        post->Process();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.requestCount() == 0 && std::chrono::steady_clock::now() < deadline) {
            game2->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(server.requestCount(), 1);

        NetworkDispatcher& dispatcher = game2->engine().Service<NetworkDispatcher>();
        if (end == End::Dispose) post->Dispose();
        if (end == End::DestroyPost) post.reset();
        if (end == End::DestroyEngine) game2.reset();
        server.Release();
        if (game2) {
            while (dispatcher.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
                game2->Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_EQ(dispatcher.pending(), 0);
            game2->Step(3);
        }
        EXPECT_TRUE(seen.values.empty());
        EXPECT_TRUE(seen.errors.empty());
        EXPECT_EQ(seen.completions, 0);
        if (end == End::Dispose) {
            post->Process();  // disposed for good: starts nothing
            EXPECT_EQ(dispatcher.pending(), 0);
        }
    }
}

TEST_F(PostTest, IdleFramesAllocateNothing) {
    dispatcher();
    game.Step(3);
    support::AllocationCounter::Begin();
    game.Step(10);
    EXPECT_EQ(support::AllocationCounter::End(), 0);
}

TEST_F(PostTest, ToStringNamesTheTypeAndUrl) {
    Post post("https://example.com/api?x=1");
    EXPECT_EQ(post.ToString(), "HttpRequest: CorvelFramework.Network.Post - url: https://example.com/api?x=1");
}

}  // namespace
