#pragma once
// GameHarness: what a game or scenario test runs on. An engine with an in-memory save
// store, a fixed dt (1/60 s unless the test says otherwise), a captured log, and scenes
// built from code or from the shipped content. The process-wide state the game reads
// (the screen, the render settings, the listener's volume and pause, the layer names,
// the bus's raise observer) is at its defaults when a harness starts, whatever an
// earlier test of the process left there, and again once it is gone; the log is on
// while it lives, and the log switch is the caller's again afterwards.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Vector2.h"

namespace harness {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

class GameHarness {
public:
    explicit GameHarness(float dt = 1.f / 60.f);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::Engine& engine() { return engine_; }
    float dt() const { return dt_; }

    // Runs n frames of dt.
    void Step(int frames = 1);
    // Runs frames until the predicate holds; false if it never did within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Runs frames covering at least `seconds` of game time.
    void RunFor(float seconds);

    // An empty scene made in code, loaded and active.
    engine::Scene& CodeScene(std::string name = "Test");
    // A scene of the build made from a builder; loads at the start of the next frame.
    void AddScene(std::string name, std::function<void(engine::Scene&)> fill);

    // The shipped game, as the executable starts it: content, types, the main scene
    // (loading at the next frame). An empty save folder keeps the store in memory.
    // Returns the start error, empty when the game is on its way.
    std::string StartShippedGame(const std::string& saveDir = {});

    // Scripted fingers, in screen pixels (origin bottom-left). Each takes effect in the
    // input phase of the next frame, as a real touch would.
    void PressFinger(engine::Vector2 at, int finger = 0);
    void MoveFinger(engine::Vector2 to, int finger = 0);
    void ReleaseFinger(int finger = 0);
    // Presses at `from`, moves in equal steps to `to` over `frames` frames, releases.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames, int finger = 0);
    // A press and a release one frame apart.
    void Tap(engine::Vector2 at, int finger = 0);

    // Heap allocations made by `work` and the whole frame that follows it, over `frames`
    // rounds, after `warmUp` uncounted rounds of work and step.
    long AllocationsOf(const std::function<void()>& work, int frames = 20, int warmUp = 5);

    // Captured log (the standard-error writer is replaced while the harness lives).
    const std::vector<LogLine>& log() const { return log_; }
    bool Logged(std::string_view fragment) const;
    int CountLogged(std::string_view fragment) const;
    void ClearLog() { log_.clear(); }

private:
    // Made before the engine and gone after it, so that nothing the engine does while it
    // starts or is torn down is left behind.
    struct ProcessDefaults {
        ProcessDefaults() { Reset(); }
        ~ProcessDefaults() { Reset(); }
        ProcessDefaults(const ProcessDefaults&) = delete;
        ProcessDefaults& operator=(const ProcessDefaults&) = delete;
        static void Reset();
    };

    std::vector<LogLine> log_;  // declared before the engine: teardown may still log
    engine::Log::Sink previousSink_;
    bool previousEnabled_;
    ProcessDefaults defaults_;
    engine::Engine engine_;
    float dt_;
};

}  // namespace harness
