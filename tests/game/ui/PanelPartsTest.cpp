// Parts of the panels on their own: the success header's entrance each time the panel
// shows, and the evolution bar answering the meter.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/EventManager.h"
#include "game/ui/EvolutionMeter.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/SuccessPanel.h"
#include "harness/GameHarness.h"

namespace {

using GameAssets::Scripts::UI::InGamePanel;
using GameAssets::Scripts::UI::SuccessPanel;

// Builds each panel by hand in a bare scene and checks what it shows when enabled and afterwards.
// The success panel is driven by activation and simulated time, the in-game panel by events on a
// bus, after which its bar must match a meter the test never hands to it. Both panel objects stay
// inactive until their fields are assigned, because enabling them starts their work.
TEST(PanelPartsTest, TheSuccessHeaderSlidesInFromTheLeftEachTimeThePanelShows) {
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    engine::SceneObject& panelObject = scene.CreateObject("Success");
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<SuccessPanel>();
    engine::SceneObject& header = scene.CreateObject("Header", &panelObject.transform());
    engine::SceneObject& text = scene.CreateObject("Text", &header.transform());
    header.transform().SetPosition({300, 1500, 0});
    panel.headerContainer = &header.transform();
    panel.levelCompletedText = &text.transform();

    // The second pass starts from what the first left behind, so it fails if the panel takes a
    // moved header as its new resting place or does not shrink the text again.
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        panelObject.SetActive(true);
        // No frame has run since activation, so the start pose has to be set by the enabling
        // itself. Only x is replaced; y keeps the 1500 given above.
        EXPECT_EQ(header.transform().position(), engine::Vector3(-2000, 1500, 0));
        EXPECT_EQ(text.transform().localScale(), engine::Vector3::zero());
        h.RunFor(SuccessPanel::HEADER_SLIDE_TIME);
        EXPECT_FLOAT_EQ(header.transform().position().x, 300.f);
        h.RunFor(SuccessPanel::BOUNCE_TIME + 0.02f);
        EXPECT_EQ(header.transform().localScale(), engine::Vector3::one()) << "the punch ends at the start size";
        EXPECT_EQ(text.transform().localScale(), engine::Vector3::one());
        panelObject.SetActive(false);
    }
}

// A meter with a fixed threshold of 12, so a value of 3 fills a quarter of the bar and 9 three
// quarters. Being a component lets it sit in the scene, where the panel can find it.
class FakeMeter final : public engine::Component, public EvolutionMeter {
public:
    float value = 3.f;
    float EvolveValue() const override { return value; }
    float GetTargetEvolutionValue() const override { return 12.f; }
};

TEST(PanelPartsTest, TheEvolutionBarShowsTheMetersShareOfItsNextThresholdWhenItGrows) {
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    EventManager& bus = scene.CreateObject("Bus").AddComponent<EventManager>();
    bus.AddAllEventTypes();
    FakeMeter& meter = scene.CreateObject("Weapon").AddComponent<FakeMeter>();
    engine::SceneObject& panelObject = scene.CreateObject("InGame");
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<InGamePanel>();
    panel.evolveBarFillImage = &scene.CreateObject("Bar", &panelObject.transform()).AddComponent<engine::Slider>();
    panelObject.SetActive(true);
    // The meter already holds 3 of 12, yet the bar is empty: enabling the panel does not show the
    // share, the first event does.
    EXPECT_FLOAT_EQ(panel.evolveBarFillImage->value(), 0.f);

    bus.RaiseEvent(GameEventType::EvolveValueIncreased);
    EXPECT_FLOAT_EQ(panel.evolveBarFillImage->value(), 0.25f);
    meter.value = 9.f;
    bus.RaiseEvent(GameEventType::EvolveValueIncreased);
    EXPECT_FLOAT_EQ(panel.evolveBarFillImage->value(), 0.75f);
}

}  // namespace
