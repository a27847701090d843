// The main thread's cost of sending a large body: one Post::Process() of 1 to 64 MiB,
// handed through the engine's HTTP service to a transport that keeps nothing. Time per
// Process(), which should not grow with the body. The frame that reaps the replaced
// request runs between sends, outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/loop/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/HttpTransport.h"
#include "game/publisher/Post.h"

namespace {

class DroppingTransport final : public engine::net::HttpTransport {
public:
    void Start(RequestId, engine::net::HttpRequest request) override { benchmark::DoNotOptimize(request.body.data()); }
    void Cancel(RequestId) override {}
    bool Poll(RequestId&, engine::net::HttpResult&) override { return false; }
};

void BM_PostProcess(benchmark::State& state) {
    engine::Engine engine;
    engine.Service<engine::net::HttpClient>().SetTransport(std::make_unique<DroppingTransport>());
    std::string body(static_cast<std::size_t>(state.range(0)), 'x');
    CorvelFramework::Network::Post post("http://host/upload", std::move(body), {{"Content-Type", "application/json"}});
    for (auto _ : state) {
        post.Process();
        state.PauseTiming();
        engine.Tick(1.f / 60.f);
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(state.range(0) >> 20) + " MiB body");
}
BENCHMARK(BM_PostProcess)->Arg(1 << 20)->Arg(50 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
