/*
 * Turns the sizes the page reports into drawable pixels with plain functions that share no state.
 * RasteriserNamed's verdict picks the ratio cap in FitDrawable and can rule out antialiasing in
 * WantsAntialias. SafeRectFromInsets scales by the drawable it is given, so FitDrawable has to
 * have run first.
 */
#include "platform/web/CanvasLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::web {

Rasteriser RasteriserNamed(std::string_view rendererName) {
    // The names the browsers' CPU fallbacks go by, inside whatever wraps them ("ANGLE
    // (Google, Vulkan 1.3.0 (SwiftShader Device ...))", "llvmpipe (LLVM 15.0.6, 256 bits)").
    for (const std::string_view software : {"swiftshader", "llvmpipe", "softpipe", "software"}) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        // Adding on the left keeps the unsigned arithmetic from wrapping when the name is shorter
        // than the word; an empty name matches nothing and counts as a GPU.
        for (std::size_t at = 0; at + software.size() <= rendererName.size(); ++at) {
            std::size_t k = 0;
            while (k < software.size() && lower(rendererName[at + k]) == software[k]) ++k;
            if (k == software.size()) return Rasteriser::Software;
        }
    }
    return Rasteriser::Gpu;
}

DrawableSize FitDrawable(double cssWidth, double cssHeight, double pixelRatio, Rasteriser rasteriser) {
    const double cap = rasteriser == Rasteriser::Software ? kMaxSoftwarePixelRatio : kMaxPixelRatio;
    // A zero, negative or NaN ratio fails the test and becomes 1 before the cap applies.
    const double ratio = std::min(pixelRatio > 0.0 ? pixelRatio : 1.0, cap);
    double w = std::max(cssWidth, 0.0) * ratio, h = std::max(cssHeight, 0.0) * ratio;
    if (h > kMaxDrawableHeight) {
        // The width shrinks before h is overwritten, since the factor needs the old height: 500 x
        // 1000 CSS pixels at ratio 3 give 1000 x 2000, then 800 x 1600.
        w *= kMaxDrawableHeight / h;
        h = kMaxDrawableHeight;
    }
    return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

bool WantsAntialias(double pixelRatio, Rasteriser rasteriser) {
    return rasteriser == Rasteriser::Gpu && pixelRatio <= kMaxAntialiasPixelRatio;
}

std::optional<engine::Rect> SafeRectFromInsets(const std::array<double, 4>& insets, engine::Vector2 cssSize,
                                               DrawableSize drawable) {
    if (insets[0] <= 0.0 && insets[1] <= 0.0 && insets[2] <= 0.0 && insets[3] <= 0.0) return std::nullopt;
    if (cssSize.x <= 0.f || cssSize.y <= 0.f) return std::nullopt;
    const double w = drawable.width, h = drawable.height;
    const double sx = w / cssSize.x, sy = h / cssSize.y;
    // Each inset is held within the drawable, and the size below stops at 0 when opposite insets
    // overlap. With 400 x 800 CSS pixels on 800 x 1600, a top of 50 and a bottom of 20 become 100
    // and 40, leaving a height of 1460 starting at y 40.
    const double left = std::clamp(insets[0] * sx, 0.0, w), right = std::clamp(insets[2] * sx, 0.0, w);
    const double top = std::clamp(insets[1] * sy, 0.0, h), bottom = std::clamp(insets[3] * sy, 0.0, h);
    return engine::Rect(static_cast<float>(left), static_cast<float>(bottom),
                        static_cast<float>(std::max(0.0, w - left - right)),
                        static_cast<float>(std::max(0.0, h - top - bottom)));
}

}  // namespace platform::web
