/*
 * Connects the browser's event callbacks to one WebCanvas and keeps the canvas element's pixel
 * size in step with its layout. The callbacks get the object back through their user pointer and
 * feed its pointer queue and key queue, which PumpEvents empties into the sink. Pointers go before
 * keys, so the order between a touch and a key press within one frame is not kept. The sink is
 * remembered for visibility changes, so it must stay alive as long as the handlers are registered.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <array>

#include "platform/web/PageRasteriser.h"
#include "platform/web/WebKeys.h"

extern "C" int chamber_web_safe_insets(double* out);

namespace platform::web {

namespace {
constexpr const char* kCanvas = "#canvas";

engine::Vector2 V(long x, long y) { return {static_cast<float>(x), static_cast<float>(y)}; }

WebCanvas& Self(void* user) { return *static_cast<WebCanvas*>(user); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    const PointerQueue::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerQueue::Down
                                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerQueue::Move
                                                                         : PointerQueue::Up;
    // The event lists fingers that merely rest on the canvas too; without the isChanged test a
    // second finger landing would send Down again for the first. A cancelled touch ends as Up,
    // like a lifted one.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) Self(user).pointers().Touch(kind, t.identifier, V(t.targetX, t.targetY));
    }
    // Handled: the page neither scrolls nor zooms, and no emulated mouse events follow.
    return EM_TRUE;
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0) return EM_FALSE;
    // Both positions go in because moves are heard on the window, where only client coordinates
    // are useful; the pair gives the queue the offset between the two.
    Self(user).pointers().MouseDown(V(e->targetX, e->targetY), V(e->clientX, e->clientY));
    return EM_TRUE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void* user) {
    Self(user).pointers().MouseMove(V(e->clientX, e->clientY));
    return EM_FALSE;  // the rest of the page keeps its own use of the mouse
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* e, void* user) {
    if (e->button == 0) Self(user).pointers().MouseUp();
    return EM_FALSE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    const engine::KeyCode key = KeyFromDomCode(e->code);
    if (key == engine::KeyCode::None) return EM_FALSE;
    // Auto-repeats are not queued, but still get the return value below, so a held game key does
    // not set off the browser's own action either.
    if (!e->repeat) Self(user).Key(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return BrowserKeepsKey(key) ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Self(user).VisibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

// Takes the canvas to register, or null to remove the same handlers again; a handler added here is
// thereby removed as well.
void Register(void* user) {
    emscripten_set_touchstart_callback(kCanvas, user, EM_TRUE, user ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(kCanvas, user, EM_TRUE, user ? OnTouch : nullptr);
    emscripten_set_touchend_callback(kCanvas, user, EM_TRUE, user ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(kCanvas, user, EM_TRUE, user ? OnTouch : nullptr);
    emscripten_set_mousedown_callback(kCanvas, user, EM_TRUE, user ? OnMouseDown : nullptr);
    // A drag that leaves the canvas keeps steering, and its release anywhere ends it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, user ? OnMouseMove : nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, user ? OnMouseUp : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, user ? OnKey : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, user ? OnKey : nullptr);
    emscripten_set_visibilitychange_callback(user, EM_TRUE, user ? OnVisibility : nullptr);
}
}  // namespace

WebCanvas::WebCanvas() {
    Register(this);
    Fit();
}

// The handlers hold a raw pointer to this object, so they have to go before it does.
WebCanvas::~WebCanvas() { Register(nullptr); }

void WebCanvas::Fit() {
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    // At least 1 on each side, as this size is divided by when the insets are scaled; FitDrawable
    // gets the raw size and applies its own minimum.
    const engine::Vector2 css{static_cast<float>(std::max(w, 1.0)), static_cast<float>(std::max(h, 1.0))};
    const DrawableSize fit = FitDrawable(w, h, emscripten_get_device_pixel_ratio(), PageRasteriser());
    // Setting a canvas' size clears it even when the size is the same, so an unchanged layout
    // stops here. The CSS size is compared too, because the row cap can hide a change: at ratio 1,
    // both 800 x 1600 and 1000 x 2000 give an 800 x 1600 drawable.
    if (fit.width == drawable_.width && fit.height == drawable_.height && css.x == cssSize_.x && css.y == cssSize_.y)
        return;
    cssSize_ = css;
    drawable_ = fit;
    emscripten_set_canvas_element_size(kCanvas, fit.width, fit.height);
    // The insets change with the layout only (a rotation, a resize), never in between.
    std::array<double, 4> insets{};
    safeArea_ = chamber_web_safe_insets(insets.data()) ? SafeRectFromInsets(insets, cssSize_, drawable_) : std::nullopt;
}

void WebCanvas::Key(engine::KeyCode key, bool down) {
    bool& held = held_[static_cast<std::size_t>(key)];
    // held_ changes only together with a queued event, so it matches what the sink has been or
    // will be told. When a press is dropped for a full queue, its release finds the key not held
    // and is ignored too.
    if (held == down || keysQueued_ == keys_.size()) return;
    held = down;
    keys_[keysQueued_++] = KeyEvent{key, down};
}

void WebCanvas::VisibilityChanged(bool hidden) {
    if (hidden) {
        pointers_.ReleaseAll();
        for (std::size_t k = 0; k < held_.size(); ++k)
            if (held_[k]) Key(static_cast<engine::KeyCode>(k), false);
    }
    if (!sink_) return;  // before the first frame: nothing to pause yet
    // Delivers the releases queued above before OnBackground, so the game does not go to the
    // background with a key or finger still down.
    PumpEvents(*sink_);
    sink_->OnBackground(hidden);
}

void WebCanvas::PumpEvents(engine::WindowEventSink& sink) {
    sink_ = &sink;
    pointers_.Deliver(sink);
    for (std::size_t i = 0; i < keysQueued_; ++i) sink.OnKey(keys_[i].key, keys_[i].down);
    keysQueued_ = 0;
}

}  // namespace platform::web
