/*
 * Finds the graphic drawn last under a screen point and turns it into a button or a click.
 * TopGraphic walks the root overlay canvases with one result pointer that later hits overwrite;
 * ButtonAt climbs from that graphic through its parents, and ClickAt presses what ButtonAt
 * returns. The overloads without an engine use the current one.
 */
#include "engine/ui/UiHitTest.h"

#include <algorithm>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Reused between calls: hit tests run on touches, and must not allocate once warm.
std::vector<Canvas*>& CanvasScratch() {
    static std::vector<Canvas*> scratch;
    return scratch;
}

// Graphics of one object in component order, then its active children; the last hit wins.
void Walk(const SceneObject& object, Vector2 point, Graphic*& top) {
    if (!object.activeInHierarchy()) return;
    if (const Canvas* c = object.GetComponent<Canvas>(); c && !c->enabled()) return;  // hidden subtree
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget()) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt || !rt->ContainsWorldPoint(point)) continue;
        if (!CanvasGroup::AllowsRaycasts(object)) continue;
        // No early exit, since a graphic met later is drawn over this one. With a panel and then
        // its child label both under the point, top goes from the panel to the label.
        top = g;
    }
    for (const Transform* child : object.transform().children()) Walk(child->gameObject(), point, top);
}

}  // namespace

Graphic* UiHitTest::TopGraphic(Engine& engine, Vector2 point) {
    std::vector<Canvas*>& canvases = CanvasScratch();
    engine.Service<CanvasRegistry>().RootOverlays(canvases);
    Graphic* top = nullptr;
    for (Canvas* canvas : canvases) {
        canvas->Refresh();
        Walk(canvas->gameObject(), point, top);
    }
    return top;
}

bool UiHitTest::IsOverUi(Engine& engine, Vector2 point) { return TopGraphic(engine, point) != nullptr; }

bool UiHitTest::IsOverUi(Vector2 point) { return IsOverUi(Engine::Current(), point); }

Button* UiHitTest::ButtonAt(Engine& engine, Vector2 point) {
    Graphic* top = TopGraphic(engine, point);
    if (!top) return nullptr;
    for (const Transform* t = &top->transform(); t; t = t->parent()) {
        Button* b = t->gameObject().GetComponent<Button>();
        // The first active, enabled button decides. If it is not interactable, the tap ends here
        // with null instead of reaching a button further up; a disabled button is passed over and
        // the climb goes on.
        if (b && b->isActiveAndEnabled()) return b->IsInteractable() ? b : nullptr;
    }
    return nullptr;
}

bool UiHitTest::ClickAt(Engine& engine, Vector2 point) {
    Button* b = ButtonAt(engine, point);
    return b && b->Click();
}

bool UiHitTest::ClickAt(Vector2 point) { return ClickAt(Engine::Current(), point); }

}  // namespace engine
