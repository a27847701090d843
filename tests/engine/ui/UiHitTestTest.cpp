#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

// A 1080 x 1920 screen (canvas units are pixels) with, left to right along y = 960:
//   x   0..200  a raycast image                    (hit)
//   x 200..400  an image with raycastTarget off    (miss)
//   x 400..600  a disabled image                   (miss)
//   x 600..800  an image in a group letting touches through (miss)
//   x 800..1000 an image in an inactive canvas     (miss)
// and a full-screen background without raycastTarget.
class UiHitTestTest : public ::testing::Test {
protected:
    UiHitTestTest() {
        Screen::Reset();
        main = &MakeCanvas("Canvas", 0);
        Image& background = AddImage(main->transform(), 0, 1080, 0, 1920);
        background.SetRaycastTarget(false);
        hit = &AddImage(main->transform(), 0, 200, 860, 1060);
        AddImage(main->transform(), 200, 400, 860, 1060).SetRaycastTarget(false);
        AddImage(main->transform(), 400, 600, 860, 1060).SetEnabled(false);
        SceneObject& group = engine.CreateObject("group", &main->transform());
        group.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
        group.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
        group.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
        AddImage(group.transform(), 600, 800, 860, 1060);
        Canvas& hidden = MakeCanvas("Hidden", 5);
        AddImage(hidden.transform(), 800, 1000, 860, 1060);
        hidden.gameObject().SetActive(false);
    }

    Canvas& MakeCanvas(const char* name, int order) {
        SceneObject& o = engine.CreateObject(name);
        o.AddComponent<RectTransform>();
        Canvas& c = o.AddComponent<Canvas>();
        c.SetSortingOrder(order);
        return c;
    }
    // An image covering screen pixels [x0, x1] x [y0, y1] under a full-screen parent.
    template <class G = Image>
    G& AddImage(Transform& parent, float x0, float x1, float y0, float y1) {
        SceneObject& o = engine.CreateObject("image", &parent);
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({x1 - x0, y1 - y0});
        rt.SetAnchoredPosition({x0, y0});
        return o.AddComponent<G>();
    }

    Engine engine;
    Canvas* main;
    Image* hit;
};

TEST_F(UiHitTestTest, IsOverUiOnlyOnLiveRaycastTargets) {
    struct Case {
        Vector2 point;
        bool over;
        const char* why;
    };
    const Case cases[] = {
        {{100, 960}, true, "raycast image"},
        {{0, 860}, true, "on the corner"},
        {{100, 1100}, false, "background only"},
        {{300, 960}, false, "raycastTarget off"},
        {{500, 960}, false, "disabled image"},
        {{700, 960}, false, "group lets touches through"},
        {{900, 960}, false, "inactive canvas"},
    };
    for (const Case& c : cases) EXPECT_EQ(UiHitTest::IsOverUi(engine, c.point), c.over) << c.why;

    hit->gameObject().SetActive(false);
    EXPECT_FALSE(UiHitTest::IsOverUi(engine, {100, 960})) << "inactive object";
    hit->gameObject().SetActive(true);
    main->SetEnabled(false);
    EXPECT_FALSE(UiHitTest::IsOverUi(engine, {100, 960})) << "disabled canvas";
}

TEST_F(UiHitTestTest, ClickReachesTopButtonUnlessSomethingCoversIt) {
    Image& face = AddImage(main->transform(), 100, 500, 1200, 1400);
    Button& button = face.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // A label on the button takes the touch and passes the click up to the button.
    AddImage<UiText>(face.transform(), 50, 150, 50, 150);

    EXPECT_TRUE(UiHitTest::ClickAt(engine, {150, 1250}));
    EXPECT_TRUE(UiHitTest::ClickAt(engine, {200, 1300})) << "on the label";
    EXPECT_FALSE(UiHitTest::ClickAt(engine, {600, 1300})) << "beside it";
    EXPECT_EQ(clicks, 2);

    // A higher canvas with a full-screen raycast image (a fade) covers the button.
    Canvas& overlay = MakeCanvas("Fade", 10);
    AddImage(overlay.transform(), 0, 1080, 0, 1920);
    EXPECT_EQ(UiHitTest::ButtonAt(engine, {150, 1250}), nullptr);
    EXPECT_TRUE(UiHitTest::IsOverUi(engine, {150, 1250}));
    overlay.SetSortingOrder(-1);
    EXPECT_EQ(UiHitTest::ButtonAt(engine, {150, 1250}), &button) << "now drawn below";

    button.SetInteractable(false);
    EXPECT_FALSE(UiHitTest::ClickAt(engine, {150, 1250}));
    EXPECT_EQ(clicks, 2);
}

