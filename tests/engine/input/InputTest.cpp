/*
 * Checks how reported fingers and keys turn into per-frame state. Reports made through Input wait
 * until the input phase of the next Tick, which applies them and sets flags that last one frame.
 * Two tests walk a table of steps on one Input, each step reporting its events, ticking once and
 * comparing, so a step depends on those before it. The listener test writes callbacks and
 * component updates into one journal to show their order within the frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace input_test {

constexpr float kDt = 1.f / 60.f;

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound to the service of the engine above, which therefore has to be declared first. Each
    // test gets a fresh pair.
    Input& input = engine.Service<Input>();
};

TEST_F(InputTest, FingerFlagsFollowTheFrames) {
    struct Step {
        std::function<void(Input&)> events;  // reported before the frame
        bool listed, down, set, up;
        Vector2 delta;
    };
    // Movement is measured from the frame before: from (100, 100) to (130, 90) gives (30, -10). A
    // released finger stays listed for one frame with its up flag and last movement, then leaves
    // the list.
    const Step steps[] = {
        {[](Input& i) { i.PressFinger(0, {100, 100}); }, true, true, true, false, {0, 0}},
        {[](Input& i) { i.MoveFinger(0, {130, 90}); }, true, false, true, false, {30, -10}},
        {[](Input&) {}, true, false, true, false, {0, 0}},
        {[](Input& i) {
             i.MoveFinger(0, {140, 90});
             i.ReleaseFinger(0);
         },
         true, false, false, true, {10, 0}},
        {[](Input&) {}, false, false, false, false, {0, 0}},
        // A tap inside one frame is still seen going down and up.
        {[](Input& i) {
             i.PressFinger(3, {5, 5});
             i.ReleaseFinger(3);
         },
         true, true, false, true, {0, 0}},
        {[](Input&) {}, false, false, false, false, {0, 0}},
    };
    int frame = 0;
    for (const Step& s : steps) {
        s.events(input);
        // Before the tick the list must still be what the previous step left. When the tap is
        // reported, for example, the step before it had no finger, so the list has to be empty
        // still.
        const bool wasListed = frame > 0 && steps[frame - 1].listed;
        EXPECT_EQ(input.fingers().empty(), !wasListed) << "nothing applies before the frame";
        engine.Tick(kDt);
        ++frame;
        ASSERT_EQ(input.fingers().size(), s.listed ? 1u : 0u) << "frame " << frame;
        // Without a finger there is no element 0 to read, and the step's flags mean nothing.
        if (!s.listed) continue;
        const Finger& f = input.fingers()[0];
        EXPECT_EQ(f.down, s.down) << "frame " << frame;
        EXPECT_EQ(f.set, s.set) << "frame " << frame;
        EXPECT_EQ(f.up, s.up) << "frame " << frame;
        EXPECT_EQ(f.screenDelta(), s.delta) << "frame " << frame;
    }
    // Ages in unscaled seconds since the press.
    input.PressFinger(1, {0, 0});
    // The first tick puts the finger down at age 0 and the other three add one frame each, so the
    // age is 3/60 = 0.05 seconds.
    for (int i = 0; i < 4; ++i) engine.Tick(kDt);
    EXPECT_NEAR(input.FindFinger(1)->age, 3 * kDt, 1e-6f);
    EXPECT_EQ(input.FindFinger(7), nullptr);
}

// Records its Update with the frame number, next to the finger-down events.
class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>& journal) : journal_(journal) {}
    void Update() override {
        journal_.push_back("update " + std::to_string(Time::frameCount()));
        // Updates run after the input phase, so this press is too late for its own frame. Clearing
        // the flag keeps it to a single press.
        if (pressDuringUpdate) {
            Engine::Current().Service<Input>().PressFinger(1, {7, 7});
            pressDuringUpdate = false;
        }
    }
    bool pressDuringUpdate = false;

private:
    std::vector<std::string>& journal_;
};

TEST_F(InputTest, FingerDownFiresOnceInTheInputPhaseOfTheNextFrame) {
    std::vector<std::string> journal;
    Probe& probe = engine.CreateObject("probe").AddComponent<Probe>(journal);
    // The id is kept because it is what removes the listener later.
    const int id = input.AddFingerDownListener([&](const Finger& f) {
        journal.push_back("down " + std::to_string(f.index) + " " + std::to_string(Time::frameCount()));
    });

    input.PressFinger(0, {1, 1});
    EXPECT_TRUE(journal.empty()) << "not when reported";
    engine.Tick(kDt);
    engine.Tick(kDt);
    probe.pressDuringUpdate = true;  // reported in the middle of frame 3
    engine.Tick(kDt);
    engine.Tick(kDt);
    input.RemoveFingerDownListener(id);
    // Pressed after the listener is gone, so frame 5 journals its update and no 'down 2'.
    input.PressFinger(2, {1, 1});
    engine.Tick(kDt);
    // Each 'down' comes before the update of its frame. Finger 1, pressed during frame 3, is heard
    // in frame 4, and a finger that stays down is not announced again.
    EXPECT_EQ(journal, (std::vector<std::string>{"down 0 1", "update 1", "update 2", "update 3", "down 1 4",
                                                 "update 4", "update 5"}));
}

TEST_F(InputTest, KeysGoDownAndUpForOneFrame) {
    struct Step {
        std::function<void(Input&)> events;
        bool held, down, up;
    };
    // The steps continue from each other. In the last one the key goes down and up between two
    // frames: it is not held, yet both flags are set, so a quick tap is not lost.
    const Step steps[] = {
        {[](Input& i) { i.SetKey(KeyCode::Space, true); }, true, true, false},
        {[](Input& i) { i.SetKey(KeyCode::Space, true); }, true, false, false},  // repeat: no new press
        {[](Input& i) { i.SetKey(KeyCode::Space, false); }, false, false, true},
        {[](Input&) {}, false, false, false},
        {[](Input& i) {
             i.SetKey(KeyCode::Space, true);
             i.SetKey(KeyCode::Space, false);
         },
         false, true, true},
    };
    int frame = 0;
    for (const Step& s : steps) {
        s.events(input);
        engine.Tick(kDt);
        ++frame;
        EXPECT_EQ(input.GetKey(KeyCode::Space), s.held) << "frame " << frame;
        EXPECT_EQ(input.GetKeyDown(KeyCode::Space), s.down) << "frame " << frame;
        EXPECT_EQ(input.GetKeyUp(KeyCode::Space), s.up) << "frame " << frame;
        // A key that was never reported stays up whatever happens to Space.
        EXPECT_FALSE(input.GetKey(KeyCode::S));
    }
}

}  // namespace input_test
}  // namespace engine
