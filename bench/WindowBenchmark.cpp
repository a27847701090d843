// Frames drawn offscreen (SDL's offscreen driver, so no display is needed), each at the
// phone's 1080 x 1920 and at the window's 540 x 960:
//   - Calibration: the yardstick scene, a track under 2,000 lit instanced shapes (1,200
//     boxes and 800 hexagonal prisms in two colours), one light, fog, 300 blended
//     particles, 20 interface quads and 7 lines of text;
//   - LevelN/Moment: the busiest moments of levels 1, 6 and 12 as the bot plays them
//     (from a save with the shop's upgrades bought, so it reaches every level's end): a
//     gate row close ahead with the shots flying, the minigame, the finish rows going up
//     in their effects;
//   - Level1/Window: level 1 after five seconds into the window's own multisampled
//     framebuffer.
// One frozen moment is drawn again and again, each frame timed to the GPU's end. The
// counters: fps, draw_calls, meshes, culled, and vs_calibration, the frame's time over
// the calibration scene's at the same size in the same run (the aim: at most 1).
// LP_NUM_THREADS or taskset choose the software renderer's cores.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/EventTrace.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/window/GameSession.h"
#include "app/window/Graphics.h"
#include "app/image/PngFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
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

// The calibration scene's seconds per frame by image size, for the rows after it.
std::map<std::pair<int, int>, double>& CalibrationTimes() {
    static std::map<std::pair<int, int>, double> times;
    return times;
}

// A save folder of its own for each case, removed at the end.
class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "chamber-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~SaveFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// With CHAMBER_BENCH_PICTURES=FOLDER each case also writes the frame it draws there as a
// PNG named after the case (to see that a moment is the one meant).
void WritePicture(std::string name, int w, int h) {
    const char* folder = std::getenv("CHAMBER_BENCH_PICTURES");
    std::vector<std::uint8_t> rgba;
    if (!folder || !SharedGraphics().renderer->ReadPixels(w, h, rgba)) return;
    for (char& c : name)
        if (c == '/') c = '_';
    if (!app::WritePng((std::filesystem::path(folder) / (name + ".png")).string(), w, h, rgba))
        std::cerr << "cannot write the picture of " << name << "\n";
}

void DrawFrames(benchmark::State& state, const std::string& name, Engine& engine, int w, int h,
                bool calibration = false) {
    app::Graphics& g = SharedGraphics();
    if (!g.renderer) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    const bool window = w == 0;
    if (window) {
        // The window's own framebuffer, multisampled as the window was given.
        g.renderer->UseWindowTarget();
        w = g.window->pixelWidth();
        h = g.window->pixelHeight();
    } else if (!g.renderer->UseOffscreenTarget(w, h)) {
        state.SkipWithError("no offscreen image of that size");
        return;
    }
    state.counters["samples"] = window ? g.window->samples() : 0;
    // The first frames compile shaders and warm caches.
    for (int i = 0; i < 3; ++i) g.renderer->Render(engine, w, h);
    g.renderer->Finish();
    if (!window) WritePicture(name, w, h);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        g.renderer->Render(engine, w, h);
        g.renderer->Finish();
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const FrameStats& s = g.renderer->stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["meshes"] = s.instances;
    state.counters["culled"] = s.culled;
    state.counters["triangles"] = s.triangles;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (window || state.iterations() == 0) return;
    const double perFrame = elapsed / static_cast<double>(state.iterations());
    auto& times = CalibrationTimes();
    if (calibration) {
        times[{w, h}] = perFrame;
    } else if (const auto it = times.find({w, h}); it != times.end() && it->second > 0.0) {
        state.counters["vs_calibration"] = perFrame / it->second;
    }
}

// The yardstick: what desktop-gl.md's measurements drew.
void Calibration(benchmark::State& state, int w, int h) {
    RenderSettings::Reset();
    Screen::SetResolution(1080, 1920);
    Engine engine;
    SceneObject& cam = engine.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.f, 9.f, -11.f});
    cam.transform().SetEulerAngles({28.f, 0.f, 0.f});
    cam.AddComponent<Camera>().SetFarClipPlane(400.f);
    engine.CreateObject("Sun").AddComponent<Light>();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({0.75f, 0.89f, 0.96f, 1.f});
    RenderSettings::SetFogDistances(40.f, 160.f);
    auto floor = std::make_unique<Material>("Floor");
    floor->SetColor({0.85f, 0.82f, 0.78f, 1.f});
    floor->SetMainTexture("Floor");
    SceneObject& track = engine.CreateObject("Track");
    track.transform().SetPosition({0.f, -0.1f, 200.f});
    track.transform().SetLocalScale({12.f, 0.2f, 420.f});
    auto& trackMesh = track.AddComponent<MeshRenderer>();
    trackMesh.SetMesh(PrimitiveMesh::Cube);
    trackMesh.SetSharedMaterial(floor.get());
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
    for (int i = 0; i < 20; ++i) {
        SceneObject& quad = engine.CreateObject("Quad", &canvas.transform());
        auto& rt = quad.AddComponent<RectTransform>();
        rt.SetSizeDelta({160.f, 90.f});
        rt.SetAnchoredPosition({-440.f + 220.f * static_cast<float>(i % 5), -850.f + 110.f * static_cast<float>(i / 5)});
        quad.AddComponent<Image>().SetColor({0.1f, 0.12f, 0.16f, 0.6f});
    }
    for (int i = 0; i < 7; ++i) {
        SceneObject& line = engine.CreateObject("Line", &canvas.transform());
        auto& rt = line.AddComponent<RectTransform>();
        rt.SetSizeDelta({900.f, 80.f});
        rt.SetAnchoredPosition({0.f, 700.f - 120.f * static_cast<float>(i)});
        line.AddComponent<UiText>().SetText("LEVEL 1  1234 coins");
    }
    for (int i = 0; i < 60; ++i) engine.Tick(1.f / 60.f);
    DrawFrames(state, "Calibration_" + std::to_string(w) + "x" + std::to_string(h), engine, w, h, true);
    RenderSettings::Reset();
}

