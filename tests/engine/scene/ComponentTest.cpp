// Component watchers: told after the component's own OnDisable / OnDestroy, robust to
// changes of the list during a delivery and to either side going first.
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes its own callbacks into the journal that the watcher lambdas also use, so one list shows
// the order between the two.
class Noter : public Component {
public:
    explicit Noter(Journal& journal) : journal_(journal) {}
    void OnDisable() override { journal_.push_back("OnDisable"); }
    void OnDestroy() override { journal_.push_back("OnDestroy"); }

private:
    Journal& journal_;
};

// Runs `onDisable` / `onDestroy` when set, and counts.
class Probe : public ComponentWatcher {
public:
    int disables = 0;
    int destroys = 0;
    std::function<void(Component&)> onDisable;
    std::function<void(Component&)> onDestroy;
    void OnWatchedDisable(Component& c) override {
        // Counted before the function runs, so the count is right even if that function changes
        // the watcher list.
        ++disables;
        if (onDisable) onDisable(c);
    }
    void OnWatchedDestroy(Component& c) override {
        ++destroys;
        if (onDestroy) onDestroy(c);
    }
};

class ComponentWatcherTest : public ::testing::Test {
protected:
    // Declared before the engine and so destroyed after it: a Noter still alive at teardown writes
    // here through its reference.
    Journal journal;
    Engine engine;
    // The members below build on each other, scene then object then component, so their order of
    // declaration matters.
    Scene& scene = engine.scenes().CreateScene("S");
    SceneObject& object = scene.CreateObject("o");
    Noter& noter = object.AddComponent<Noter>(journal);
    // Empties the journal as it returns it, so each expectation covers only what happened since
    // the previous call.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

enum class Ending { DestroyComponent, DestroyObject, UnloadScene };

std::string EndingName(Ending e) {
    switch (e) {
        case Ending::DestroyComponent: return "DestroyComponent";
        case Ending::DestroyObject: return "DestroyObject";
        case Ending::UnloadScene: return "UnloadScene";
    }
    // Reached only by a value outside the enum.
    return "";
}

class WatcherEnding : public ComponentWatcherTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(WatcherEnding, HearsRightAfterTheComponentsOwnCallbacks) {
    Probe probe;
    ASSERT_TRUE(noter.AddWatcher(probe));
    probe.onDisable = [&](Component&) { journal.push_back("watcher.Disable"); };
    Ref<Component> ref(&noter);
    bool wholeWhenTold = false;
    probe.onDestroy = [&](Component& c) {
        journal.push_back("watcher.Destroy");
        // Three things must hold at this moment: the ref still resolves to the component, the
        // component is already marked destroyed, and the probe is already detached.
        wholeWhenTold = ref.Get() == &c && c.lifecycle().destroyed && probe.watched() == nullptr;
        Probe late;
        EXPECT_FALSE(c.AddWatcher(late)) << "a destroyed component takes no new watchers";
    };

