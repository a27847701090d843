#pragma once
// FrameGatherer: walks an engine's loaded scenes once per frame and fills a DrawList:
// the main camera's view (its pose after the camera brain's blends), fog and the
// directional light; mesh renderers culled to the view and grouped by mesh and material;
// particles (simulated from each system's clock, so they need no state of their own);
// trails (the points each trail left, kept here); world labels facing the camera, as
// WorldLabelView places them for the camera and what it follows, with a dark outline; and
// the screen-overlay canvases in draw order, then the frame's screen labels. CPU only.
// A shade over the play (an image that covers the whole screen and takes its taps: an
// end panel's or the pause's backdrop) puts the world's labels away: the play's numbers
// have stopped mattering, and would read through the panel's own texts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/WorldLabelView.h"
#include "platform/gl/DrawList.h"
#include "platform/gl/TextMesher.h"

namespace engine {
class Engine;
class Camera;
class SceneObject;
class ParticleSystem;
class TrailRenderer;
class TextLabel;
class Canvas;
class ScreenLabels;
}  // namespace engine

namespace platform::gl {

class FontAtlas;
class SpriteAtlas;

class FrameGatherer {
public:
    // font may be unloaded: text is then left out. Images whose sprite the atlas does not
    // hold (or all, before it is built) are plain rectangles.
    FrameGatherer(const FontAtlas& font, const SpriteAtlas& sprites);

    void Gather(engine::Engine& engine, int width, int height, DrawList& out);
    // From the next gather on, also fill the draw list's layout (texts and interface boxes).
    void SetRecordLayout(bool record) { recordLayout_ = record; }

private:
    struct Pending {
        std::uint64_t key;
        MeshInstance instance;
        const engine::Material* material;
        engine::PrimitiveMesh mesh;
        bool transparent;
        SurfacePattern pattern;
        float depth;  // the centre's distance along the view
    };
    struct TrailPoint {
        engine::Vector3 position;
        double time;
    };
    struct TrailState {
        std::vector<TrailPoint> points;
        int clearCount = 0;
        unsigned seen = 0;
    };

    struct FrameVisit {
        DrawList* out;
        double now;  // game seconds
        bool haveLight;
    };
    void VisitObject(engine::SceneObject& object, FrameVisit& visit);
    void AddLabel(const engine::TextLabel& label, DrawList& out);
    // A soft dark disc on the track under a mesh that stands on it and casts shadows.
    void AddShadow(engine::PrimitiveMesh mesh, const engine::Transform& transform, DrawList& out);
    // A soft disc at `centre` (on the track), unless out of view.
    void AddShadowDisc(engine::Vector3 centre, float radius, DrawList& out);
    void SetUpView(engine::Camera& camera, int width, int height, ViewSetup& view);
    bool Visible(engine::Vector3 centre, float radius) const;
    void AddMesh(engine::PrimitiveMesh mesh, const engine::Material* material, engine::Vector3 position,
                 engine::Quaternion rotation, engine::Vector3 scale, engine::Color tint, DrawList& out);
    void AddParticles(const engine::ParticleSystem& system, DrawList& out);
    void AddTrail(engine::TrailRenderer& trail, double now, DrawList& out);
    void AddInterface(engine::Engine& engine, DrawList& out);
    void AddInterfaceObject(const engine::SceneObject& object, DrawList& out);
    // Over every canvas: the labels added for this frame.
    void AddScreenLabels(const engine::ScreenLabels& labels, DrawList& out);
    void Batch(DrawList& out);
    // The layout's entries, when it is recorded; boxes in the engine's screen pixels.
    void RecordScreenText(const std::string& text, const std::optional<engine::Rect>& box, float alpha,
                          DrawList& out) const;
    void RecordInterfaceBox(const engine::Rect& box, DrawList& out) const;

    const FontAtlas& font_;
    const SpriteAtlas& sprites_;
    TextMesher text_;
    std::array<float, 10> meshRadius_{};
    ViewSetup view_;
    float tanHalfY_ = 1.f, tanHalfX_ = 1.f, near_ = 0.3f, far_ = 1000.f;
    engine::LabelCamera labelCamera_;
    std::vector<Pending> pending_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> batchOrder_;
    std::vector<float> batchDepth_;
    std::vector<MeshBatch> sortedBatches_;
    std::vector<engine::Canvas*> canvases_;
    std::vector<const engine::TextLabel*> labels_;  // this frame's world labels, added after the interface
    bool shaded_ = false;                           // this frame's interface has a shade over the play
    std::unordered_map<std::uint64_t, TrailState> trails_;
    unsigned frame_ = 0;
    bool recordLayout_ = false;
    int width_ = 0, height_ = 0;  // this gather's image
};

}  // namespace platform::gl
