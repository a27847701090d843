/*
 * Pins down the order in which components get their callbacks, and when scene loads, unloads and
 * destruction take effect. Recorders append each callback to a journal owned by the fixture, and a
 * test takes the journal after a step to compare it with the expected order. Changes of activation
 * act at once, while destruction and the requested loads and unloads wait for the next Tick. Tests
 * therefore check twice, once right after the request and once after the Tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Writes every callback it gets into a shared journal as "<name>.<callback>".
class Recorder : public Component {
public:
    // Keeps a reference to the journal, not a copy, so the journal has to outlive the component,
    // including its OnDestroy.
    Recorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Turned off where a test ticks frames but cares only about the other callbacks.
    bool logUpdates = true;

private:
    void Note(const char* what) { journal_.push_back(label_ + "." + what); }
    std::vector<std::string>& journal_;
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Registers a scene whose build succeeds. The fill function is copied and runs when the scene
    // is loaded, not here, so whatever it captures by reference must still exist then.
    void AddScene(const std::string& name, std::function<void(Scene&)> fill) {
        engine.scenes().AddToBuild(name, [fill](Scene& s) {
            fill(s);
            return true;
        });
    }
    // Hands over the entries and leaves the journal empty, so each comparison sees only what
    // happened since the previous Take.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, LoadWakesObjectByObjectAndStartsBeforeFirstUpdate) {
    AddScene("A", [this](Scene& s) {
        SceneObject& parent = s.CreateObject("parent");
        parent.AddComponent<Recorder>(journal, "p1");
        parent.AddComponent<Recorder>(journal, "p2");
        SceneObject& child = s.CreateObject("child", &parent.transform());
        child.AddComponent<Recorder>(journal, "c");
        SceneObject& off = s.CreateObject("off");
        off.AddComponent<Recorder>(journal, "off");
        // Switched off after its component was added. It still gets no Awake, because waking waits
        // until the build has finished.
        off.SetActive(false);
        SceneObject& disabled = s.CreateObject("disabled");
        disabled.AddComponent<Recorder>(journal, "d").SetEnabled(false);
        EXPECT_TRUE(journal.empty()) << "nothing runs while the scene is being built";
    });
    ASSERT_NE(engine.scenes().LoadImmediately("A"), nullptr);
    // Per component Awake then OnEnable, in hierarchy order; the inactive object gets
    // nothing; the disabled component is awoken but not enabled.
    EXPECT_EQ(Take(), (Journal{"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "c.Awake", "c.OnEnable",
                               "d.Awake"}));
    engine.Tick(1.f / 60);
    // Every Start comes before the first Update, rather than pairing up per component. The
    // disabled d has neither.
    EXPECT_EQ(Take(), (Journal{"p1.Start", "p2.Start", "c.Start", "p1.Update", "p2.Update", "c.Update"}));
}

TEST_F(LifecycleTest, ActivationDisableAndDeferredDestroy) {
    Scene& scene = engine.scenes().CreateScene("S");
    SceneObject& holder = scene.CreateObject("holder");
    // Inactive before the component is added; on an active object outside a scene build, Awake and
    // OnEnable would run inside AddComponent.
    holder.SetActive(false);
    Recorder& r = holder.AddComponent<Recorder>(journal, "r");
    r.logUpdates = false;
    EXPECT_TRUE(Take().empty()) << "a component on an inactive object waits";

    holder.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"r.Awake", "r.OnEnable"}));
    holder.SetActive(false);
    // No Take between the two calls, so the journal holds both halves of the toggle.
    holder.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"r.OnDisable", "r.OnEnable"})) << "Awake runs once";
    // Start has waited for this first frame, and being toggled before it did not bring Start
    // forward or double it.
    engine.Tick(0.016f);
    EXPECT_EQ(Take(), (Journal{"r.Start"}));

    // Taken before the destruction so that it can show both states: still set after Destroy, empty
    // once the frame has removed the component.
    Ref<Recorder> ref(&r);
    engine.Destroy(holder);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    EXPECT_TRUE(Take().empty());
    engine.Tick(0.016f);
    EXPECT_EQ(Take(), (Journal{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.rootCount(), 0);
}

// Teardown callbacks mirror Awake: a component that was not awoken is removed without OnDisable or
// OnDestroy.
TEST_F(LifecycleTest, NeverAwokenComponentGetsNoDestroyCallback) {
    Scene& scene = engine.scenes().CreateScene("S");
    SceneObject& o = scene.CreateObject("o");
    o.SetActive(false);
    o.AddComponent<Recorder>(journal, "r");
    engine.Destroy(o);
    engine.Tick(0.016f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, RefReadsEmptyAfterSceneUnloadAndSingleLoadReplacesScenes) {
    Ref<SceneObject> keep;
    Ref<Recorder> rec;
    // The builder fills the two Refs while the scene loads, giving the test handles to objects it
    // did not create directly.
    AddScene("A", [&](Scene& s) {
        SceneObject& o = s.CreateObject("a");
        rec = &o.AddComponent<Recorder>(journal, "a");
        keep = &o;
    });
    AddScene("B", [&](Scene& s) { s.CreateObject("b").AddComponent<Recorder>(journal, "b"); });
    ASSERT_NE(engine.scenes().LoadImmediately("A"), nullptr);
    engine.Tick(0.016f);
    // Drops the entries from loading and from the first frame, so the last comparison starts with
    // the unload of A.
    Take();
    ASSERT_TRUE(keep);

    auto op = engine.scenes().LoadScene("B", LoadSceneMode::Single);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(keep) << "a load requested during a frame happens in the next one";
    engine.Tick(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(keep);
    EXPECT_FALSE(rec);
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
    EXPECT_EQ(engine.scenes().GetSceneAt(0)->name(), "B");
    // The old scene is torn down before the new one wakes, and b gets its Start and first Update
    // in the same Tick.
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable", "b.Start", "b.Update"}));
}

TEST_F(LifecycleTest, AsyncLoadNeverCompletesInsideTheCall) {
    AddScene("Main", [](Scene& s) { s.CreateObject("main"); });
    AddScene("Level1", [](Scene& s) { s.CreateObject("env"); });
    ASSERT_NE(engine.scenes().LoadImmediately("Main"), nullptr);
    int completions = 0;
    int frameSeen = -1;
    auto op = engine.scenes().LoadSceneAsync("Level1", LoadSceneMode::Additive);
    // The callback runs inside the Tick, when the new scene can already be found by name.
    op->OnCompleted([&](AsyncOperation&) {
        ++completions;
        frameSeen = engine.time().frameCount;
        EXPECT_NE(engine.scenes().GetSceneByName("Level1"), nullptr);
    });
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.scenes().GetSceneByName("Level1"), nullptr);
    engine.Tick(0.016f);
    EXPECT_EQ(completions, 1);
    // The first Tick is frame 1, so the load finished in the frame right after the request.
    EXPECT_EQ(frameSeen, 1);
    // Additive loading keeps Main beside the new scene.
    EXPECT_EQ(engine.scenes().sceneCount(), 2);

    // Unloading is asynchronous too.
    auto unload = engine.scenes().UnloadSceneAsync(*engine.scenes().GetSceneByName("Level1"));
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
    engine.Tick(0.016f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
}

TEST_F(LifecycleTest, FailedBuildLeavesRunningScenesAndCallsNothing) {
    AddScene("Good", [&](Scene& s) { s.CreateObject("g").AddComponent<Recorder>(journal, "g").logUpdates = false; });
    // Fails only after an object was added, so a half-built scene has to be thrown away without
    // its recorder hearing anything.
    engine.scenes().AddToBuild("Bad", [&](Scene& s) {
        s.CreateObject("half").AddComponent<Recorder>(journal, "half");
        return false;
    });
    ASSERT_NE(engine.scenes().LoadImmediately("Good"), nullptr);
    Take();
    auto op = engine.scenes().LoadScene("Bad");
    engine.Tick(0.016f);
    // Done and succeeded are separate: a failed load still finishes, so waiting on isDone alone
    // does not tell whether the scene is there.
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->succeeded());
    // Good's ordinary first Start is the only entry. A g.OnDisable here would mean the running
    // scene was given up before the new one was known to build.
    EXPECT_EQ(Take(), (Journal{"g.Start"}));
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
}

TEST_F(LifecycleTest, ComponentsEnabledDuringUpdateStartNextFrame) {
    Scene& scene = engine.scenes().CreateScene("S");
    SceneObject& o = scene.CreateObject("o");
    struct Spawner : Component {
        std::vector<std::string>* journal;
        bool done = false;
        void Update() override {
            // Without this guard another recorder would be added each frame and the second
            // comparison would see extra entries.
            if (done) return;
            done = true;
            gameObject().AddComponent<Recorder>(*journal, "late");
        }
    };
    o.AddComponent<Spawner>().journal = &journal;
    engine.Tick(0.016f);
    // Awake and OnEnable run within AddComponent, but Start and Update wait although the frame is
    // still in its update phase.
    EXPECT_EQ(Take(), (Journal{"late.Awake", "late.OnEnable"}));
    engine.Tick(0.016f);
    EXPECT_EQ(Take(), (Journal{"late.Start", "late.Update"}));
}

// Two roots go together and the second has a child: the first one's OnDisable must
// already see the child marked, whether the pair is destroyed or unloaded.
class PartnerMarking : public LifecycleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PartnerMarking, EveryObjectIsMarkedBeforeTheFirstOnDisable) {
    struct Spotter : Component {
        Ref<SceneObject> partner;
        int* seen = nullptr;  // outlives the spotter
        // Records 1 only if the partner still exists and is already marked, and 0 if it is gone or
        // unmarked. The initial -1 stays if OnDisable does not run at all, so the test tells that
        // apart too.
        void OnDisable() override { *seen = partner.Get() && partner.Get()->destroyPending() ? 1 : 0; }
    };
    Scene& scene = engine.scenes().CreateScene("S");
    SceneObject& first = scene.CreateObject("first");
    SceneObject& second = scene.CreateObject("second");
    SceneObject& child = scene.CreateObject("child", &second.transform());
    int seen = -1;
    Spotter& spotter = first.AddComponent<Spotter>();
    // The partner is the child, not the second root, so marking has to reach down the hierarchy
    // before any callback runs.
    spotter.partner = &child;
    spotter.seen = &seen;

    if (GetParam()) {
        engine.scenes().UnloadSceneAsync(scene);
    } else {
        // Both requests are made before the Tick, with the spotter's object first, so its
        // OnDisable would come too early if objects were marked one at a time.
        engine.Destroy(first);
        engine.Destroy(second);
    }
    engine.Tick(1.f / 60);
    EXPECT_EQ(seen, 1);
}

// Runs the test for false and true, naming the runs Destroy and Unload in the results.
INSTANTIATE_TEST_SUITE_P(Ways, PartnerMarking, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Unload" : "Destroy"); });

}  // namespace
}  // namespace engine
