/*
 * Checks the tween component through its public fields and its play, pause, complete, restart and
 * kill calls. The fixture builds an inactive object carrying the component, the test fills in the
 * fields, activates the object and then either lets it start by itself or starts it by call. Time
 * advances only through engine ticks, so values can be checked at exact frames. A completion
 * counter shared by the animations of one test shows how often they finished.
 */
#include "tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using engine::Color;
using engine::Vector3;
using tween::TweenAnimation;
using tween::TweenAnimationType;

namespace tween_animation_test {

// A power of two, so sums of frames are exact: the fixture's duration of 0.25 s is 16 frames and a
// delay of 0.125 s is 8.
constexpr float kDt = 1.f / 64.f;

// Records the field names a component lists, in order.
class NameRecorder final : public engine::FieldVisitor {
public:
    // Filled by one entry per visit, whatever the field's type, so the list shows the order in
    // which the component offers its fields.
    std::vector<std::string> names;
    void Visit(std::string_view n, bool&) override { names.emplace_back(n); }
    void Visit(std::string_view n, int&) override { names.emplace_back(n); }
    void Visit(std::string_view n, std::int64_t&) override { names.emplace_back(n); }
    void Visit(std::string_view n, std::uint64_t&) override { names.emplace_back(n); }
    void Visit(std::string_view n, float&) override { names.emplace_back(n); }
    void Visit(std::string_view n, double&) override { names.emplace_back(n); }
    void Visit(std::string_view n, std::string&) override { names.emplace_back(n); }
    void Visit(std::string_view n, engine::Vector2&) override { names.emplace_back(n); }
    void Visit(std::string_view n, engine::Vector3&) override { names.emplace_back(n); }
    void Visit(std::string_view n, engine::Vector4&) override { names.emplace_back(n); }
    void Visit(std::string_view n, engine::Quaternion&) override { names.emplace_back(n); }
    void Visit(std::string_view n, engine::Color&) override { names.emplace_back(n); }
    void VisitEnum(std::string_view n, int&, std::span<const std::string_view>) override { names.emplace_back(n); }
    void VisitRef(std::string_view n, engine::ObjectRefField) override { names.emplace_back(n); }
    void VisitAsset(std::string_view n, engine::AssetRefField) override { names.emplace_back(n); }
    void VisitTemplate(std::string_view n, const engine::ObjectTemplate*&) override { names.emplace_back(n); }
    // Lists and structs add their own name only; nothing inside them is visited.
    void VisitList(std::string_view n, engine::ListField&) override { names.emplace_back(n); }
    void VisitStruct(std::string_view n, engine::StructField&) override { names.emplace_back(n); }
};

// Shared engine and completion counter. The component's callback captures this fixture, so each
// finished animation adds to the counter of the running test.
class TweenAnimationTest : public ::testing::Test {
protected:
    // An inactive object, so the fields can be set before Awake and Start.
    TweenAnimation& Make(TweenAnimationType type, bool autoPlay) {
        engine::SceneObject& o = engine.CreateObject("animated");
        o.SetActive(false);
        // Both targets are present for every type: the colour tween needs the image, and the fade
        // has to choose between image and group.
        o.AddComponent<engine::Image>();
        o.AddComponent<engine::CanvasGroup>();
        auto& a = o.AddComponent<TweenAnimation>();
        a.animationType = type;
        a.duration = 0.25f;
        // Linear easing makes the value proportional to time, so half of the 16 frames gives half
        // of the way.
        a.easeType = tween::Ease::Linear;
        // The setting for killing finished tweens is left at its default, which the tests rely on
        // when they expect a completed tween to be inactive.
        a.autoPlay = autoPlay;
        a.SetOnComplete([this] { ++completed; });
        return a;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(kDt);
    }

