/*
 * Checks the rectangles that anchors, pivot, size and position produce, both local to the pivot
 * and in screen pixels. The fixture puts a 400 x 200 panel at the centre of a canvas whose scale
 * is 1, so expected values can be worked out by hand. Tests add children through Element, then
 * resize, move or load the panel and see where the children end up. Parents and children are read
 * without an engine tick, so layout has to be up to date as soon as a setter returns.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Anchors are fractions of the parent's rectangle and the pivot a fraction of the element's own;
// the other two are in canvas units. With anchors apart, sizeDelta is added to the span between
// them, so it can be negative.
struct Layout {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() {
        // Done before the canvas exists, so a size left by another test cannot change its scale.
        Screen::Reset();  // 1080 x 1920: canvas units are pixels
        SceneObject& root = engine.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        canvas = &root.transform();
        // A 400 x 200 panel at the screen centre: x 340..740, y 860..1060 in pixels.
        panel = &Element(*canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
    }
    // Adds a child laid out from the five values. The object belongs to the engine, and the
    // reference stays usable for the rest of the test.
    RectTransform& Element(Transform& parent, const Layout& l) {
        RectTransform& rt = engine.CreateObject("element", &parent).AddComponent<RectTransform>();
        rt.SetAnchors(l.anchorMin, l.anchorMax);
        rt.SetPivot(l.pivot);
        rt.SetSizeDelta(l.sizeDelta);
        rt.SetAnchoredPosition(l.anchoredPosition);
        return rt;
    }

    Engine engine;
    Transform* canvas;
    RectTransform* panel;
};

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST_F(RectTransformTest, RectFromAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        Layout layout;
        Rect local, screen;
    };
    // Take the partial stretch: anchors at .25 and .75 of 400 make it 200 wide. Its pivot is the
    // right edge, so it hangs from the right anchor: 340 + 300 + 5 = 645, and the left edge is
    // 445. Vertically the centre is 860 + 100 - 10 = 950, so 40 high starts at 930. The local
    // rectangle is measured from the pivot, hence x -200.
    const Case cases[] = {
        {"centred point", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}}, {-50, -25, 100, 50},
         {490, 935, 100, 50}},
        {"bottom-left point", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}}, {0, 0, 100, 50}, {350, 880, 100, 50}},
        {"full stretch", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, {-200, -100, 400, 200}, {340, 860, 400, 200}},
        {"stretch inset", {{0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}}, {-190, -80, 380, 160},
         {350, 880, 380, 160}},
        {"top bar", {{0, 1}, {1, 1}, {.5f, 1}, {0, 30}, {0, 0}}, {-200, -30, 400, 30}, {340, 1030, 400, 30}},
        {"partial stretch, right pivot", {{.25f, .5f}, {.75f, .5f}, {1, .5f}, {0, 40}, {5, -10}},
         {-200, -20, 200, 40}, {445, 930, 200, 40}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = Element(panel->transform(), c.layout);
        ExpectRect(rt.rect(), c.local, c.name);
        ExpectRect(rt.worldRect(), c.screen, c.name);
        // Reading the position back must give the value that was set, although the element's place
        // in the parent also depends on anchors and pivot.
        EXPECT_EQ(rt.anchoredPosition(), c.layout.anchoredPosition) << c.name;
    }
}

TEST_F(RectTransformTest, ParentResizeKeepsChildrenAtTheirAnchors) {
    RectTransform& corner = Element(panel->transform(), {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}});
    RectTransform& fill = Element(panel->transform(), {{0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}});
    RectTransform& topRight = Element(fill.transform(), {{1, 1}, {1, 1}, {1, 1}, {30, 30}, {0, 0}});

    // The panel grows about its centre pivot, 540, 960, so its lower-left corner moves and
    // children anchored there move with it.
    panel->SetSizeDelta({800, 400});  // now x 140..940, y 760..1160
    ExpectRect(corner.worldRect(), {150, 780, 100, 50}, "corner");
    // 800 - 20 wide and 400 - 40 high: the inset stays the same while the span grows.
    ExpectRect(fill.worldRect(), {150, 780, 780, 360}, "stretched");
    // The stretched child now ends at 930, 1140, and 30 x 30 hangs inside that corner.
    ExpectRect(topRight.worldRect(), {900, 1110, 30, 30}, "grandchild follows the stretched child");
    EXPECT_EQ(corner.anchoredPosition(), Vector2(10, 20));

    // Moving the panel's Transform moves the whole subtree.
    panel->transform().Translate(Vector3(100, 0, 0), Space::World);
    ExpectRect(corner.worldRect(), {250, 780, 100, 50}, "moved with the panel");
    // The anchored position follows a move made through the Transform, so the two stay in step.
    EXPECT_EQ(panel->anchoredPosition(), Vector2(100, 0));
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform& fill = Element(panel->transform(), {{0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}});
    // The offsets are the distances of the lower-left and upper-right corners from their anchors.
    // A size of -20 x -40 about a centred pivot pulls each side in by half: 10 and 20.
    EXPECT_EQ(fill.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(fill.offsetMax(), Vector2(-10, -20));

    fill.SetOffsetMin({50, 0});
    // The left edge is 340 + 50 = 390 and the right stays at 730, so the width is 340; the bottom
    // drops to 860 under a top of 1040, giving 180.
    ExpectRect(fill.worldRect(), {390, 860, 340, 180}, "lower-left moved, upper-right kept");
    EXPECT_EQ(fill.offsetMax(), Vector2(-10, -20));
    fill.SetOffsetMax({0, 0});
    ExpectRect(fill.worldRect(), {390, 860, 350, 200}, "upper-right moved, lower-left kept");

    fill.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(fill.rect().width, 100);
    // The anchors still span 400, so a width of 100 needs 100 - 400 = -300.
    EXPECT_FLOAT_EQ(fill.sizeDelta().x, -300);
}

// Writes the named 2-vectors it is given, as a loader would.
class Vector2Writer final : public engine::SkipFieldVisitor {
public:
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Vector2, std::less<>> values;
    using SkipFieldVisitor::Visit;
    // A field whose name is not listed keeps its current value, so a test can load just part of a
    // layout.
    void Visit(std::string_view name, Vector2& v) override {
        if (auto it = values.find(name); it != values.end()) v = it->second;
    }
};

TEST_F(RectTransformTest, LoadingChildBeforeParentGivesTheSameLayout) {
    RectTransform& child = engine.CreateObject("child", &panel->transform()).AddComponent<RectTransform>();
    Vector2Writer childData;
    childData.values = {{"anchorMin", {1, 0}}, {"anchorMax", {1, 0}}, {"pivot", {1, 0}},
                        {"sizeDelta", {60, 60}}, {"anchoredPosition", {-5, 5}}};
    Vector2Writer panelData;
    // Anchors and pivot are left out, so the panel stays centred and only its size and position
    // change.
    panelData.values = {{"sizeDelta", {600, 300}}, {"anchoredPosition", {0, 100}}};

    // Loaded while the panel still has its old size, so the child is first placed against the
    // wrong rectangle. Loading the panel afterwards has to place it again from its anchors.
    child.Fields(childData);
    panel->Fields(panelData);
    // Panel: x 240..840, y 910..1210; the child hangs 5 in from its lower-right corner.
    ExpectRect(child.worldRect(), {775, 915, 60, 60}, "child first");
    // The parent's change moves the child on screen but leaves its own loaded position as it was.
    EXPECT_EQ(child.anchoredPosition(), Vector2(-5, 5));
}

}  // namespace
}  // namespace engine
