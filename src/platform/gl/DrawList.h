#pragma once
// DrawList: what one frame draws, gathered from the engine without touching the GPU:
// the view, mesh instances grouped into batches (one instanced draw call each), the
// blended world layer and the screen interface layer. Tests read it to check batching
// and culling; the renderer turns it into draw calls.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveMesh.h"
#include "platform/gl/Mat4.h"
#include "platform/gl/ScreenLayout.h"
#include "platform/gl/SpriteBatch.h"

namespace engine {
class Material;
}

namespace platform::gl {

// Per-instance attributes, laid out as the mesh shader reads them.
struct MeshInstance {
    float model[16];
    float color[4];
    float uvOffsetScale[4];  // texture offset x y, scale x y
};

// What a mesh's surface shows besides its colour: a material that names a texture is
// drawn with stripes along the texture's v (they show its scroll); one whose texture is
// "Floor" with the floor's tiles, laid in the world so the run passes over them.
enum class SurfacePattern : unsigned char { Plain, Stripes, Floor };

struct MeshBatch {
    engine::PrimitiveMesh mesh;
    const engine::Material* material;  // null: plain white
    bool transparent;
    SurfacePattern pattern;
    int firstInstance;
    int instanceCount;
};

struct ViewSetup {
    bool hasCamera = false;
    Mat4 view = Mat4::Identity();
    Mat4 projection = Mat4::Identity();
    engine::Vector3 position;
    engine::Vector3 right{1.f, 0.f, 0.f};
    engine::Vector3 up{0.f, 1.f, 0.f};
    engine::Vector3 forward{0.f, 0.f, 1.f};
    engine::Color background{0.f, 0.f, 0.f, 1.f};
    bool fog = false;
    engine::Color fogColor;
    float fogStart = 0.f, fogEnd = 300.f;
    engine::Vector3 lightDirection{0.3f, -1.f, 0.5f};  // where the light shines towards
    engine::Color lightColor = engine::Color::white();
    engine::Color ambient{0.21f, 0.23f, 0.26f, 1.f};
};

struct DrawList {
    ViewSetup view;
    std::vector<MeshInstance> instances;  // in batch order
    std::vector<MeshBatch> batches;       // opaque front to back, then transparent back to front
    SpriteBatch shadows;                  // soft discs under what stands on the track: after the opaque meshes
    SpriteBatch world;                    // particles, trails, labels: blended, depth-tested
    SpriteBatch ui;                       // screen pixels, drawn last in order
    int culled = 0;                       // mesh instances outside the view
    ScreenLayout layout;                  // filled only when the gatherer is asked to

    // One call per batch and per non-empty layer.
    int drawCalls() const {
        return static_cast<int>(batches.size()) + (shadows.empty() ? 0 : 1) + (world.empty() ? 0 : 1) +
               (ui.empty() ? 0 : 1);
    }
    void Clear() {
        instances.clear();
        batches.clear();
        shadows.Clear();
        world.Clear();
        ui.Clear();
        culled = 0;
        view = ViewSetup{};
        layout.Clear();
    }
};

}  // namespace platform::gl
