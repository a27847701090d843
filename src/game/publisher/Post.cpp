#include "game/publisher/Post.h"

#include <utility>

#include "engine/loop/Engine.h"
#include "game/publisher/HttpExchange.h"
#include "game/publisher/NetworkDispatcher.h"

namespace CorvelFramework::Network {

Post::Post(std::string url, std::string postData, Headers headers)
    : url_(std::move(url)), postData_(std::move(postData)), headers_(std::move(headers)) {}

Post::Post(std::string url) : Post(std::move(url), "0", Headers{}) {}

Post::~Post() { Cancel(); }

void Post::Process() {
    if (Ended()) return;
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) {
        RaiseOnFail(rx::Error{"No engine to deliver the response"});
        return;
    }
    Cancel();
    // std::string already holds the UTF-8 bytes that go on the wire.
    auto exchange = std::make_shared<HttpExchange>(url_, postData_, headers_, connectTimeoutMs_, totalTimeoutMs_);
    running_ = exchange;
    // Runs on the main thread, and only while this Post has not cancelled the exchange:
    // its destructor and Dispose cancel, so `this` is alive whenever this runs.
    engine->Service<NetworkDispatcher>().Start(std::move(exchange), [this](const HttpExchange& done) {
        running_.reset();
        responseCode_ = done.statusCode();
        if (done.succeeded()) {
            RaiseOnNext(done.responseBody());
        } else {
            RaiseOnFail(rx::Error{done.error()});
        }
    });
}

void Post::Dispose() {
    Cancel();
    NetworkOperation<std::string>::Dispose();
}

std::string Post::ToString() const { return "HttpRequest: CorvelFramework.Network.Post - url: " + url_; }

void Post::SetTimeouts(long connectMs, long totalMs) {
    connectTimeoutMs_ = connectMs;
    totalTimeoutMs_ = totalMs;
}

void Post::Cancel() {
    if (running_) {
        running_->Cancel();
        running_.reset();
    }
}

}  // namespace CorvelFramework::Network
