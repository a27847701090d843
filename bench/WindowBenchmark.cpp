// Frames drawn offscreen (SDL's offscreen driver, so no display is needed): level 1 of
// the shipped game after five seconds of play, and a busy stretch of track (2,000
// lit shapes of two kinds and two colours, particles, a text layer), at the phone's
// 1080 x 1920 and at the window's 540 x 960; level 1 also into the window's own
// multisampled framebuffer. A frame is timed to the GPU's end; the
// counters say what a frame costs in draw calls and how much culling left out.
// LP_NUM_THREADS or taskset choose the software renderer's cores.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/window/GameSession.h"
#include "app/window/Graphics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiText.h"

namespace {

using namespace engine;

// One context for the whole program; every case draws into an offscreen image.
app::Graphics& SharedGraphics() {
    static app::Graphics graphics;
    static bool tried = false;
    if (!tried) {
        tried = true;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::sdl2::WindowSettings ws;
        ws.hidden = true;
        ws.vsync = false;
        // On failure (said on std::cerr) there is no renderer, and every case skips.
        static_cast<void>(graphics.Open(ws, std::cerr));
    }
    return graphics;
}

void DrawFrames(benchmark::State& state, Engine& engine) {
    app::Graphics& g = SharedGraphics();
    if (!g.renderer) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    if (w == 0) {
        // The window's own framebuffer, multisampled as the window was given.
        g.renderer->UseWindowTarget();
        w = g.window->pixelWidth();
        h = g.window->pixelHeight();
    } else if (!g.renderer->UseOffscreenTarget(w, h)) {
        state.SkipWithError("no offscreen image of that size");
        return;
    }
    state.counters["samples"] = w == static_cast<int>(state.range(0)) ? 0 : g.window->samples();
    Screen::SetResolution(1080, 1920);
    // The first frames compile shaders and warm caches.
    for (int i = 0; i < 3; ++i) g.renderer->Render(engine, w, h);
    g.renderer->Finish();
    for (auto _ : state) {
        g.renderer->Render(engine, w, h);
        g.renderer->Finish();
    }
    const FrameStats& s = g.renderer->stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["meshes"] = s.instances;
    state.counters["culled"] = s.culled;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Level1(benchmark::State& state) {
    app::Options options;
    options.saveDir = "/tmp/chamber-bench-save";
    app::GameSession session;
    if (session.Start(options, std::cerr)) {
        state.SkipWithError("the game does not start");
        return;
    }
    for (int i = 0; i < 300; ++i) session.engine().Tick(1.f / 60.f);
    DrawFrames(state, session.engine());
    session.engine().NotifyQuit();
}

void BusyTrack(benchmark::State& state) {
    Engine engine;
    SceneObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.f, 9.f, -11.f});
    cam.transform().SetEulerAngles({28.f, 0.f, 0.f});
    cam.AddComponent<Camera>().SetFarClipPlane(400.f);
    engine.CreateObject("Sun").AddComponent<Light>();
    auto red = std::make_unique<Material>("Red");
    red->SetColor({0.9f, 0.25f, 0.2f, 1.f});
    auto blue = std::make_unique<Material>("Blue");
    blue->SetColor({0.25f, 0.7f, 0.95f, 1.f});
    for (int i = 0; i < 2000; ++i) {
        SceneObject& o = engine.CreateObject("Shape");
        o.transform().SetPosition({static_cast<float>(i % 10) - 4.5f, 0.5f, static_cast<float>(i / 10) * 1.5f});
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(i < 1200 ? PrimitiveMesh::Cube : PrimitiveMesh::HexPrism);
        r.SetSharedMaterial(i % 2 ? red.get() : blue.get());
    }
    SceneObject& sparks = engine.CreateObject("Sparks");
    sparks.transform().SetPosition({0.f, 1.f, 10.f});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    ps.startLifetime = 2.f;
    ps.emissionRate = 150.f;
    ps.maxParticles = 300;
    ps.loop = true;
    ps.duration = 10.f;
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 7; ++i) {
        SceneObject& line = engine.CreateObject("Line", &canvas.transform());
        auto& rt = line.AddComponent<RectTransform>();
        rt.SetSizeDelta({900.f, 80.f});
        rt.SetAnchoredPosition({0.f, 700.f - 120.f * static_cast<float>(i)});
        line.AddComponent<UiText>().SetText("LEVEL 1  1234 coins");
    }
    for (int i = 0; i < 60; ++i) engine.Tick(1.f / 60.f);
    DrawFrames(state, engine);
}

}  // namespace

// 0 x 0: into the window's framebuffer (540 x 960, with its samples) instead of an image.
BENCHMARK(Level1)->Args({1080, 1920})->Args({540, 960})->Args({0, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BusyTrack)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
