/*
 * Checks how pause, resume and quit reach the listeners. Recorders write their name and the call
 * into one shared log, so a single comparison covers who was called, how often and in what order.
 * Repeated or unmatched changes must add nothing.
 */
#include "engine/loop/ApplicationEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::ApplicationEvents;

class Recorder final : public engine::ApplicationListener {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // Runs after the pause is logged, so a test can change the listener list in the middle of a
    // call.
    std::function<void()> onPause;

    void OnApplicationPause() override {
        log_.push_back(name_ + ".pause");
        if (onPause) onPause();
    }
    void OnApplicationResume() override { log_.push_back(name_ + ".resume"); }
    void OnApplicationQuit() override { log_.push_back(name_ + ".quit"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(ApplicationEventsTest, ListenersHearEachChangeOnceInOrder) {
    std::vector<std::string> log;
    ApplicationEvents events;
    Recorder a("a", log), b("b", log);
    events.AddListener(a);
    events.AddListener(b);
    events.Resume();  // not paused: nothing to report
    events.Pause();
    events.Pause();
    events.Resume();
    events.Quit();
    events.Pause();  // after the quit nothing is reported
    events.Quit();
    EXPECT_EQ(log, (std::vector<std::string>{"a.pause", "b.pause", "a.resume", "b.resume", "a.quit", "b.quit"}));
}

TEST(ApplicationEventsTest, AListenerRemovedDuringACallIsNotCalledAndOneAddedWaits) {
    std::vector<std::string> log;
    ApplicationEvents events;
    Recorder a("a", log), b("b", log), c("c", log);
    // Recorder a is called first, so b is removed before its turn.
    a.onPause = [&] {
        events.RemoveListener(b);
        events.AddListener(c);
    };
    events.AddListener(a);
    events.AddListener(b);
    events.Pause();
    EXPECT_EQ(log, (std::vector<std::string>{"a.pause"}));
    events.Resume();
    // Recorder c, added during the pause, is left out of that call but hears the resume.
    EXPECT_EQ(log, (std::vector<std::string>{"a.pause", "a.resume", "c.resume"}));
}

}  // namespace
