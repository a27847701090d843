#pragma once
// SafeArea: stretches its screen rectangle over the part of the screen free of notches,
// rounded corners and system bars, and follows that area when it changes (a rotation):
// from its first frame it compares the area every frame and re-anchors on a change.
// With coverScreen set it does the reverse: from inside a parent that covers the safe
// area it stretches over the whole screen (a shade reaching under the notch and the bars).
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "rx/Disposable.h"

namespace engine {
class RectTransform;
}

namespace AppAssets::Scripts {

class SafeArea final : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panel;
    engine::Rect lastSafeArea = engine::Rect(0.f, 0.f, 0.f, 0.f);
    rx::Disposable disposable;
    bool coverScreen = false;

    void Refresh();
    // The device's current safe area, in screen pixels from the bottom-left corner.
    static engine::Rect GetSafeArea();
    void ApplySafeArea(const engine::Rect& r);
    void Stop();

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace AppAssets::Scripts
