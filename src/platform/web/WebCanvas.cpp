#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

extern "C" int chamber_web_safe_insets(double* out);

namespace platform::web {

namespace {
constexpr const char* kCanvas = "#canvas";
constexpr double kMaxPixelRatio = 2.0;

engine::Vector2 V(long x, long y) { return {static_cast<float>(x), static_cast<float>(y)}; }

WebCanvas& Self(void* user) { return *static_cast<WebCanvas*>(user); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    const int kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebCanvas::Down
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebCanvas::Move
                                                          : WebCanvas::Up;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) Self(user).TouchChanged(kind, t.identifier, V(t.targetX, t.targetY));
    }
    // Handled: the page neither scrolls nor zooms, and no emulated mouse events follow.
    return EM_TRUE;
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0) return EM_FALSE;
    Self(user).MouseDown(V(e->targetX, e->targetY), V(e->clientX, e->clientY));
    return EM_TRUE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void* user) {
    Self(user).MouseMove(V(e->clientX, e->clientY));
    return EM_FALSE;  // the rest of the page keeps its own use of the mouse
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* e, void* user) {
    if (e->button == 0) Self(user).MouseUp();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Self(user).VisibilityChanged(e->hidden != 0);
    return EM_FALSE;
}
}  // namespace

DrawableSize FitDrawable(double cssWidth, double cssHeight, double pixelRatio) {
    const double ratio = std::min(pixelRatio > 0.0 ? pixelRatio : 1.0, kMaxPixelRatio);
    double w = cssWidth * ratio, h = cssHeight * ratio;
    if (h > kMaxDrawableHeight) {
        w *= kMaxDrawableHeight / h;
        h = kMaxDrawableHeight;
    }
    return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

std::optional<engine::Rect> SafeRectFromInsets(const std::array<double, 4>& insets, engine::Vector2 cssSize,
                                               DrawableSize drawable) {
    if (insets[0] <= 0.0 && insets[1] <= 0.0 && insets[2] <= 0.0 && insets[3] <= 0.0) return std::nullopt;
    if (cssSize.x <= 0.f || cssSize.y <= 0.f) return std::nullopt;
    const double sx = drawable.width / static_cast<double>(cssSize.x);
    const double sy = drawable.height / static_cast<double>(cssSize.y);
    const double left = std::max(0.0, insets[0]) * sx, right = std::max(0.0, insets[2]) * sx;
    const double top = std::max(0.0, insets[1]) * sy, bottom = std::max(0.0, insets[3]) * sy;
    const double width = std::max(0.0, drawable.width - left - right);
    const double height = std::max(0.0, drawable.height - top - bottom);
    return engine::Rect(static_cast<float>(std::min(left, static_cast<double>(drawable.width))),
                        static_cast<float>(std::min(bottom, static_cast<double>(drawable.height))),
                        static_cast<float>(width), static_cast<float>(height));
}

WebCanvas::WebCanvas() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouseDown);
    // A drag that leaves the canvas keeps steering, and its release anywhere ends it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseMove);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseUp);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    Fit();
}

WebCanvas::~WebCanvas() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

void WebCanvas::Fit() {
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    const DrawableSize fit = FitDrawable(w, h, emscripten_get_device_pixel_ratio());
    cssSize_ = {static_cast<float>(std::max(w, 1.0)), static_cast<float>(std::max(h, 1.0))};
    if (fit.width == drawable_.width && fit.height == drawable_.height) return;
    drawable_ = fit;
    emscripten_set_canvas_element_size(kCanvas, fit.width, fit.height);
}

std::optional<engine::Rect> WebCanvas::safeArea() const {
    std::array<double, 4> insets{};
    if (!chamber_web_safe_insets(insets.data())) return std::nullopt;
    return SafeRectFromInsets(insets, cssSize_, drawable_);
}

void WebCanvas::QueuePointer(int kind, int pointer, engine::Vector2 at) {
    if (queued_ == queue_.size()) {
        // Full: a move is the one thing the next frame can do without.
        if (kind == Move) return;
        auto move = std::find_if(queue_.begin(), queue_.end(), [](const Event& e) { return e.kind == Move; });
        if (move == queue_.end()) return;
        std::move(move + 1, queue_.end(), move);
        --queued_;
    }
    queue_[queued_++] = Event{kind, pointer, at};
}

int WebCanvas::TouchSlot(std::int64_t identifier, bool allocate) {
    for (std::size_t i = 0; i < kTouchSlots; ++i)
        if (touchUsed_[i] && touches_[i] == identifier) return static_cast<int>(i) + 1;
    if (!allocate) return -1;
    for (std::size_t i = 0; i < kTouchSlots; ++i)
        if (!touchUsed_[i]) {
            touchUsed_[i] = true;
            touches_[i] = identifier;
            return static_cast<int>(i) + 1;
        }
    return -1;
}

// Touches take pointers 1..10 (the mouse is 0), as the desktop window numbers them.
void WebCanvas::TouchChanged(int kind, std::int64_t identifier, engine::Vector2 at) {
    const int slot = TouchSlot(identifier, kind == Down);
    if (slot < 0) return;
    if (kind == Up) touchUsed_[static_cast<std::size_t>(slot - 1)] = false;
    QueuePointer(kind, slot, at);
}

void WebCanvas::MouseDown(engine::Vector2 atCanvas, engine::Vector2 atClient) {
    if (mouseHeld_) return;
    mouseHeld_ = true;
    clientToCanvas_ = {atClient.x - atCanvas.x, atClient.y - atCanvas.y};
    QueuePointer(Down, 0, atCanvas);
}

void WebCanvas::MouseMove(engine::Vector2 atClient) {
    if (!mouseHeld_) return;
    QueuePointer(Move, 0, {atClient.x - clientToCanvas_.x, atClient.y - clientToCanvas_.y});
}

void WebCanvas::MouseUp() {
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    QueuePointer(Up, 0, {});
}

void WebCanvas::ReleaseAll() {
    MouseUp();
    for (std::size_t i = 0; i < kTouchSlots; ++i)
        if (touchUsed_[i]) {
            touchUsed_[i] = false;
            QueuePointer(Up, static_cast<int>(i) + 1, {});
        }
}

void WebCanvas::VisibilityChanged(bool hidden) {
    // Releases made while hidden never reach us: nothing stays held.
    if (hidden) ReleaseAll();
    if (!sink_) return;  // before the first frame: nothing to pause yet
    PumpEvents(*sink_);
    sink_->OnBackground(hidden);
}

void WebCanvas::PumpEvents(engine::WindowEventSink& sink) {
    sink_ = &sink;
    for (std::size_t i = 0; i < queued_; ++i) {
        const Event& e = queue_[i];
        if (e.kind == Down) sink.OnPointerDown(e.pointer, e.at);
        else if (e.kind == Move) sink.OnPointerMove(e.pointer, e.at);
        else sink.OnPointerUp(e.pointer);
    }
    queued_ = 0;
}

}  // namespace platform::web
