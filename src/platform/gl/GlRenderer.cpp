/*
 * Owns the GL objects for drawing and turns a gathered frame into draw calls. Initialise must
 * succeed before anything is drawn: it builds the programs, one vertex array per primitive mesh
 * and the two textures, and sets ready_ last. Render has the gatherer refill list_, then walks it
 * through DrawMeshes and DrawSprites, which both read the GL depth state left by the step before,
 * so the order of the passes matters. Output goes to whichever framebuffer is bound, and
 * ReadPixels reads back from that same one.
 */
#include "platform/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/Screen.h"
#include "platform/gl/GlShaders.h"
#include "platform/gl/MeshShapes.h"

namespace platform::gl {

namespace {

// With a buffer bound to GL_ARRAY_BUFFER, GL reads the attribute "pointer" as a byte offset into
// that buffer, hence the cast.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Gives -1 for a name the linked program does not use; glUniform calls ignore that location, so a
// uniform dropped by the shader compiler does no harm.
GLint Uniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

GlRenderer::GlRenderer() = default;

// Makes GL calls only after a successful Initialise, so an object that was merely constructed can
// be destroyed without a context. Otherwise the context must still be current here.
GlRenderer::~GlRenderer() {
    if (!ready_) return;
    ReleaseOffscreen();
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteTextures(1, &fontTexture_);
    glDeleteTextures(1, &spriteTexture_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(spriteProgram_);
}

// Go by the return value, not by `error`: a font that fails to load fills `error`, yet the result
// can still be true.
bool GlRenderer::Initialise(const std::string& fontPath, std::string& error) {
    meshProgram_ = BuildMeshProgram(error);
    if (!meshProgram_) return false;
    spriteProgram_ = BuildSpriteProgram(error);
    if (!spriteProgram_) return false;

    glGenBuffers(1, &instanceVbo_);
    // The array index is the PrimitiveMesh value itself, and DrawMeshes uses the same cast to find
    // a batch's mesh, so meshes_ needs a slot for each enumerator.
    for (int k = 0; k < static_cast<int>(meshes_.size()); ++k) {
        const MeshData data = BuildMesh(static_cast<engine::PrimitiveMesh>(k));
        GpuMesh& m = meshes_[k];
        glGenVertexArrays(1, &m.vao);
        // Bound before the buffers because the vertex array records what follows: each attribute
        // pointer together with the array buffer bound at that moment, and the index buffer
        // binding.
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                     data.vertices.data(), GL_STATIC_DRAW);
        const GLsizei stride = MeshData::kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<int>(data.indices.size());
        // Slots 3 to 8 advance once per instance instead of once per vertex. Their pointers are
        // left unset here, since DrawMeshes aims them at a different slice of instanceVbo_ for
        // each batch.
        for (unsigned a = kModel0; a <= kUvOffsetScale; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glEnableVertexAttribArray(kSpritePosition);
    glVertexAttribPointer(kSpritePosition, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(0));
    glEnableVertexAttribArray(kSpriteUv);
    glVertexAttribPointer(kSpriteUv, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(kSpriteColor);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kSpriteColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          Offset(offsetof(SpriteVertex, r)));
    glBindVertexArray(0);

    std::string fontError;
    if (!font_.Load(fontPath, fontError)) error = fontError;  // text is left out; drawing goes on
    // Without a font the atlas is filled with 255, so a sprite that samples it gets a coverage of
    // 1 and shows its plain vertex colour.
    std::vector<std::uint8_t> texels = font_.loaded() ? font_.pixels()
                                                      : std::vector<std::uint8_t>(FontAtlas::kSize * FontAtlas::kSize, 255);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // One byte per texel: rows are read back to back, where the default alignment of 4 would skew
    // an atlas whose width is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    sprites_.Build();
    glGenTextures(1, &spriteTexture_);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprites_.width(), sprites_.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprites_.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Checked once at the end, since GL keeps an error flag until it is read; a failure in the
    // uploads above still shows here. A font message already in `error` is kept.
    ready_ = glGetError() == GL_NO_ERROR;
    if (!ready_ && error.empty()) error = "the GL context cannot hold the renderer's resources";
    return ready_;
}

// Zeroing the names makes a second call do nothing. Deleting a framebuffer that is bound puts the
// binding back to 0, the default one.
void GlRenderer::ReleaseOffscreen() {
    if (!fbo_) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &colorRb_);
    glDeleteRenderbuffers(1, &depthRb_);
    fbo_ = colorRb_ = depthRb_ = 0;
}

// Any earlier offscreen image is dropped first, so this can be called again to change size. The
// new framebuffer stays bound afterwards. Render sets its viewport from its own arguments, so pass
// it the same size to fill the image.
bool GlRenderer::UseOffscreenTarget(int width, int height) {
    ReleaseOffscreen();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlRenderer::UseWindowTarget() {
    ReleaseOffscreen();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Gathering comes before the ready_ test, so lastDrawList() and the culled count are up to date
// even when nothing can be drawn.
void GlRenderer::Render(engine::Engine& engine, int width, int height) {
    stats_ = engine::FrameStats{};
    gatherer_.Gather(engine, width, height, list_);
    stats_.culled = list_.culled;
    if (!ready_) return;
    glViewport(0, 0, width, height);
    const engine::Color bg = list_.view.background;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    // glClear obeys the depth mask; with writes off the old depth values would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list_.view.hasCamera) {
        DrawMeshes(false);
        if (!list_.shadows.empty()) {
            // On the track, under what stands on it; before anything see-through is blended.
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            // Pulled towards the eye as well as lifted: far off, where depth is coarse, a
            // disc still wins over the track and the pads lying on it.
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Negative values bring the disc nearer: the factor of -1 grows with its slope in
            // depth, and the -4 takes off four of the smallest depth steps GL can tell apart.
            glPolygonOffset(-1.f, -4.f);
            // Shadow and world vertices are already in world space, so the product of projection
            // and view is all they need; the view applies first.
            DrawSprites(list_.shadows, list_.view.projection * list_.view.view);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        DrawMeshes(true);
        if (!list_.world.empty()) {
            glEnable(GL_DEPTH_TEST);
            // Set again because DrawMeshes ends with depth writes on. World sprites are hidden by
            // nearer opaque meshes but do not hide one another.
            glDepthMask(GL_FALSE);
            DrawSprites(list_.world, list_.view.projection * list_.view.view);
        }
    }
    if (!list_.ui.empty()) {
        // With no depth test the interface covers the world, and later vertices in the batch paint
        // over earlier ones.
        glDisable(GL_DEPTH_TEST);
        DrawSprites(list_.ui, Mat4::Ortho(static_cast<float>(engine::Screen::width()),
                                          static_cast<float>(engine::Screen::height())));
    }
    glDepthMask(GL_TRUE);
}

// Draws the batches of one kind in list order. It leaves blending off and depth writes on,
// whichever kind was asked for.
void GlRenderer::DrawMeshes(bool transparent) {
    const ViewSetup& v = list_.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides of a face are drawn, so the winding of the triangles from BuildMesh does not
    // matter.
    glDisable(GL_CULL_FACE);
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(Uniform(meshProgram_, "uView"), 1, GL_FALSE, v.view.m.data());
    glUniformMatrix4fv(Uniform(meshProgram_, "uProjection"), 1, GL_FALSE, v.projection.m.data());
    engine::Vector3 d = v.lightDirection;
    const float len = d.magnitude();
    // A light direction of about zero length is passed on undivided; the diffuse term then comes
    // to practically nothing and ambient light remains.
    if (len > 1e-6f) d = d / len;
    glUniform3f(Uniform(meshProgram_, "uLightDirection"), d.x, d.y, d.z);
    glUniform3f(Uniform(meshProgram_, "uLightColor"), v.lightColor.r, v.lightColor.g, v.lightColor.b);
    glUniform3f(Uniform(meshProgram_, "uAmbient"), v.ambient.r, v.ambient.g, v.ambient.b);
    glUniform3f(Uniform(meshProgram_, "uFogColor"), v.fogColor.r, v.fogColor.g, v.fogColor.b);
    // Clear before the start, all fog from the end on: factor = (end - depth) / (end - start).
    const float span = std::max(v.fogEnd - v.fogStart, 1e-4f);
    // The shader computes z + y * depth. With fog from 20 to 60 the span is 40, y is -0.025 and z
    // is 1.5: depth 20 gives 1, 40 gives 0.5 and 60 gives 0. The lower limit on the span avoids
    // dividing by zero when start and end meet.
    glUniform3f(Uniform(meshProgram_, "uFogLine"), v.fog ? 1.f : 0.f, -1.f / span, v.fogEnd / span);
    const GLint pattern = Uniform(meshProgram_, "uPattern");

    // Must stay bound through the loop, as the attribute pointers set there take their buffer from
    // this binding. Binding a vertex array does not change it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto bytes = static_cast<GLsizeiptr>(list_.instances.size() * sizeof(MeshInstance));
    glBufferData(GL_ARRAY_BUFFER, bytes, list_.instances.data(), GL_STREAM_DRAW);
    bool blending = false;
    for (const MeshBatch& b : list_.batches) {
        if (b.transparent != transparent) continue;
        // Switched on once, at the first see-through batch. Depth writes go off so that one
        // see-through surface does not cut out another behind it.
        if (b.transparent && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the target's coverage stays right: 0.5 drawn over
            // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        const GpuMesh& m = meshes_[static_cast<int>(b.mesh)];
        glBindVertexArray(m.vao);
        // ES 3.0 has no base instance: the instance attributes point at the batch's slice.
        const std::size_t base = static_cast<std::size_t>(b.firstInstance) * sizeof(MeshInstance);
        // A mat4 attribute fills four slots of one vec4 each. Column c lies c * 16 bytes into the
        // model matrix, so slots 3 to 6 read offsets 0, 16, 32 and 48 from its start.
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(kModel0 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  Offset(base + offsetof(MeshInstance, model) + c * 4 * sizeof(float)));
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(base + offsetof(MeshInstance, color)));
        glVertexAttribPointer(kUvOffsetScale, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(base + offsetof(MeshInstance, uvOffsetScale)));
        glUniform1f(pattern, static_cast<float>(b.pattern));
        // The null pointer means offset 0 in the index buffer recorded by the vertex array; the
        // index type must match the 16-bit indices in MeshData.
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, b.instanceCount);
        ++stats_.drawCalls;
        stats_.instances += b.instanceCount;
        // Three indices make a triangle: a cube has 36, so 5 instances add 12 * 5 = 60.
        stats_.triangles += m.indexCount / 3 * b.instanceCount;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// The caller chooses the depth test and depth writes; this only handles blending. The vertices may
// be in any space that viewProjection takes to clip space, which lets the world layers and the
// interface share it.
void GlRenderer::DrawSprites(const SpriteBatch& batch, const Mat4& viewProjection) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(spriteProgram_);
    glUniformMatrix4fv(Uniform(spriteProgram_, "uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glUniform1i(Uniform(spriteProgram_, "uAtlas"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glUniform1i(Uniform(spriteProgram_, "uSprites"), 1);
    // Back to unit 0, so that later texture binds do not replace the sprite atlas on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    const auto& verts = batch.vertices();
    // Replaces the buffer's whole contents for each batch. The vertex array refers to the buffer
    // object, not to its storage, so its pointers stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(SpriteVertex)), verts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(verts.size() / 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void GlRenderer::Finish() {
    if (ready_) glFinish();
}

// On failure `rgba` is left as it was, because pixels land in `raw` first and are copied only
// after the error check.
bool GlRenderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (!ready_ || width <= 0 || height <= 0) return false;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    // Row y goes to height - 1 - y: in an image 3 rows high, GL's row 0 becomes row 2.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL's rows start at the bottom; images start at the top. Blending wrote alpha.
    for (int y = 0; y < height; ++y) std::memcpy(&rgba[(height - 1 - y) * row], &raw[y * row], row);
    // Every fourth byte from index 3 is an alpha; forcing 255 makes the image fully opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace platform::gl