enum class Moment { GateRow, Minigame, Finish };

struct MomentWatch {
    bool started = false;
    int minigameAt = -1, finishAt = -1;
    int frame = 0;
    static void OnEvent(GameEventType type, void* context) {
        auto& w = *static_cast<MomentWatch*>(context);
        if (type == GameEventType::GameStart) w.started = true;
        if (type == GameEventType::MinigameEnter && w.minigameAt < 0) w.minigameAt = w.frame;
        if (type == GameEventType::ReachedFinish && w.finishAt < 0) w.finishAt = w.frame;
    }
};

// Half a second into the minigame and into the finish rows: the bullets land on their
// spots, the first rows go up.
constexpr int kIntoMoment = 30;
constexpr int kMaxFrames = 8000;

// A save with the shop's upgrades bought: the bot with them wins every level.
bool WriteUpgradedSave(const std::string& folder) {
    if (folder.empty()) return false;
    auto store = KeyValueStore::Open(std::filesystem::path(folder) / KeyValueStore::kFileName);
    if (!store) return false;
    for (const char* key : {"damagelevel", "fireRatelevel", "fireRangelevel", "weaponlevel", "bulletCountlevel"})
        store->SetInt(key, 12);
    store->Flush();
    return true;
}

void LevelMoment(benchmark::State& state, int level, Moment moment, int w, int h) {
    RenderSettings::Reset();
    Screen::SetResolution(1080, 1920);
    SaveFolder save;
    if (!WriteUpgradedSave(save.path())) {
        state.SkipWithError("no save folder");
        return;
    }
    app::Options options;
    options.saveDir = save.path();
    options.level = level;
    options.seed = 1;
    app::GameSession session;
    if (session.Start(options, std::cerr)) {
        state.SkipWithError("the game does not start");
        return;
    }
    Engine& engine = session.engine();
    std::ostringstream quiet;
    std::optional<app::EventTrace> trace(std::in_place, engine, quiet);
    MomentWatch watch;
    trace->SetListener(&MomentWatch::OnEvent, &watch);
    std::optional<app::AutoplayBot> bot(std::in_place, engine, false);
    std::vector<app::TrackThing> ahead;
    bool there = false;
    for (watch.frame = 1; watch.frame <= kMaxFrames && !there; ++watch.frame) {
        engine.Tick(1.f / 60.f);
        switch (moment) {
            case Moment::GateRow:
                if (watch.started && bot->track().character()) {
                    bot->track().LookAround(0.f, 14.f, ahead);
                    for (const app::TrackThing& t : ahead)
                        there = there || t.kind == app::ThingKind::Gate || t.kind == app::ThingKind::BarredGate;
                }
                break;
            case Moment::Minigame: there = watch.minigameAt > 0 && watch.frame >= watch.minigameAt + kIntoMoment; break;
            case Moment::Finish: there = watch.finishAt > 0 && watch.frame >= watch.finishAt + kIntoMoment; break;
        }
    }
    // The moment stands still while it is drawn: nobody steers, nothing ticks.
    bot.reset();
    trace.reset();
    if (!there) {
        state.SkipWithError("the bot never reached the moment");
    } else {
        state.counters["frame"] = watch.frame - 1;
        DrawFrames(state, "Level" + std::to_string(level) + "_" + std::to_string(static_cast<int>(moment)) + "_" +
                              std::to_string(w) + "x" + std::to_string(h),
                   engine, w, h);
    }
    engine.NotifyQuit();
}

void Level1Window(benchmark::State& state) {
    RenderSettings::Reset();
    Screen::SetResolution(1080, 1920);
    SaveFolder save;
    app::Options options;
    options.saveDir = save.path();
    app::GameSession session;
    if (save.path().empty() || session.Start(options, std::cerr)) {
        state.SkipWithError("the game does not start");
        return;
    }
    for (int i = 0; i < 300; ++i) session.engine().Tick(1.f / 60.f);
    DrawFrames(state, "Level1_Window", session.engine(), 0, 0);
    session.engine().NotifyQuit();
}

}  // namespace

int main(int argc, char** argv) {
    const std::pair<int, int> sizes[] = {{1080, 1920}, {540, 960}};
    const std::pair<const char*, Moment> moments[] = {
        {"GateRow", Moment::GateRow}, {"Minigame", Moment::Minigame}, {"Finish", Moment::Finish}};
    for (const auto& [w, h] : sizes) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(("Calibration/" + size).c_str(),
                                     [w = w, h = h](benchmark::State& s) { Calibration(s, w, h); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (int level : {1, 6, 12})
            for (const auto& [name, moment] : moments)
                benchmark::RegisterBenchmark(
                    ("Level" + std::to_string(level) + "/" + name + "/" + size).c_str(),
                    [level, moment = moment, w = w, h = h](benchmark::State& s) { LevelMoment(s, level, moment, w, h); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
    }
    // Into the window's framebuffer (540 x 960, with its samples) instead of an image.
    benchmark::RegisterBenchmark("Level1/Window", Level1Window)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
