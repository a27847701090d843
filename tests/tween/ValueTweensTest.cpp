/*
 * Checks tweens that write through the setters of images, texts, sliders and materials, or through
 * a callback, instead of moving a Transform. Each test attaches the component it needs, plays the
 * tween for a counted number of frames and compares the value read back with the one worked out by
 * hand. Linear easing is set wherever a midway value is checked.
 */
#include "tween/ValueTweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiText.h"

using engine::Color;

namespace value_tweens_test {

constexpr float kDt = 1.f / 64.f;

class ValueTweensTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(kDt);
    }
    engine::Engine engine;
    // Has to stay below engine: members are initialised in the order they are declared, and this
    // one needs the engine to exist.
    engine::SceneObject& object = engine.CreateObject("ui");
};

TEST_F(ValueTweensTest, ColoursMoveEveryChannelAndLandOnTheEnd) {
    auto& image = object.AddComponent<engine::Image>();
    engine::Material material("m");
    material.SetColor(Color(0.f, 0.f, 0.f, 1.f));
    const Color end(0.f, 0.5f, 1.f, 0.f);
    tween::Tween a = tween::DOColor(image, end, 0.5f).SetEase(tween::Ease::Linear);
    tween::Tween b = tween::DOColor(material, Color(1.f, 1.f, 1.f, 1.f), 0.5f).SetEase(tween::Ease::Linear);
    Run(16);
    // Halfway from white to the end colour, channel by channel: 1 to 0 gives 0.5, 1 to 0.5 gives
    // 0.75, 1 to 1 stays, and alpha 1 to 0 gives 0.5.
    EXPECT_EQ(image.color(), Color(0.5f, 0.75f, 1.f, 0.5f));
    EXPECT_EQ(material.color(), Color(0.5f, 0.5f, 0.5f, 1.f));
    a.Complete();
    b.Complete();
    EXPECT_EQ(image.color(), end);
    EXPECT_EQ(material.color(), Color::white());
}

TEST_F(ValueTweensTest, FadesChangeOnlyAlpha) {
    auto& text = object.AddComponent<engine::UiText>();
    auto& group = object.AddComponent<engine::CanvasGroup>();
    text.SetColor(Color(0.2f, 0.4f, 0.6f, 1.f));
    tween::DOFade(text, 0.f, 0.25f).SetEase(tween::Ease::Linear);
    tween::DOFade(group, 0.5f, 0.25f).SetEase(tween::Ease::Linear);
    Run(8);
    text.SetColor(Color(1.f, 0.f, 0.f, text.color().a));  // recoloured midway: kept
    Run(8);
    EXPECT_EQ(text.color(), Color(1.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(group.alpha(), 0.5f);
}

TEST_F(ValueTweensTest, BarsAndValuesStepThroughTheirSetters) {
    auto& image = object.AddComponent<engine::Image>();
    auto& slider = engine.CreateObject("slider").AddComponent<engine::Slider>();
    // Raised before the tween starts so that its end value of 8 lies within the slider's range.
    slider.SetMaxValue(10.f);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    image.SetFillAmount(0.f);
    tween::DOFillAmount(image, 1.f, 0.25f).SetEase(tween::Ease::Linear);
    tween::DOValue(slider, 8.f, 0.25f);
    Run(8);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
    Run(8);
    EXPECT_EQ(image.fillAmount(), 1.f);
    EXPECT_EQ(slider.value(), 8.f);
    // 0.25 s is 16 frames, and the listener hears one change in each of them.
    ASSERT_EQ(heard.size(), 16u);
    EXPECT_EQ(heard.back(), 8.f);
}

TEST_F(ValueTweensTest, ValueTweenReadsFromNotTheTarget) {
    std::vector<float> seen;
    tween::DOValue(object, 0.f, 200.f, 0.75f, [&](float v) { seen.push_back(v); })
        .SetEase(tween::Ease::Linear)
        .SetDelay(0.25f);
    Run(16);
    ASSERT_EQ(seen.size(), 1u);  // the start frame writes the start value
    EXPECT_EQ(seen[0], 0.f);
    Run(48);
    EXPECT_EQ(seen.back(), 200.f);
    // Entry 0 is the start frame, so entry 24 is 24 of 48 frames into the tween: half of 200.
    EXPECT_FLOAT_EQ(seen[24], 100.f);
}

}  // namespace value_tweens_test