    engine::Engine engine;
    int completed = 0;
};

// The expected list is exact, so adding, renaming or moving a field in the component means
// changing it here as well.
TEST_F(TweenAnimationTest, ListsItsFieldsInDeclarationOrder) {
    TweenAnimation& a = Make(TweenAnimationType::Move, false);
    NameRecorder v;
    a.Fields(v);
    EXPECT_EQ(v.names, (std::vector<std::string>{"animationType", "endValueV3", "endValueFloat", "endValueColor",
                                                 "duration", "delay", "easeType", "loops", "loopType", "isRelative",
                                                 "autoPlay", "autoKill", "id"}));
}

// The whole run is 0.125 s of delay and two loops of 0.25 s, or 8 + 16 + 16 = 40 frames. The
// relative end value of 1 is added to the starting x of 5, so the tween goes from 5 to 6 and back.
TEST_F(TweenAnimationTest, AutoPlayStartsOnStartWithItsSettings) {
    TweenAnimation& a = Make(TweenAnimationType::Move, true);
    a.endValueV3 = {1.f, 0.f, 0.f};
    a.delay = 0.125f;
    a.loops = 2;
    a.loopType = tween::LoopType::Yoyo;
    a.isRelative = true;
    a.transform().SetPosition({5.f, 0.f, 0.f});
    // Comes after all settings and the starting position, because activation lets the component
    // start and play with what it finds then.
    a.gameObject().SetActive(true);
    Run(8);  // the delay
    EXPECT_EQ(a.transform().position().x, 5.f);
    // Eight of the 16 frames of the first loop: 5 + 1 * 8 / 16 = 5.5.
    Run(8);
    EXPECT_FLOAT_EQ(a.transform().position().x, 5.5f);
    Run(8);
    EXPECT_FLOAT_EQ(a.transform().position().x, 6.f);
    Run(16);  // back again: yoyo
    EXPECT_EQ(a.transform().position().x, 5.f);
    // One completion for the whole tween, not one for each loop.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(a.tween().IsActive());
}

// Follows a single tween through its controls. It has to outlive its own completion to be
// restarted, so killing on completion is switched off before it is created.
TEST_F(TweenAnimationTest, PlaysOnlyOnDemandAndObeysPauseCompleteRestart) {
    TweenAnimation& a = Make(TweenAnimationType::LocalMove, false);
    a.endValueV3 = {0.f, 4.f, 0.f};
    a.autoKill = false;
    a.gameObject().SetActive(true);
    // More frames than the full duration, so a tween that had started by itself would have reached
    // its end by now.
    Run(20);
    EXPECT_EQ(a.transform().localPosition(), Vector3());

    a.DOPlay();
    Run(8);
    EXPECT_FLOAT_EQ(a.transform().localPosition().y, 2.f);
    a.DOPause();
    Run(8);
    EXPECT_FLOAT_EQ(a.transform().localPosition().y, 2.f);
    // Completing works from the paused state: the value jumps to the end and the callback runs
    // without another tick.
    a.DOComplete();
    EXPECT_EQ(a.transform().localPosition().y, 4.f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(a.tween().IsComplete());  // kept: autoKill is off

    // The value returns to the start at once, before any frame, and the tween runs again although
    // it was paused earlier. Sixteen frames later it completes a second time.
    a.DORestart();
    EXPECT_EQ(a.transform().localPosition().y, 0.f);
    Run(16);
    EXPECT_EQ(a.transform().localPosition().y, 4.f);
    EXPECT_EQ(completed, 2);
    a.DOKill();
    EXPECT_FALSE(a.tween().IsActive());
}

// Plays each type for a quarter of its duration, then forces completion. One vector serves as
// position, angles, scale or punch strength according to the type, so the check has to differ for
// each.
TEST_F(TweenAnimationTest, EveryTypeLandsOnItsEndValue) {
    struct Case {
        TweenAnimationType type;
        const char* name;
    };
    const Case cases[] = {
        {TweenAnimationType::Move, "Move"},           {TweenAnimationType::LocalMove, "LocalMove"},
        {TweenAnimationType::Rotate, "Rotate"},       {TweenAnimationType::LocalRotate, "LocalRotate"},
        {TweenAnimationType::Scale, "Scale"},         {TweenAnimationType::PunchScale, "PunchScale"},
        {TweenAnimationType::PunchPosition, "PunchPosition"}, {TweenAnimationType::Color, "Color"},
        {TweenAnimationType::Fade, "Fade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ties the enumerator's numeric value to its place in the name table, so reordering one
        // without the other fails here.
        EXPECT_EQ(engine::EnumNames<TweenAnimationType>::names[static_cast<int>(c.type)], c.name);
        TweenAnimation& a = Make(c.type, false);
        engine::Transform& t = a.transform();
        a.endValueV3 = {0.f, 90.f, 0.f};
        a.endValueColor = Color(1.f, 0.f, 0.f, 0.5f);
        a.endValueFloat = 0.25f;
        a.gameObject().SetActive(true);
        a.DOPlay();
        Run(4);
        a.DOComplete();
        auto* image = a.GetComponent<engine::Image>();
        auto* group = a.GetComponent<engine::CanvasGroup>();
        switch (c.type) {
            case TweenAnimationType::Move: EXPECT_EQ(t.position(), a.endValueV3); break;
            case TweenAnimationType::LocalMove: EXPECT_EQ(t.localPosition(), a.endValueV3); break;
            // Angles are read back from a rotation, which brings rounding, so they get a tolerance
            // where positions are compared exactly.
            case TweenAnimationType::Rotate: EXPECT_NEAR(t.eulerAngles().y, 90.f, 1e-3f); break;
            case TweenAnimationType::LocalRotate: EXPECT_NEAR(t.localEulerAngles().y, 90.f, 1e-3f); break;
            case TweenAnimationType::Scale: EXPECT_EQ(t.localScale(), a.endValueV3); break;
            // A punch swings around the starting value and comes back to it, so its end is the
            // untouched scale of one, or the zero position in the next case, and not the end value
            // field.
            case TweenAnimationType::PunchScale: EXPECT_EQ(t.localScale(), Vector3::one()); break;
            case TweenAnimationType::PunchPosition: EXPECT_EQ(t.localPosition(), Vector3()); break;
            case TweenAnimationType::Color: EXPECT_EQ(image->color(), a.endValueColor); break;
            case TweenAnimationType::Fade:
                EXPECT_EQ(group->alpha(), 0.25f);  // the group wins over the image
                EXPECT_EQ(image->color(), Color::white());
                break;
        }
        EXPECT_FALSE(a.tween().IsActive());
        engine.Destroy(a.gameObject());
        Run(1);
    }
    // One completion for each of the nine rows, as the counter is not reset between them. For the
    // punches, which end where they began, this is also what shows that they ran.
    EXPECT_EQ(completed, 9);
}

TEST_F(TweenAnimationTest, DestroyingTheComponentStopsItsTween) {
    TweenAnimation& a = Make(TweenAnimationType::Move, true);
    a.endValueV3 = {1.f, 0.f, 0.f};
    a.gameObject().SetActive(true);
    // The transform belongs to the object, which stays when only the component is destroyed, so
    // this reference can still be read after the component is gone.
    engine::Transform& t = a.transform();
    Run(4);
    engine.Destroy(a);
    Run(1);
    // Taken once the destruction has had a frame to act. The tween had 12 of its 16 frames left,
    // so the 30 frames that follow would show any further movement, and the counter shows that it
    // was stopped without completing.
    const Vector3 stopped = t.position();
    Run(30);
    EXPECT_EQ(t.position(), stopped);
    EXPECT_EQ(completed, 0);
}

}  // namespace tween_animation_test
