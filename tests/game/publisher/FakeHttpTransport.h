#pragma once
// FakeHttpTransport: an HttpTransport without sockets for game-side tests. It records
// every request and cancel in a FakeHttpNetwork that the test keeps, and reports only
// what the test answers. Like a real transport racing a cancel, it still reports an
// answered request after a cancel: the client must drop it.
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/HttpTransport.h"

namespace fakes {

struct FakeHttpNetwork {
    struct Sent {
        engine::net::HttpTransport::RequestId id = 0;
        engine::net::HttpRequest request;
        bool cancelled = false;
    };
    std::vector<Sent> sent;
    std::deque<std::pair<engine::net::HttpTransport::RequestId, engine::net::HttpResult>> answers;
    bool destroyed = false;

    // The outcome of the `index`-th request sent, reported at the next poll.
    void Answer(std::size_t index, engine::net::HttpResult result) {
        answers.emplace_back(sent.at(index).id, std::move(result));
    }
    void AnswerBody(std::size_t index, std::string body, long status = 200) {
        engine::net::HttpResult r;
        r.succeeded = status < 400;
        r.statusCode = status;
        r.body = std::move(body);
        if (!r.succeeded) r.error = "HTTP error " + std::to_string(status);
        Answer(index, std::move(r));
    }
};

class FakeHttpTransport final : public engine::net::HttpTransport {
public:
    explicit FakeHttpTransport(std::shared_ptr<FakeHttpNetwork> net) : net_(std::move(net)) {}
    ~FakeHttpTransport() override { net_->destroyed = true; }

    void Start(RequestId id, engine::net::HttpRequest request) override {
        net_->sent.push_back(FakeHttpNetwork::Sent{id, std::move(request), false});
    }
    void Cancel(RequestId id) override {
        for (auto& s : net_->sent)
            if (s.id == id) s.cancelled = true;
    }
    bool Poll(RequestId& id, engine::net::HttpResult& result) override {
        if (net_->answers.empty()) return false;
        id = net_->answers.front().first;
        result = std::move(net_->answers.front().second);
        net_->answers.pop_front();
        return true;
    }

private:
    std::shared_ptr<FakeHttpNetwork> net_;
};

// Puts a fake under `engine`'s HTTP service; the returned network is the test's view.
inline std::shared_ptr<FakeHttpNetwork> InstallFakeHttp(engine::Engine& engine) {
    auto net = std::make_shared<FakeHttpNetwork>();
    engine.Service<engine::net::HttpClient>().SetTransport(std::make_unique<FakeHttpTransport>(net));
    return net;
}

}  // namespace fakes
