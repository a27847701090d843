/*
 * Sends Post requests through the engine's real HTTP client with a fake transport beneath it, and
 * checks what subscribers get to see. Process() hands the request to the client, the fake records
 * it in `net->sent`, and the test queues an answer by the request's index. Nothing is delivered
 * until the game is stepped, when the client polls the fake and the Post passes the outcome to its
 * subscribers. The tests therefore subscribe first, then process, answer and step, in that order.
 */
#include "game/publisher/Post.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "game/publisher/FakeHttpTransport.h"
#include "harness/GameHarness.h"
#include "support/AllocationCounter.h"

namespace post_test {

using CorvelFramework::Network::Post;
using fakes::FakeHttpNetwork;

// What a subscriber saw.
struct Seen {
    std::vector<std::string> values;
    std::vector<std::string> errors;
    int completions = 0;
    // Stays -1 until a value arrives; later values leave it alone.
    int frameOfFirst = -1;
};

// Records all three kinds of signal in `seen`, which is captured by reference and must outlive any
// delivery. The handle goes into `keep`, so the subscription is held beyond this call.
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
    engine::net::HttpClient& client() { return game.engine().Service<engine::net::HttpClient>(); }

    // Declared before `net`, whose initialiser needs the running engine. Members are built in the
    // order they are declared, so swapping the two would use a harness that does not exist yet.
    harness::GameHarness game;
    std::shared_ptr<FakeHttpNetwork> net = fakes::InstallFakeHttp(game.engine());
    std::vector<rx::Disposable> keep;
};

TEST_F(PostTest, BodyArrivesInALaterFrameAsOneValueWithoutCompletion) {
    Post post("https://api.example/submit", "{\"score\":12}", {{"Content-Type", "application/json"}, {"X-Token", "abc"}});
    Seen seen;
    Watch(post, seen, keep);
    std::optional<std::string> first;
    bool firstCompleted = false;
    // First() ends after one value, so this subscriber sees a completion although the Post's own
    // stream sends none.
    keep.push_back(post.AsObservable().First().Subscribe([&](const std::string& v) { first = v; },
                                                         [&] { firstCompleted = true; }));

    const int startFrame = engine::Time::frameCount();
    post.Process();
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(net->sent[0].request.url, "https://api.example/submit");
    EXPECT_EQ(net->sent[0].request.body.text(), "{\"score\":12}");
    EXPECT_EQ(net->sent[0].request.headers, (Post::Headers{{"Content-Type", "application/json"}, {"X-Token", "abc"}}));
    // Answered at once: still not inside Process(), and not before a later frame.
    net->AnswerBody(0, "{\"ok\":true}");
    EXPECT_TRUE(seen.values.empty());
    // One step would be enough for the answer; the extra two would expose a second delivery.
    game.Step(3);

    // Process() and the answer both fall in startFrame, so the first step is the earliest frame
    // that can deliver.
    EXPECT_EQ(seen.frameOfFirst, startFrame + 1);
    EXPECT_EQ(seen.values, std::vector<std::string>{"{\"ok\":true}"});
    EXPECT_TRUE(seen.errors.empty());
    EXPECT_EQ(seen.completions, 0) << "success is a value, not a completion";
    EXPECT_EQ(first, "{\"ok\":true}");
    EXPECT_TRUE(firstCompleted);
    EXPECT_EQ(post.responseCode(), 200);
    EXPECT_EQ(client().pending(), 0);
}

TEST_F(PostTest, UrlOnlyPostSendsZeroWithNoHeadersAndDefaultLimits) {
    Post post("http://host/ping");
    post.Process();
    ASSERT_EQ(net->sent.size(), 1u);
    const engine::net::HttpRequest& sent = net->sent[0].request;
    EXPECT_EQ(sent.body.text(), "0");
    EXPECT_TRUE(sent.headers.empty());
    EXPECT_EQ(sent.connectTimeoutMs, 10000);
    EXPECT_EQ(sent.totalTimeoutMs, 30000);
    // 8 << 20 is 8388608 bytes, or 8 MiB.
    EXPECT_EQ(sent.maxResponseBytes, std::size_t{8} << 20);
}

