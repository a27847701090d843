/*
 * Drives an engine by hand for tests, advancing it by dt_ per frame. Step, RunUntil and RunFor all
 * come down to Tick, while the finger calls only pass input on, so a test steps after them; Drag
 * and Tap include those frames. The constructor takes over the process-wide log and the destructor
 * gives it back, and log_ keeps the lines that Logged searches.
 */
#include "harness/GameHarness.h"

#include <cmath>

#include "app/GameStart.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Screen.h"
#include "game/core/EventManager.h"
#include "support/AllocationCounter.h"

namespace harness {

// The sink captures this, so the harness must not move, and nested harnesses have to end in
// reverse order to restore the right sink.
GameHarness::GameHarness(float dt)
    : previousSink_(engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
          log_.push_back(LogLine{level, std::string(text)});
      })),
      previousEnabled_(engine::Log::IsEnabled()),
      dt_(dt) {
    engine::Log::SetEnabled(true);
    engine_.Service<engine::Prefs>();  // in memory until a test swaps in a file store
}

GameHarness::~GameHarness() {
    engine::Log::SetEnabled(previousEnabled_);
    engine::Log::SetSink(std::move(previousSink_));
}

// These settings belong to the process, not the engine, and would carry over into the next test. A
// raise observer left behind could still point at a finished test's local flag.
void GameHarness::ProcessDefaults::Reset() {
    engine::Screen::Reset();
    engine::RenderSettings::Reset();
    engine::AudioListener::Reset();
    engine::LayerMask::ResetLayerNames();
    EventManager::SetRaiseObserver(nullptr, nullptr);
}

void GameHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Tick(dt_);
}

// Checks before each frame and once more after the last, so a condition that already holds costs
// no frame.
bool GameHarness::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_.Tick(dt_);
    }
    return done();
}

// Rounds up to whole frames. The small subtraction stops float error from adding one: 0.05 s at
// 1/60 s stays 3 frames, while 0.02 s becomes 2.
void GameHarness::RunFor(float seconds) { Step(static_cast<int>(std::ceil(seconds / dt_ - 1e-4f))); }

engine::Scene& GameHarness::CodeScene(std::string name) { return engine_.scenes().CreateScene(std::move(name)); }

void GameHarness::AddScene(std::string name, std::function<void(engine::Scene&)> fill) {
    engine_.scenes().AddToBuild(std::move(name), [fill = std::move(fill)](engine::Scene& s) {
        fill(s);
        return true;
    });
}

std::string GameHarness::StartShippedGame(const std::string& saveDir) {
    app::StartSettings settings;
    settings.saveDir = saveDir;
    settings.inMemoryStore = saveDir.empty();
    settings.silenceLogAfterStart = false;  // tests read the log
    auto error = app::StartGame(engine_, settings);
    return error ? *error : std::string();
}

void GameHarness::PressFinger(engine::Vector2 at, int finger) {
    engine_.Service<engine::Input>().PressFinger(finger, at);
}

void GameHarness::MoveFinger(engine::Vector2 to, int finger) {
    engine_.Service<engine::Input>().MoveFinger(finger, to);
}

void GameHarness::ReleaseFinger(int finger) { engine_.Service<engine::Input>().ReleaseFinger(finger); }

// Takes frames + 2 frames in all: one for the press, one per move and one for the release. With 0
// frames the finger lifts where it was pressed.
void GameHarness::Drag(engine::Vector2 from, engine::Vector2 to, int frames, int finger) {
    PressFinger(from, finger);
    Step();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveFinger(from + (to - from) * t, finger);
        Step();
    }
    ReleaseFinger(finger);
    Step();
}

void GameHarness::Tap(engine::Vector2 at, int finger) {
    PressFinger(at, finger);
    Step();
    ReleaseFinger(finger);
    Step();
}

// The warm-up runs before the window opens, so first-time growth is not counted.
long GameHarness::AllocationsOf(const std::function<void()>& work, int frames, int warmUp) {
    for (int i = 0; i < warmUp; ++i) {
        work();
        Step();
    }
    support::AllocationWindow window;
    for (int i = 0; i < frames; ++i) {
        work();
        Step();
    }
    return window.count();
}

bool GameHarness::Logged(std::string_view fragment) const { return CountLogged(fragment) > 0; }

// Counts matching lines, not occurrences, and case matters: "rror" finds both "Error" and "error".
int GameHarness::CountLogged(std::string_view fragment) const {
    int n = 0;
    for (const LogLine& line : log_)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace harness
