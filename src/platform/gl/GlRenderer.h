#pragma once
// GlRenderer: draws a DrawList with OpenGL ES 3.0 (the subset WebGL 2 shares: GLSL ES
// 3.00, vertex arrays, instancing). Meshes are drawn one instanced call per batch, opaque
// ones front to back, with a directional light, ambient light and linear fog worked out
// per vertex (the fill, not the vertices, bounds a software rasteriser and a phone);
// then the blob shadows, the see-through meshes, the blended world layer; then the
// screen interface in pixels. Needs a current GL context for everything but
// construction.
#include <array>
#include <string>
#include <vector>

#include "engine/platform/FrameRenderer.h"
#include "platform/gl/DrawList.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/FrameGatherer.h"
#include "platform/gl/SpriteAtlas.h"

namespace platform::gl {

class GlRenderer final : public engine::FrameRenderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders, uploads the meshes and the font (fontPath: a TrueType file;
    // without it text is left out and `error` says why). False when GL cannot draw.
    [[nodiscard]] bool Initialise(const std::string& fontPath, std::string& error);

    // Draw into an offscreen image of this size from now on (screenshots), or back into
    // the window.
    [[nodiscard]] bool UseOffscreenTarget(int width, int height);
    void UseWindowTarget();

    // The screen interface is laid out in the engine's screen pixels and scaled to the
    // target, so an image of any size shows the same picture.
    void Render(engine::Engine& engine, int width, int height) override;
    // Gathers a frame without drawing it (what trails remember still moves on).
    void Gather(engine::Engine& engine, int width, int height) { gatherer_.Gather(engine, width, height, list_); }
    [[nodiscard]] bool ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) override;
    const engine::FrameStats& stats() const override { return stats_; }
    const DrawList& lastDrawList() const { return list_; }
    // Fill the draw list's layout from the next frame on (what a screen dump reads).
    void SetRecordLayout(bool record) { gatherer_.SetRecordLayout(record); }
    // Waits until the GPU has drawn everything asked (timing a frame needs its end).
    void Finish();

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    void DrawMeshes(bool transparent);  // the opaque batches or the see-through ones
    void DrawSprites(const SpriteBatch& batch, const Mat4& viewProjection);
    void ReleaseOffscreen();

    FontAtlas font_;
    SpriteAtlas sprites_;
    FrameGatherer gatherer_{font_, sprites_};
    DrawList list_;
    engine::FrameStats stats_;
    std::array<GpuMesh, 10> meshes_{};
    unsigned meshProgram_ = 0, spriteProgram_ = 0;
    unsigned instanceVbo_ = 0, spriteVao_ = 0, spriteVbo_ = 0, fontTexture_ = 0, spriteTexture_ = 0;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    bool ready_ = false;
};

}  // namespace platform::gl
