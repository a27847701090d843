#pragma once
// Canvas: the root of a screen interface. A screen-overlay root canvas lays its own
// RectTransform over the whole screen: its rectangle is the screen in canvas units and
// its Transform maps canvas units to pixels (centre of the screen, scale = scaleFactor),
// so the world position of every element under it is its screen position in pixels.
// Canvas units follow the reference resolution (1080 x 1920 portrait): the scale factor
// interpolates, in log space, between matching the screen's width (match 0) and its
// height (match 1); in the Expand mode it is the smaller of the two instead, so the whole
// reference rectangle fits on any screen (a tablet's interface is not blown up by its
// width). A world-space canvas is placed like any object and not scaled.
// A canvas inside another draws and takes touches with its root (its own sortingOrder
// is not used) and leaves the layout to the root.
#include <array>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr std::array<std::string_view, 2> names{"ScreenSpaceOverlay", "WorldSpace"};
};

enum class CanvasScreenMatch { MatchWidthOrHeight, Expand };

template <>
struct EnumNames<CanvasScreenMatch> {
    static constexpr std::array<std::string_view, 2> names{"MatchWidthOrHeight", "Expand"};
};

class Canvas final : public Component {
public:
    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode);
    // Higher orders draw later, on top, and take touches first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);
    CanvasScreenMatch screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(CanvasScreenMatch mode);

    // Pixels per canvas unit for a screen-overlay canvas at the current screen; 1 for a
    // world-space one.
    float scaleFactor() const;
    // No enabled canvas above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas();

    // Lays a root overlay canvas over the current screen when the screen or the scaling
    // settings changed since the last time. Cheap when nothing changed; the frame calls it
    // from Update, and hit tests call it before looking.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

private:
    void Invalidate() { laidOutVersion_ = ~0u; }

    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    Vector2 referenceResolution_{1080.f, 1920.f};
    float matchWidthOrHeight_ = 0.f;
    CanvasScreenMatch screenMatchMode_ = CanvasScreenMatch::MatchWidthOrHeight;
    unsigned laidOutVersion_ = ~0u;
};

}  // namespace engine