    // Disabling the component and deactivating its object are two routes to the same pair of
    // calls.
    noter.SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"OnDisable", "watcher.Disable"}));
    noter.SetEnabled(true);
    object.SetActive(false);
    EXPECT_EQ(Take(), (Journal{"OnDisable", "watcher.Disable"}));
    // Active again, so that each ending has to disable the component before destroying it.
    object.SetActive(true);

    switch (GetParam()) {
        case Ending::DestroyComponent: engine.Destroy(noter); break;
        case Ending::DestroyObject: engine.Destroy(object); break;
        case Ending::UnloadScene: engine.scenes().UnloadSceneAsync(scene); break;
    }
    engine.Tick(1.f / 60);
    engine.Tick(1.f / 60);  // an unload happens at the start of the next frame
    EXPECT_EQ(Take(), (Journal{"OnDisable", "watcher.Disable", "OnDestroy", "watcher.Destroy"}));
    EXPECT_TRUE(wholeWhenTold) << "told before the memory is freed";
    EXPECT_FALSE(ref);
    EXPECT_EQ(probe.watched(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Endings, WatcherEnding,
                         ::testing::Values(Ending::DestroyComponent, Ending::DestroyObject, Ending::UnloadScene),
                         [](const auto& info) { return EndingName(info.param); });

TEST_F(ComponentWatcherTest, ListMayChangeDuringADelivery) {
    Probe first, second, third;
    // Held by pointer so that another watcher's callback can destroy it in the middle of a
    // delivery.
    auto doomed = std::make_unique<Probe>();
    Probe added;
    noter.AddWatcher(first);
    noter.AddWatcher(second);
    noter.AddWatcher(*doomed);
    noter.AddWatcher(third);
    // Takes itself off the list and appends a new watcher while its own call is still running.
    first.onDisable = [&](Component& c) {
        c.RemoveWatcher(first);
        c.AddWatcher(added);
    };
    second.onDisable = [&](Component&) { doomed.reset(); };  // destroyed before its turn

    noter.SetEnabled(false);
    EXPECT_EQ(first.disables, 1);
    EXPECT_EQ(second.disables, 1);
    // Third comes after both the removed and the destroyed entry; exactly one call shows that
    // neither made the walk skip or repeat it.
    EXPECT_EQ(third.disables, 1);
    EXPECT_EQ(added.disables, 0) << "added during a delivery: hears from the next event";
    EXPECT_EQ(first.watched(), nullptr);

    noter.SetEnabled(true);
    noter.SetEnabled(false);
    // Still 1, because it removed itself in the first delivery, while the watcher it added now
    // gets its first call.
    EXPECT_EQ(first.disables, 1);
    EXPECT_EQ(second.disables, 2);
    EXPECT_EQ(third.disables, 2);
    EXPECT_EQ(added.disables, 1);
}

TEST_F(ComponentWatcherTest, DeliveringAllocatesNothing) {
    // A Noter won't do here, since its journal entries are strings and may allocate by themselves.
    struct Quiet : Component {};
    Quiet& quiet = object.AddComponent<Quiet>();
    Probe probes[3];
    for (Probe& p : probes) quiet.AddWatcher(p);
    quiet.SetEnabled(false);  // warm-up
    quiet.SetEnabled(true);
    // Counting starts after re-enabling, so only the disable and its delivery are measured.
    support::AllocationCounter::Begin();
    quiet.SetEnabled(false);
    EXPECT_EQ(support::AllocationCounter::End(), 0);
    // One call from the warm-up and one from the measured delivery: the last probe was really
    // reached.
    EXPECT_EQ(probes[2].disables, 2);
}

TEST_F(ComponentWatcherTest, EitherSideMayGoFirst) {
    // The watcher first: the component forgets it (a call into it would be a use after free).
    auto early = std::make_unique<Probe>();
    noter.AddWatcher(*early);
    early.reset();
    noter.SetEnabled(false);

    // The component first, freed with the watcher attached: the watcher is told and
    // detached, and outlives it without touching it.
    auto survivor = std::make_unique<Probe>();
    noter.AddWatcher(*survivor);
    // Only requests the destruction; the tick below carries it out.
    engine.Destroy(noter);
    engine.Tick(1.f / 60);
    EXPECT_EQ(survivor->destroys, 1);
    EXPECT_EQ(survivor->watched(), nullptr);
    survivor.reset();

    // Freed without the engine's destruction (a scene that fails to build): told from
    // the destructor, with `destroyed` false.
    Probe orphaned;
    // Starts as true so that the final check passes only if the callback ran and read false.
    bool destroyedFlag = true;
    orphaned.onDestroy = [&](Component& c) { destroyedFlag = c.lifecycle().destroyed; };
    engine.scenes().AddToBuild("Broken", [&](Scene& s) {
        s.CreateObject("half").AddComponent<Noter>(journal).AddWatcher(orphaned);
        // Returning false makes the load fail, and the half-built scene is freed with the watcher
        // still attached.
        return false;
    });
    engine.scenes().LoadScene("Broken");
    engine.Tick(1.f / 60);
    EXPECT_EQ(orphaned.destroys, 1);
    EXPECT_FALSE(destroyedFlag);
    EXPECT_EQ(orphaned.watched(), nullptr);
}

}  // namespace
}  // namespace engine