// Canvases of one sorting order take touches in scene and hierarchy order, the last on
// top, however they came to be enabled.
TEST_F(UiHitTestTest, EqualOrdersGoByHierarchyThenScene) {
    main->SetEnabled(false);
    Canvas& first = MakeCanvas("First", 3);
    Image& firstFace = AddImage(first.transform(), 0, 1080, 0, 1920);
    Canvas& second = MakeCanvas("Second", 3);
    Image& secondFace = AddImage(second.transform(), 0, 1080, 0, 1920);
    const Vector2 point{540, 960};
    EXPECT_EQ(UiHitTest::TopGraphic(engine, point), &secondFace);

    first.SetEnabled(false);
    first.SetEnabled(true);  // enabled last, yet earlier in the hierarchy
    EXPECT_EQ(UiHitTest::TopGraphic(engine, point), &secondFace);

    first.transform().SetSiblingIndex(static_cast<int>(engine.scenes().GetActiveScene()->rootObjects().size()));
    EXPECT_EQ(UiHitTest::TopGraphic(engine, point), &firstFace) << "moved to the end of the roots";

    // Under another root: a nested canvas is no root canvas, and its root's place counts.
    SceneObject& holder = engine.CreateObject("Holder");
    holder.AddComponent<RectTransform>();
    first.transform().SetParent(&holder.transform(), false);
    holder.transform().SetSiblingIndex(0);
    EXPECT_EQ(UiHitTest::TopGraphic(engine, point), &secondFace) << "its root is now first";

    // A scene loaded later draws on top at the same order.
    Scene& later = engine.scenes().CreateScene("Later");
    SceneObject& o = later.CreateObject("Late");
    o.AddComponent<RectTransform>();
    Canvas& late = o.AddComponent<Canvas>();
    late.SetSortingOrder(3);
    Image& lateFace = AddImage(late.transform(), 0, 1080, 0, 1920);
    EXPECT_EQ(UiHitTest::TopGraphic(engine, point), &lateFace);
}

// Through the engine's input, as a player taps: a button clicks when the finger that
// went down on it comes up on it; sliding off cancels; a press beside it that ends on it
// does not count; a button destroyed while pressed is simply gone.
TEST_F(UiHitTestTest, AFingerPressedAndReleasedOnAButtonClicksItOnce) {
    Image& face = AddImage(main->transform(), 100, 500, 1200, 1400);
    Button& button = face.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Input& input = engine.Service<Input>();
    struct Case {
        const char* what;
        Vector2 down, up;
        int clicks;
    };
    const Case cases[] = {
        {"tap on it", {150, 1250}, {160, 1260}, 1},
        {"slid off before the release", {150, 1250}, {700, 1250}, 0},
        {"pressed beside it, released on it", {700, 1250}, {150, 1250}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        input.PressFinger(0, c.down);
        engine.Tick(1.f / 60.f);
        input.MoveFinger(0, c.up);
        engine.Tick(1.f / 60.f);
        EXPECT_EQ(clicks, 0) << "nothing before the release";
        input.ReleaseFinger(0);
        engine.Tick(1.f / 60.f);
        engine.Tick(1.f / 60.f);
        EXPECT_EQ(clicks, c.clicks);
    }

    input.PressFinger(0, {150, 1250});
    engine.Tick(1.f / 60.f);
    Destroy(face.gameObject());
    engine.Tick(1.f / 60.f);
    input.ReleaseFinger(0);
    engine.Tick(1.f / 60.f);  // nothing to click, nothing touched
}

}  // namespace
}  // namespace engine
