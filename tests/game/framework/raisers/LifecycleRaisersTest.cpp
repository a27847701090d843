// The lifecycle raisers answer creation, the first frame, enabling and disabling.
#include <gtest/gtest.h>

#include "game/framework/raisers/CreatedRaiser.h"
#include "game/framework/raisers/DisabledRaiser.h"
#include "game/framework/raisers/EnabledRaiser.h"
#include "game/framework/raisers/StartRaiser.h"
#include "game/framework/signalry/SignalryTestSupport.h"
#include "harness/GameHarness.h"

namespace {

namespace Callbacks = CorvelFramework::EventRaisers::Callbacks;

using fwtest::Counter;

// The object starts inactive, is activated, runs, is switched off and on twice, then destroyed.
TEST(LifecycleRaisersTest, EachAnswersItsOwnMoments) {
    Counter created, started, enabled, disabled;
    harness::GameHarness h;
    engine::SceneObject& o = h.CodeScene().CreateObject("Raisers");
    o.SetActive(false);
    o.AddComponent<Callbacks::CreatedRaiser>().onHappened.AddListener(Signalry::Action<>::Of<&Counter::Hit>(created));
    o.AddComponent<Callbacks::StartRaiser>().onHappened.AddListener(Signalry::Action<>::Of<&Counter::Hit>(started));
    o.AddComponent<Callbacks::EnabledRaiser>().onHappened.AddListener(Signalry::Action<>::Of<&Counter::Hit>(enabled));
    o.AddComponent<Callbacks::DisabledRaiser>().onHappened.AddListener(Signalry::Action<>::Of<&Counter::Hit>(disabled));

    o.SetActive(true);
    h.Step(2);
    for (int i = 0; i < 2; ++i) {
        o.SetActive(false);
        o.SetActive(true);
        h.Step(1);
    }
    h.engine().Destroy(o);
    h.Step(1);

    EXPECT_EQ(created.count, 1);
    EXPECT_EQ(started.count, 1);
    EXPECT_EQ(enabled.count, 3);
    EXPECT_EQ(disabled.count, 3);  // the last one on destruction
}

}  // namespace
