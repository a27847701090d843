#pragma once
// ScreenLayout: where a drawn frame put its texts and interface, in pixels of the image
// from its top-left (the way image tools and designers measure): every text with the box
// its lines were laid out in and its opacity, and the box of every interface element the
// canvases drew. Filled by the gatherer from the very layout it draws with, and only when
// asked (the strings would cost every frame an allocation).
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace platform::gl {

struct ViewSetup;

struct DrawnText {
    std::string text;
    bool world = false;  // a label in the world (else on the screen)
    engine::Rect box;    // image pixels, y down; a world label's is its laid-out box as projected
    float alpha = 1.f;
};

struct ScreenLayout {
    std::vector<DrawnText> texts;         // in drawing order
    std::vector<engine::Rect> interface;  // the canvases' drawn images and texts, image pixels, y down

    void Clear() {
        texts.clear();
        interface.clear();
    }
};

// Maps screen pixels (the engine's, y up) to the image's pixels (y down); the interface
// is laid out on the screen and scaled to the image.
class ScreenToImage {
public:
    ScreenToImage(int screenWidth, int screenHeight, int imageWidth, int imageHeight);
    engine::Rect Box(const engine::Rect& screenRect) const;
    float x(float screenX) const { return screenX * sx_; }

private:
    float sx_, sy_, imageHeight_;
};

// `world` in the image of `view` (width x height pixels, y down); false when it lies
// behind the camera (or there is none).
[[nodiscard]] bool ProjectToImage(const ViewSetup& view, engine::Vector3 world, int width, int height,
                                  engine::Vector2& out);

}  // namespace platform::gl
