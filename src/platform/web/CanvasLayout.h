#pragma once
// CanvasLayout: the canvas' drawable size and safe rectangle, worked out from what the
// page reports (CSS pixels, the device pixel ratio, the safe-area insets).
#include <array>
#include <optional>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace platform::web {

// What fills the page's pixels: a GPU, or the CPU, where a browser without a usable GPU
// falls back to a software rasteriser that shades every pixel and every sample itself.
enum class Rasteriser { Gpu, Software };

// From the renderer's name the browser reports (its unmasked one where it has it).
Rasteriser RasteriserNamed(std::string_view rendererName);

struct DrawableSize {
    int width = 1;
    int height = 1;
};

// Phones report 3 or more device pixels per CSS pixel; filling them all would cost a
// mid-range phone more than a 60 fps frame allows for a picture the eye barely tells
// apart. So: at most 2 device pixels per CSS pixel and at most this many rows.
inline constexpr double kMaxPixelRatio = 2.0;
inline constexpr int kMaxDrawableHeight = 1600;
// A software rasteriser's frame costs about as much as its pixels: at 2 device pixels per
// CSS pixel a phone-sized page falls well short of 60 frames a second on two cores (37
// measured), at 1 it holds them; a steady frame is worth more than sharper edges.
inline constexpr double kMaxSoftwarePixelRatio = 1.0;

// The drawable for a canvas of cssWidth x cssHeight CSS pixels: the ratio and rows
// capped as above, aspect kept, never below 1 x 1.
DrawableSize FitDrawable(double cssWidth, double cssHeight, double pixelRatio,
                         Rasteriser rasteriser = Rasteriser::Gpu);

// Multisampling costs a phone fill for every sample; past 2 device pixels per CSS pixel
// the pixels are too small for a jagged edge to show, so the samples are left out there.
// A software rasteriser writes every sample itself (4 samples cost it nearly three times
// the frame), so it never samples.
inline constexpr double kMaxAntialiasPixelRatio = 2.0;

// Whether the WebGL context asks for antialiasing at this device pixel ratio (an
// unreported ratio counts as 1).
bool WantsAntialias(double pixelRatio, Rasteriser rasteriser = Rasteriser::Gpu);

// The canvas' safe rectangle in drawable pixels, origin bottom-left, from its insets in
// CSS pixels (left, top, right, bottom); none when nothing is cut off.
std::optional<engine::Rect> SafeRectFromInsets(const std::array<double, 4>& insets, engine::Vector2 cssSize,
                                               DrawableSize drawable);

}  // namespace platform::web
