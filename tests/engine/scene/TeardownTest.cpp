// Objects born or woken while a scene or a subtree is being torn down: every component
// gets balanced callbacks, and nothing freed is reached in a later frame (the enabled
// list, routine owners and physics proxies are exercised by the frames that follow; the
// sanitizer tree turns a stale pointer into a failure).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/loop/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace teardown_test {

struct Counts {
    int awake = 0, enable = 0, disable = 0, destroy = 0;
};
using Ledger = std::map<std::string, Counts>;

// Counts its callbacks into a ledger that outlives the engine; while enabled it runs a
// routine and updates, so a stale entry in the engine's lists reads freed memory.
class Tracked : public Component {
public:
    Tracked(Ledger& ledger, std::string label) : ledger_(ledger), label_(std::move(label)) {}
    void Awake() override { ++ledger_[label_].awake; }
    void OnEnable() override {
        ++ledger_[label_].enable;
        StartRoutine(Spin());
    }
    void OnDisable() override { ++ledger_[label_].disable; }
    void OnDestroy() override { ++ledger_[label_].destroy; }
    void FixedUpdate() override { ++steps_; }
    void Update() override { ++steps_; }

private:
    Routine Spin() {
        for (;;) {
            ++steps_;
            co_await NextFrame();
        }
    }
    Ledger& ledger_;
    std::string label_;
    long steps_ = 0;
};

// Runs a callback once, from its OnDisable or its OnDestroy.
class Hook : public Component {
public:
    std::function<void()> onDisable, onDestroy;
    void OnDisable() override {
        if (auto f = std::exchange(onDisable, nullptr)) f();
    }
    void OnDestroy() override {
        if (auto f = std::exchange(onDestroy, nullptr)) f();
    }
};

// One object with a tracked component and a collider.
class BornTemplate : public ObjectTemplate {
public:
    BornTemplate(Ledger& ledger, std::string label) : ledger_(ledger), label_(std::move(label)) {}
    const std::string& name() const override { return label_; }
    SceneObject* Build(Scene& scene, Transform* parent) const override {
        SceneObject& o = scene.CreateObject(label_, parent);
        o.AddComponent<Tracked>(ledger_, label_);
        o.AddComponent<BoxCollider>();
        return &o;
    }

private:
    Ledger& ledger_;
    std::string label_;
};

// The last two move something not visited yet to where the pass has been, making nothing.
enum class Way {
    CreateRoot,
    InstantiateRoot,
    ChildUnderVisited,
    ChildInOnDestroy,
    WakeInactive,
    MoveChildInOnDestroy,
    MoveRootInOnDestroy
};
enum class Ending { SingleLoad, Unload, Destroy };

struct Case {
    const char* name;
    Way way;
    Ending ending;
    bool bornSurvives;  // lives on in the scene that comes
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TeardownBirth : public ::testing::TestWithParam<Case> {
protected:
    Ledger ledger;  // outlives the engine, whose teardown still writes to it
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    BornTemplate tmpl{ledger, "born"};

    // "home" (the first root, visited first) and "late", whose callback does the birth
    // or the move (of its child "tail", or of the root "last" after it).
    void FillOld(Scene& s) {
        SceneObject& home = s.CreateObject("home");
        home.AddComponent<Tracked>(ledger, "home");
        SceneObject& sleeper = s.CreateObject("sleeper", &home.transform());
        sleeper.AddComponent<Tracked>(ledger, "sleeper");
        sleeper.AddComponent<BoxCollider>();
        sleeper.SetActive(false);
        SceneObject& late = s.CreateObject("late");
        late.AddComponent<Tracked>(ledger, "late");
        Hook& hook = late.AddComponent<Hook>();
        SceneObject& tail = s.CreateObject("tail", &late.transform());
        tail.AddComponent<Tracked>(ledger, "tail");
        SceneObject& last = s.CreateObject("last");
        last.AddComponent<Tracked>(ledger, "last");
        Engine& e = *engine;
        Ref<SceneObject> homeRef(&home), sleeperRef(&sleeper), tailRef(&tail), lastRef(&last);
        auto born = [this, &e](Transform* parent) {
            SceneObject& o = e.CreateObject("born", parent);
            o.AddComponent<Tracked>(ledger, "born");
            o.AddComponent<BoxCollider>();
        };
        switch (GetParam().way) {
            case Way::CreateRoot: hook.onDisable = [born] { born(nullptr); }; break;
            case Way::InstantiateRoot: hook.onDisable = [this, &e] { e.Instantiate(tmpl); }; break;
            case Way::ChildUnderVisited:
                hook.onDisable = [born, homeRef] { born(&homeRef.Get()->transform()); };
                break;
            case Way::ChildInOnDestroy:
                hook.onDestroy = [born, homeRef] { born(&homeRef.Get()->transform()); };
                break;
            case Way::WakeInactive: hook.onDisable = [sleeperRef] { sleeperRef.Get()->SetActive(true); }; break;
            case Way::MoveChildInOnDestroy:
                hook.onDestroy = [tailRef, homeRef] {
                    tailRef.Get()->transform().SetParent(&homeRef.Get()->transform());
                };
                break;
            case Way::MoveRootInOnDestroy:
                hook.onDestroy = [lastRef] { lastRef.Get()->transform().SetSiblingIndex(0); };
                break;
        }
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(0.02f);  // one fixed step each
    }
};

void ExpectBalanced(const Ledger& ledger) {
    for (const auto& [label, c] : ledger) {
        EXPECT_EQ(c.enable, c.disable) << label << ": each OnEnable has its OnDisable";
        EXPECT_EQ(c.awake, c.destroy) << label << ": each Awake has its OnDestroy";
    }
}

TEST_P(TeardownBirth, BalancedCallbacksAndNothingFreedIsReached) {
    const Case& c = GetParam();
    engine->scenes().AddToBuild("Old", [this](Scene& s) {
        FillOld(s);
        return true;
    });
    engine->scenes().AddToBuild("New", [](Scene& s) {
        s.CreateObject("resident");
        return true;
    });
    Scene* old = engine->scenes().LoadImmediately("Old");
    ASSERT_NE(old, nullptr);
    Frames(2);

    switch (c.ending) {
        case Ending::SingleLoad: engine->scenes().LoadScene("New"); break;
        case Ending::Unload: engine->scenes().UnloadSceneAsync(*old); break;
        case Ending::Destroy:
            for (SceneObject* root : std::vector<SceneObject*>(old->rootObjects())) engine->Destroy(*root);
            break;
    }
    Frames(3);  // the teardown, then frames that walk every list the engine keeps

    const Counts born = ledger["born"];
    if (c.bornSurvives) {
        Scene* next = engine->scenes().GetActiveScene();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->name(), "New") << "born during the load: it belongs to the scene that comes";
        ASSERT_EQ(next->rootCount(), 2);
        EXPECT_EQ(next->rootObjects()[1]->name(), "born");
        EXPECT_EQ(born.awake, 1);
        EXPECT_EQ(born.enable, 1);
        EXPECT_EQ(born.disable, 0);
        EXPECT_EQ(engine->Service<PhysicsWorld>().colliderCount(), 1);
    } else {
        ExpectBalanced(ledger);
        EXPECT_EQ(engine->lifecycle().activeCount(), 0u);
        EXPECT_EQ(engine->routines().count(), 0u);
        EXPECT_EQ(engine->Service<PhysicsWorld>().colliderCount(), 0);
    }
    if (c.way == Way::WakeInactive) EXPECT_EQ(ledger["sleeper"].enable, 1) << "it did wake";
    else if (c.way == Way::MoveChildInOnDestroy) EXPECT_EQ(ledger["tail"].destroy, 1) << "moved, it still went";
    else if (c.way == Way::MoveRootInOnDestroy) EXPECT_EQ(ledger["last"].destroy, 1) << "moved, it still went";
    else EXPECT_EQ(born.awake, 1) << "it was born";