// Zero or negative limits are the defaults, never "no limit".
TEST_F(PostTest, LimitsOfZeroOrLessAreTheDefaults) {
    struct Case {
        long connect, total;
        std::size_t cap;
        long wantConnect, wantTotal;
        std::size_t wantCap;
    };
    // The third row shows that each limit falls back on its own: a total of 0 becomes 30000 while
    // the given 1500 and 4096 stay. The cap is unsigned, so 0 is the only value that can stand for
    // its default.
    const Case cases[] = {
        {0, 0, 0, 10000, 30000, std::size_t{8} << 20},
        {-1, -30000, 0, 10000, 30000, std::size_t{8} << 20},
        {1500, 0, 4096, 1500, 30000, 4096},
        {250, 2500, 1, 250, 2500, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.connect) + "/" + std::to_string(c.total));
        Post post("http://host/");
        post.SetTimeouts(c.connect, c.total);
        post.SetMaxResponseBytes(c.cap);
        post.Process();
        // The fake keeps the requests of earlier cases too, so the one just sent is the last.
        const engine::net::HttpRequest& sent = net->sent.back().request;
        EXPECT_EQ(sent.connectTimeoutMs, c.wantConnect);
        EXPECT_EQ(sent.totalTimeoutMs, c.wantTotal);
        EXPECT_EQ(sent.maxResponseBytes, c.wantCap);
    }
}

