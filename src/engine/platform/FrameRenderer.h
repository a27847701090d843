#pragma once
// FrameRenderer: draws the render state of an engine (cameras, meshes, particles, trails,
// labels, the screen interface) into the current surface, or into an offscreen image of
// a given size for screenshots. Counters say what the last frame cost.
#include <cstdint>
#include <vector>

namespace engine {

class Engine;

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;      // mesh instances drawn
    int culled = 0;         // mesh instances left out as outside the view
    int triangles = 0;
};

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;

    // Draws a frame of `engine` into a width x height pixel target.
    virtual void Render(Engine& engine, int width, int height) = 0;
    // The last frame drawn, RGBA rows from the top, alpha forced to 255.
    [[nodiscard]] virtual bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) = 0;
    virtual const FrameStats& stats() const = 0;
};

}  // namespace engine
