/*
 * Turns positions into image pixels with y down: screen rectangles by scaling and flipping, world
 * points through the frame's view and projection.
 */
#include "platform/gl/ScreenLayout.h"

#include "platform/gl/DrawList.h"

namespace platform::gl {

ScreenToImage::ScreenToImage(int screenWidth, int screenHeight, int imageWidth, int imageHeight)
    : sx_(screenWidth > 0 ? static_cast<float>(imageWidth) / static_cast<float>(screenWidth) : 1.f),
      sy_(screenHeight > 0 ? static_cast<float>(imageHeight) / static_cast<float>(screenHeight) : 1.f),
      imageHeight_(static_cast<float>(imageHeight)) {}

engine::Rect ScreenToImage::Box(const engine::Rect& r) const {
    // The flip turns the rectangle's upper side into its y: at scale 1 in a 100-pixel-high image,
    // y 10 and height 20 give 70.
    return {r.x * sx_, imageHeight_ - (r.y + r.height) * sy_, r.width * sx_, r.height * sy_};
}

bool ProjectToImage(const ViewSetup& view, engine::Vector3 world, int width, int height, engine::Vector2& out) {
    if (!view.hasCamera) return false;
    const engine::Vector3 v = view.view.TransformPoint(world);
    const auto& m = view.projection.m;
    const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
    // Tested before the divisions, which need w above zero; out is left untouched on false.
    if (w <= 1e-6f) return false;
    const float ndcX = (m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) / w;
    const float ndcY = (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) / w;
    out = {(ndcX + 1.f) * 0.5f * static_cast<float>(width), (1.f - ndcY) * 0.5f * static_cast<float>(height)};
    return true;
}

}  // namespace platform::gl
