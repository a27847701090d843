// The small scene utilities: delayed start and destruction, destroying on demand, the
// text setter and the raiser called by other responses.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiText.h"
#include "game/framework/raisers/DestroyAfter.h"
#include "game/framework/raisers/DestroyComponent.h"
#include "game/framework/raisers/DestroySceneObject.h"
#include "game/framework/raisers/GameEventRaiser.h"
#include "game/framework/raisers/StartAfter.h"
#include "game/framework/raisers/Text.h"
#include "game/framework/signalry/GameEvent.h"
#include "game/framework/signalry/SignalryTestSupport.h"
#include "harness/GameHarness.h"

namespace {

namespace Utilities = CorvelFramework::Game::Utilities;

using fwtest::Counter;

// Puts small components on code-made objects, lets time pass and checks what is left or what was
// called. Things that should vanish are watched through engine::Ref, which reads false once its
// target is destroyed, where a plain pointer would dangle. The scene is a reference obtained from
// the harness, so the harness has to be declared before it.
class UtilitiesTest : public ::testing::Test {
protected:
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene();
};

TEST_F(UtilitiesTest, StartAfterInvokesAfterTheDelayEvenWhenDisabled) {
    Counter started;
    auto& after = scene.CreateObject("After").AddComponent<Game::Utilities::StartAfter>();
    after.delay = 0.5f;
    after.startEvent.AddListener(Signalry::Action<>::Of<&Counter::Hit>(started));
    h.Step(1);  // Start
    // Disabling comes after the first frame, when the timer is already running; the test shows
    // that a running timer ignores the enabled flag.
    after.SetEnabled(false);
    // One frame plus 0.4 s is still short of the 0.5 s delay; the further 0.2 s takes it past.
    h.RunFor(0.4f);
    EXPECT_EQ(started.count, 0);
    h.RunFor(0.2f);
    EXPECT_EQ(started.count, 1);
}

// Destroying the object, or unloading its scene, does not stop the timer: its wired
// calls still run, aimed at what outlives it; a wired target that went is skipped, and
// the code callbacks went with the component.
class StartAfterOutlived : public UtilitiesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartAfterOutlived, WiredCallsStillRunOnceTheDelayHasPassed) {
    const bool unloadScene = GetParam();
    // The persistent calls below are found by type and method name, so the methods are registered
    // first.
    RegisterFrameworkMethods(Signalry::MethodRegistry::Global());
    Signalry::GameEvent started;  // an asset: outlives the scene
    Counter heard, code;
    started.AddListener(Signalry::Action<>::Of<&Counter::Hit>(heard));
    engine::Scene& level = h.CodeScene("Level");
    engine::SceneObject& target = level.CreateObject("Target");
    auto& after = level.CreateObject("After").AddComponent<Game::Utilities::StartAfter>();
    after.delay = 0.5f;
    ASSERT_TRUE(after.startEvent.AddPersistentCall(started, "GameEvent", "Raise").bound());
    // This target goes away before the delay ends, so the timer meets one live and one dead target
    // in the same response.
    ASSERT_TRUE(after.startEvent.AddPersistentCall(target, "SceneObject", "SetActive").bound());
    after.startEvent.AddListener(Signalry::Action<>::Of<&Counter::Hit>(code));
    h.Step(1);  // Start
    engine::Ref<Game::Utilities::StartAfter> ref = &after;
    // Both endings remove the component and the target: unloading takes the whole Level scene, the
    // other branch destroys the two objects one by one. The event asset is a local of the test and
    // survives either way.
    if (unloadScene) {
        h.engine().scenes().UnloadSceneAsync(level);
    } else {
        h.engine().Destroy(after.gameObject());
        h.engine().Destroy(target);
    }
    // At about 0.3 s the component is already gone but nothing has been called yet; the next 0.3 s
    // passes the 0.5 s mark.
    h.RunFor(0.3f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(heard.count, 0);
    h.RunFor(0.3f);
    EXPECT_EQ(heard.count, 1);
    EXPECT_EQ(code.count, 0);
    h.RunFor(1.f);
    EXPECT_EQ(heard.count, 1) << "one shot";
}

// Bool() runs the test with false and true, and the lambda turns these into readable test names.
// GoogleTest needs such names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Endings, StartAfterOutlived, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "SceneUnloaded" : "ObjectDestroyed"); });

TEST_F(UtilitiesTest, DestroyAfterRemovesTheObjectAfterTheDelay) {
    engine::SceneObject& doomed = scene.CreateObject("Doomed");
    engine::Ref<engine::SceneObject> ref = &doomed;
    // The delay is assigned after the component was added to an active object, so the component
    // must read it later than that for this test to pass.
    doomed.AddComponent<Utilities::DestroyAfter>().delay = 0.3f;
    // The checks fall at 0.25 s and 0.35 s, one on each side of the 0.3 s delay.
    h.RunFor(0.25f);
    EXPECT_TRUE(ref);
    h.RunFor(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(UtilitiesTest, DestroyComponentAndDestroySceneObject) {
    engine::SceneObject& door = scene.CreateObject("Door");
    auto& box = door.AddComponent<engine::BoxCollider>();
    engine::Ref<engine::BoxCollider> boxRef = &box;
    auto& destroyer = scene.CreateObject("Destroyer").AddComponent<Utilities::DestroyComponent>();
    destroyer.componentToDestroy = &box;
    destroyer.Destroy();
    // Destruction is checked after a frame has run, not straight after the call. Only the box
    // goes; the object that carried it stays active.
    h.Step(1);
    EXPECT_FALSE(boxRef);
    EXPECT_TRUE(door.activeSelf());

    // Unlike DestroyComponent, this one gets no target: it takes down the object it sits on.
    auto& self = door.AddComponent<Utilities::DestroySceneObject>();
    engine::Ref<engine::SceneObject> doorRef = &door;
    self.Destroy();
    h.Step(1);
    EXPECT_FALSE(doorRef);
}

TEST_F(UtilitiesTest, DestroyComponentFromAFilePicksTheComponentWithASelector) {
    fwtest::TempContent content(h.engine());
    engine::Scene& s = h.CodeScene("Doors");
    // The door carries two components, so its id alone would not say which one is meant; the
    // "component" entry picks the BoxCollider.
    auto error = content.LoadScene(s, R"({"objects": [
        {"id": "door", "name": "Door", "components": [{"type": "BoxCollider"}, {"type": "UiText"}]},
        {"id": "d", "name": "D", "components": [
            {"type": "DestroyComponent", "componentToDestroy": {"ref": "door", "component": "BoxCollider"}}]}]})");
    ASSERT_FALSE(error) << error->ToString();
    // Root objects are expected in file order: the door at 0, the destroyer at 1.
    engine::SceneObject* door = s.rootObjects()[0];
    s.rootObjects()[1]->GetComponent<Utilities::DestroyComponent>()->Destroy();
    h.Step(1);
    EXPECT_EQ(door->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(door->GetComponent<engine::UiText>(), nullptr);
}

TEST_F(UtilitiesTest, TextWritesNumbersInPlainDecimal) {
    engine::SceneObject& o = scene.CreateObject("Label");
    auto& label = o.AddComponent<engine::UiText>();
    auto& text = o.AddComponent<CorvelFramework::Game::UI::Text>();
    text.text = &label;
    // Seven digits and a sign would show up digit grouping or an exponent, if the conversion used
    // either.
    text.SetText(-1234567);
    EXPECT_EQ(label.text(), "-1234567");
    text.SetText("done");
    EXPECT_EQ(label.text(), "done");
}

TEST_F(UtilitiesTest, GameEventRaiserInvokesItsResponseWhenRaised) {
    Counter raised;
    auto& raiser = scene.CreateObject("Raiser").AddComponent<CorvelFramework::EventRaisers::GameEventRaiser>();
    raiser.onHappened.AddListener(Signalry::Action<>::Of<&Counter::Hit>(raised));
    raiser.Raise();
    EXPECT_EQ(raised.count, 1);
}

}  // namespace
