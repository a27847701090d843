#include "game/publisher/Post.h"

#include <utility>

#include "engine/loop/Engine.h"
#include "engine/net/HttpClient.h"

namespace CorvelFramework::Network {

Post::Post(std::string url, std::string postData, Headers headers)
    : url_(std::move(url)), postData_(std::move(postData)), headers_(std::move(headers)) {}

Post::Post(std::string url) : Post(std::move(url), "0", Headers{}) {}

Post::~Post() { running_.Cancel(); }

void Post::Process() {
    if (Ended()) return;
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) {
        RaiseOnFail(rx::Error{"No engine to deliver the response"});
        return;
    }
    running_.Cancel();
    // std::string already holds the UTF-8 bytes that go on the wire; the request shares
    // them. Limits left at 0 become the service's defaults.
    engine::net::HttpRequest request;
    request.url = url_;
    request.body = postData_;
    request.headers = headers_;
    request.connectTimeoutMs = connectTimeoutMs_;
    request.totalTimeoutMs = totalTimeoutMs_;
    request.maxResponseBytes = maxResponseBytes_;
    // Runs on the main thread, and only while this Post has not cancelled the request:
    // its destructor and Dispose cancel, so `this` is alive whenever this runs.
    running_ = engine->Service<engine::net::HttpClient>().Send(std::move(request), [this](engine::net::HttpResult& done) {
        running_.Reset();
        responseCode_ = done.statusCode;
        if (done.succeeded) {
            RaiseOnNext(done.body);
        } else {
            RaiseOnFail(rx::Error{std::move(done.error)});
        }
    });
}

void Post::Dispose() {
    running_.Cancel();
    NetworkOperation<std::string>::Dispose();
}

std::string Post::ToString() const { return "HttpRequest: CorvelFramework.Network.Post - url: " + url_; }

void Post::SetTimeouts(long connectMs, long totalMs) {
    connectTimeoutMs_ = connectMs;
    totalTimeoutMs_ = totalMs;
}

void Post::SetMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }

}  // namespace CorvelFramework::Network
