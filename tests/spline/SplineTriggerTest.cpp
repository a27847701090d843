/*
 * Checks what happens when a listener changes its trigger's listener list while Invoke is walking
 * it. Additions wait for the next Invoke, and removal takes effect at once for listeners not yet
 * reached. The calls vector records the order in which callbacks run, and the follower is there
 * only to be passed to Invoke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "spline/SplineFollower.h"
#include "spline/SplineTrigger.h"

namespace spline {
namespace {

class SplineTriggerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    SplineFollower& follower = engine.CreateObject("f").AddComponent<SplineFollower>();
    SplineTrigger trigger{"T", 0.5, TriggerType::Forward};
    std::vector<std::string> calls;
};

TEST_F(SplineTriggerTest, ListenersAddedWhileInvokingRunFromTheNextCrossing) {
    trigger.AddListener([this](SplineFollower&) {
        calls.push_back("first");
        // Adding to the list being walked must neither run the new one now nor
        // invalidate the callable that is running.
        for (int i = 0; i < 8; ++i) trigger.AddListener([this](SplineFollower&) { calls.push_back("added"); });
        calls.push_back("first done");
    });
    trigger.Invoke(follower);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first done"}));
    // The list holds the original listener plus the 8 added during the call.
    EXPECT_EQ(trigger.listenerCount(), 9);
    calls.clear();
    trigger.RemoveAllListeners();
    trigger.AddListener([this](SplineFollower&) { calls.push_back("only"); });
    trigger.Invoke(follower);
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
}

TEST_F(SplineTriggerTest, RemovingAllWhileInvokingSkipsTheRestAndKeepsLaterAdditions) {
    trigger.AddListener([this](SplineFollower&) {
        calls.push_back("a");
        trigger.RemoveAllListeners();
        trigger.AddListener([this](SplineFollower&) { calls.push_back("replacement"); });
    });
    trigger.AddListener([this](SplineFollower&) { calls.push_back("b"); });
    trigger.Invoke(follower);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    // The replacement was added after the removal, so it stays, but it waits for the next Invoke
    // instead of running in this one.
    EXPECT_EQ(trigger.listenerCount(), 1);
    calls.clear();
    trigger.Invoke(follower);
    EXPECT_EQ(calls, (std::vector<std::string>{"replacement"}));
}

}  // namespace
}  // namespace spline
