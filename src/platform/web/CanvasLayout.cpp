#include "platform/web/CanvasLayout.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

DrawableSize FitDrawable(double cssWidth, double cssHeight, double pixelRatio) {
    const double ratio = std::min(pixelRatio > 0.0 ? pixelRatio : 1.0, kMaxPixelRatio);
    double w = std::max(cssWidth, 0.0) * ratio, h = std::max(cssHeight, 0.0) * ratio;
    if (h > kMaxDrawableHeight) {
        w *= kMaxDrawableHeight / h;
        h = kMaxDrawableHeight;
    }
    return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

bool WantsAntialias(double pixelRatio) { return pixelRatio <= kMaxAntialiasPixelRatio; }

std::optional<engine::Rect> SafeRectFromInsets(const std::array<double, 4>& insets, engine::Vector2 cssSize,
                                               DrawableSize drawable) {
    if (insets[0] <= 0.0 && insets[1] <= 0.0 && insets[2] <= 0.0 && insets[3] <= 0.0) return std::nullopt;
    if (cssSize.x <= 0.f || cssSize.y <= 0.f) return std::nullopt;
    const double w = drawable.width, h = drawable.height;
    const double sx = w / cssSize.x, sy = h / cssSize.y;
    const double left = std::clamp(insets[0] * sx, 0.0, w), right = std::clamp(insets[2] * sx, 0.0, w);
    const double top = std::clamp(insets[1] * sy, 0.0, h), bottom = std::clamp(insets[3] * sy, 0.0, h);
    return engine::Rect(static_cast<float>(left), static_cast<float>(bottom),
                        static_cast<float>(std::max(0.0, w - left - right)),
                        static_cast<float>(std::max(0.0, h - top - bottom)));
}

}  // namespace platform::web