    engine.reset();
    ExpectBalanced(ledger);
}

const Case kCases[] = {
    {"CreateRootDuringSingleLoad", Way::CreateRoot, Ending::SingleLoad, true},
    {"InstantiateRootDuringSingleLoad", Way::InstantiateRoot, Ending::SingleLoad, true},
    {"CreateRootDuringUnload", Way::CreateRoot, Ending::Unload, false},
    {"ChildUnderVisitedDuringSingleLoad", Way::ChildUnderVisited, Ending::SingleLoad, false},
    {"ChildUnderVisitedDuringUnload", Way::ChildUnderVisited, Ending::Unload, false},
    {"ChildUnderVisitedDuringDestroy", Way::ChildUnderVisited, Ending::Destroy, false},
    {"ChildInOnDestroyDuringUnload", Way::ChildInOnDestroy, Ending::Unload, false},
    {"ChildInOnDestroyDuringDestroy", Way::ChildInOnDestroy, Ending::Destroy, false},
    {"WakeInactiveDuringSingleLoad", Way::WakeInactive, Ending::SingleLoad, false},
    {"WakeInactiveDuringUnload", Way::WakeInactive, Ending::Unload, false},
    {"WakeInactiveDuringDestroy", Way::WakeInactive, Ending::Destroy, false},
    {"MoveChildInOnDestroyDuringUnload", Way::MoveChildInOnDestroy, Ending::Unload, false},
    {"MoveChildInOnDestroyDuringDestroy", Way::MoveChildInOnDestroy, Ending::Destroy, false},
    {"MoveRootInOnDestroyDuringSingleLoad", Way::MoveRootInOnDestroy, Ending::SingleLoad, false},
};

INSTANTIATE_TEST_SUITE_P(Ways, TeardownBirth, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A component that makes another of its kind each time it is destroyed would keep a
// teardown going for ever: past a bound, what is born there no longer wakes.
TEST(TeardownBound, EndlessBirthsStopWaking) {
    Ledger ledger;
    int births = 0;
    {
        Engine engine;
        Scene& scene = engine.scenes().CreateScene("S");
        std::function<void()> again;
        again = [&] {
            ++births;
            SceneObject& o = engine.CreateObject("again");
            o.AddComponent<Tracked>(ledger, "again");
            o.AddComponent<Hook>().onDestroy = again;
        };
        SceneObject& first = scene.CreateObject("first");
        first.AddComponent<Hook>().onDestroy = again;
        engine.scenes().UnloadSceneAsync(scene);
        engine.Tick(0.02f);
        engine.Tick(0.02f);
        EXPECT_EQ(engine.lifecycle().activeCount(), 0u);
    }
    EXPECT_GT(births, 1);
    EXPECT_LT(births, 100);
    ExpectBalanced(ledger);
}

}  // namespace teardown_test
}  // namespace engine
