/*
 * Polls the safe area on every update and turns it into anchors, which are fractions of the parent
 * rectangle. The last area seen starts out empty, so the first real one counts as a change; after
 * that, frames with an unchanged area cost one comparison.
 */
#include "game/ui/SafeArea.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "rx/FrameScheduler.h"

namespace AppAssets::Scripts {

void SafeArea::Awake() {
    panel = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    ReserveWatchers(1);  // Start binds its refresh to it
}

void SafeArea::Start() {
    // Ends an earlier subscription before its handle is overwritten, so that two never poll at
    // once.
    Stop();
    engine::Ref<SafeArea> self(this);
    disposable = rx::EveryUpdate().TakeUntilDestroy(*this).Subscribe([self](long) {
        if (SafeArea* s = self.Get()) s->Refresh();
    });
}

void SafeArea::Refresh() {
    const engine::Rect r = GetSafeArea();
    if (r != lastSafeArea) ApplySafeArea(r);
}

engine::Rect SafeArea::GetSafeArea() { return engine::Screen::safeArea(); }

void SafeArea::ApplySafeArea(const engine::Rect& r) {
    lastSafeArea = r;
    engine::RectTransform* rect = panel.Get();
    if (!rect) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (r.width <= 0 || r.height <= 0) return;
    // On a 1000 x 2000 screen with a safe area of 1000 x 1800 at y = 100, the normal case anchors
    // y from 0.05 to 0.95. With coverScreen the parent is the safe area, so y runs from -100/1800
    // to 1900/1800, about -0.056 to 1.056.
    if (coverScreen)
        rect->SetAnchors({-r.x / r.width, -r.y / r.height}, {(w - r.x) / r.width, (h - r.y) / r.height});
    else
        rect->SetAnchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}

void SafeArea::Fields(engine::FieldVisitor& v) { engine::Field(v, "coverScreen", coverScreen); }

void SafeArea::Stop() { disposable.Dispose(); }

}  // namespace AppAssets::Scripts