// Every failure reaches the error callback once, ends the stream, and is never logged,
// also for a subscriber that gave no error callback. A refused request never reaches the
// transport.
TEST_F(PostTest, FailuresReachSubscribersOnlyAndAreNeverLogged) {
    struct Case {
        const char* name;
        std::string url;
        Post::Headers headers;
        long status;  // the fake's answer; -1: refused before the transport
        const char* error;
    };
    // Status 0 stands for a failure without any HTTP response, 500 for a response that reports an
    // error. The URL with the NUL is built with an explicit length, since a plain literal would
    // end at the NUL and lose the part under test.
    const Case cases[] = {
        {"error status", "http://host/", {}, 500, "HTTP error 500"},
        {"network error", "http://host/", {}, 0, "Couldn't connect to server"},
        {"smuggled framing", "http://host/", {{"Content-Length", "0"}}, -1, "Request header not allowed: Content-Length"},
        {"line break in a value", "http://host/", {{"X-Id", "1\r\nX-Evil: 1"}}, -1, "Invalid request header value: X-Id"},
        {"NUL in the url", std::string("http://host/a\0@evil/", 19), {}, -1, "Invalid URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.ClearLog();
        // Doubles as the index of this case's request, because `net` gathers the requests of all
        // cases.
        const std::size_t sentBefore = net->sent.size();
        Post post(c.url, "data", c.headers);
        Seen seen;
        Watch(post, seen, keep);
        std::vector<std::string> quietValues;
        // Subscribes with a value callback only, to show that an error nobody handles is neither
        // thrown nor logged.
        keep.push_back(post.Subscribe([&](const std::string& v) { quietValues.push_back(v); }));
        post.Process();
        if (c.status < 0) {
            EXPECT_EQ(net->sent.size(), sentBefore) << "refused, yet handed to the transport";
        } else {
            // Filled in by hand because AnswerBody() counts any status below 400 as success, which
            // would turn the network error's 0 into a delivered value.
            engine::net::HttpResult r;
            r.statusCode = c.status;
            r.error = c.error;
            net->Answer(sentBefore, std::move(r));
        }
        // Even a refusal, known without any network, has to wait for a later frame, so callers
        // never get a callback from within Process().
        EXPECT_TRUE(seen.errors.empty()) << "failed inside Process()";
        game.Step(2);

        EXPECT_TRUE(seen.values.empty());
        ASSERT_EQ(seen.errors.size(), 1u);
        EXPECT_NE(seen.errors[0].find(c.error), std::string::npos) << seen.errors[0];
        EXPECT_EQ(seen.completions, 0);
        EXPECT_EQ(post.responseCode(), c.status < 0 ? 0 : c.status);
        EXPECT_TRUE(quietValues.empty());
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty log.
        EXPECT_TRUE(game.log().empty()) << game.log().front().text;

        // The stream has ended: a late subscriber hears the error at once, and a second
        // Process() sends nothing.
        Seen late;
        Watch(post, late, keep);
        // No step lies between subscribing and this check, so the error must come from within
        // Subscribe().
        EXPECT_EQ(late.errors.size(), 1u);
        const std::size_t sentAfter = net->sent.size();
        post.Process();
        EXPECT_EQ(net->sent.size(), sentAfter);
        EXPECT_EQ(client().pending(), 0);
    }
}

// A request still running when its owner goes: it is cancelled, and an answer that the
// transport reports anyway is delivered to no one and touches nothing freed.
TEST_F(PostTest, EndingBeforeTheAnswerDeliversNothing) {
    enum class End { Dispose, DestroyPost, DestroyEngine };
    for (End end : {End::Dispose, End::DestroyPost, End::DestroyEngine}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Each round has its own engine, since one of them destroys it; the fixture's engine is
        // not touched.
        auto game2 = std::make_unique<harness::GameHarness>();
        std::shared_ptr<FakeHttpNetwork> net2 = fakes::InstallFakeHttp(game2->engine());
        auto post = std::make_unique<Post>("http://host/");
        Seen seen;
        std::vector<rx::Disposable> handles;
        Watch(*post, seen, handles);
        post->Process();
        game2->Step();
        ASSERT_EQ(net2->sent.size(), 1u);

        if (end == End::Dispose) post->Dispose();
        if (end == End::DestroyPost) post.reset();
        // The fake transport goes with its engine, but the test shares ownership of `net2` and can
        // still read what was recorded.
        if (end == End::DestroyEngine) game2.reset();
        // With the engine gone the sign to look for is the destroyed transport; in the other two
        // rounds the client lives on and must have passed the cancel down.
        if (end == End::DestroyEngine) {
            EXPECT_TRUE(net2->destroyed);
        } else {
            EXPECT_TRUE(net2->sent[0].cancelled);
        }
        // The fake queues this although the request is cancelled, and its Poll() will report it,
        // so dropping it is left to the client.
        net2->AnswerBody(0, "late");
        if (game2) game2->Step(3);
        EXPECT_TRUE(seen.values.empty());
        EXPECT_TRUE(seen.errors.empty());
        EXPECT_EQ(seen.completions, 0);
        if (game2) {
            EXPECT_EQ(game2->engine().Service<engine::net::HttpClient>().pending(), 0);
        }
        if (end == End::Dispose) {
            post->Process();  // disposed for good: sends nothing
            EXPECT_EQ(net2->sent.size(), 1u);
        }
        if (post) post.reset();  // after its engine: cancelling reaches nothing freed
    }
}

// A second Process() while the first runs replaces it: only the second answer arrives.
TEST_F(PostTest, ProcessingAgainReplacesTheRunningRequest) {
    Post post("http://host/");
    Seen seen;
    Watch(post, seen, keep);
    post.Process();
    post.Process();
    ASSERT_EQ(net->sent.size(), 2u);
    EXPECT_TRUE(net->sent[0].cancelled);
    // Answers are polled in the order they were queued, so the stale one reaches the client first
    // and would show up ahead of "second" if it were let through.
    net->AnswerBody(0, "first");
    net->AnswerBody(1, "second");
    game.Step(2);
    EXPECT_EQ(seen.values, std::vector<std::string>{"second"});
}

// A large body is never copied on the main thread: the bytes the transport gets are the
// caller's own buffer, on every Process().
TEST_F(PostTest, TheBodyReachesTheTransportAsTheCallersBuffer) {
    // At 4 MiB the text lies on the heap, so moving the string hands over the same buffer. A short
    // string may be stored inside the object itself, and its address would change with the move.
    std::string body(std::size_t{4} << 20, 'x');
    const char* bytes = body.data();
    Post post("http://host/upload", std::move(body), {});
    EXPECT_EQ(post.postData().data(), bytes);
    post.Process();
    // The second call shows that the first did not move the body out of the Post.
    post.Process();
    ASSERT_EQ(net->sent.size(), 2u);
    for (const auto& sent : net->sent) {
        // Compares addresses, not contents: an equal copy would fail here.
        EXPECT_EQ(static_cast<const void*>(sent.request.body.data()), bytes);
        EXPECT_EQ(sent.request.body.size(), std::size_t{4} << 20);
    }
}

TEST_F(PostTest, FramesAllocateNothingWhileARequestWaits) {
    Post post("http://host/");
    Seen seen;
    Watch(post, seen, keep);
    // Warm-up frames, so that allocations made once at the start are not counted.
    game.Step(3);
    support::AllocationCounter::Begin();
    game.Step(10);
    EXPECT_EQ(support::AllocationCounter::End(), 0) << "idle";
    post.Process();
    // Sending the request may allocate; only the frames spent waiting are measured. No answer is
    // ever queued, so the request stays pending throughout.
    game.Step(3);
    support::AllocationCounter::Begin();
    game.Step(10);
    EXPECT_EQ(support::AllocationCounter::End(), 0) << "waiting for the answer";
}

TEST_F(PostTest, ToStringNamesTheTypeAndUrl) {
    Post post("https://example.com/api?x=1");
    EXPECT_EQ(post.ToString(), "HttpRequest: CorvelFramework.Network.Post - url: https://example.com/api?x=1");
}

}  // namespace post_test
