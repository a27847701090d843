#include "platform/gl/FrameGatherer.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenLabels.h"
#include "engine/ui/UiText.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/MeshShapes.h"
#include "platform/gl/SpriteAtlas.h"

namespace platform::gl {

using namespace engine;

namespace {

// A world label's outline: its width in line heights and its opacity against the text's.
constexpr float kLabelOutlineWidth = 0.06f;
constexpr float kLabelOutlineAlpha = 0.85f;
// A label broken into two lines keeps to this many of its lines' height in all.
constexpr float kTwoLineHeight = 1.3f;

// A trail adds a point once its object moved this far from the last one (world units).
constexpr float kTrailMinStep = 0.1f;
// Blob shadows: how far a bottom may sit from the track's top and still stand on it, the
// disc's radius for each unit across, its lift above the track (above the flat pads and
// bands that lie on it at 0.02, so the disc never fights them for depth)
// and its colour at the middle (the dot fades it out to the rim).
constexpr float kShadowFootTolerance = 0.12f;
constexpr float kShadowRadius = 1.1f;
constexpr float kShadowLift = 0.05f;
const Color kShadowColor{0.f, 0.f, 0.f, 0.42f};

// The largest axis by size, so that a mirrored (negative) scale still gives a positive culling
// radius.
float MaxAbs(Vector3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

// Component by component, alpha included, so a half transparent tint on a half transparent
// material gives 0.25.
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A repeatable pseudo-random value in [0, 1) per (seed, n): particles keep their
// directions from frame to frame without storing them.
float Hash01(std::uint32_t seed, std::uint32_t n) {
    // The multiplications and shifts spread nearby seeds and indices over all 32 bits. The top 24
    // bits are kept because a float holds them exactly, which keeps the result below 1.
    std::uint32_t h = seed * 0x9E3779B1u ^ (n + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.f;
}

// Reads the anchor as a cell of a three by three grid, row by row from the top left: value 5 is
// column 2, row 1, giving x = 1 and y = 0.5. y = 1 means the top.
void AlignmentOf(TextAnchor a, float& x, float& y) {
    const int i = static_cast<int>(a);
    x = (i % 3) * 0.5f;
    y = 1.f - (i / 3) * 0.5f;
}

}  // namespace

// Builds each primitive once to learn its bounding radius, which AddMesh then looks up by the
// enum's value. The size of meshRadius_ therefore has to cover every PrimitiveMesh that can be
// drawn.
FrameGatherer::FrameGatherer(const FontAtlas& font, const SpriteAtlas& sprites) : font_(font), sprites_(sprites) {
    for (int m = 0; m < static_cast<int>(meshRadius_.size()); ++m)
        meshRadius_[m] = BuildMesh(static_cast<PrimitiveMesh>(m)).radius;
}

void FrameGatherer::SetUpView(Camera& camera, int width, int height, ViewSetup& view) {
    const Transform& t = camera.transform();
    const Quaternion rotation = t.rotation();
    view.hasCamera = true;
    view.position = t.position();
    view.right = rotation * Vector3::right();
    view.up = rotation * Vector3::up();
    view.forward = rotation * Vector3::forward();
    view.view = Mat4::View(view.position, rotation);
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
    near_ = camera.nearClipPlane();
    far_ = camera.farClipPlane();
    view.projection = Mat4::Perspective(camera.fieldOfView(), aspect, near_, far_);
    tanHalfY_ = std::tan(camera.fieldOfView() * 0.5f * engine::Mathf::PI / 180.f);
    tanHalfX_ = tanHalfY_ * aspect;
    view.background = camera.backgroundColor();
    view.background.a = 1.f;

    labelCamera_ = LabelCamera{};
    labelCamera_.position = view.position;
    labelCamera_.rotation = rotation;
    labelCamera_.fieldOfView = camera.fieldOfView();
    labelCamera_.nearClip = near_;
    labelCamera_.screenWidth = static_cast<float>(width);
    labelCamera_.screenHeight = static_cast<float>(height);
    // The focus is what the live shot follows: labels are passed when the character passes them.
    if (const CameraBrain* brain = camera.GetComponent<CameraBrain>())
        if (const VirtualCamera* shot = brain->activeVirtualCamera())
            if (const Transform* target = shot->follow.Get()) {
                labelCamera_.hasFocus = true;
                labelCamera_.focus = target->position();
            }
}

// Tests a bounding sphere in view space, where z grows away from the eye. A sphere is rejected
// only when it lies wholly outside one plane, so one near a frustum corner may pass without being
// on screen; that costs a draw but never drops something visible.
bool FrameGatherer::Visible(Vector3 centre, float radius) const {
    const Vector3 v = view_.view.TransformPoint(centre);
    if (v.z + radius < near_ || v.z - radius > far_) return false;
    // Side planes through the eye; their inward normals are (±1, 0, tanX) and (0, ±1, tanY).
    const float lx = std::sqrt(1.f + tanHalfX_ * tanHalfX_), ly = std::sqrt(1.f + tanHalfY_ * tanHalfY_);
    // Dividing by the normal's length turns the sum into a true distance. With tanHalfX_ = 1, a
    // centre at x = 5, z = 3 is 2 / 1.414 = 1.41 outside the right plane: radius 1 is culled,
    // radius 2 is kept.
    if ((v.x + tanHalfX_ * v.z) / lx < -radius || (-v.x + tanHalfX_ * v.z) / lx < -radius) return false;
    if ((v.y + tanHalfY_ * v.z) / ly < -radius || (-v.y + tanHalfY_ * v.z) / ly < -radius) return false;
    return true;
}

void FrameGatherer::AddMesh(PrimitiveMesh mesh, const Material* material, Vector3 position, Quaternion rotation,
                            Vector3 scale, Color tint, DrawList& out) {
    const float radius = meshRadius_[static_cast<int>(mesh)] * MaxAbs(scale);
    if (!Visible(position, radius)) {
        ++out.culled;
        return;
    }
    const Color c = Multiply(material ? material->color() : Color::white(), tint);
    if (c.a <= 0.f) return;
    Pending p;
    const Mat4 model = Mat4::TRS(position, rotation, scale);
    std::copy(model.m.begin(), model.m.end(), p.instance.model);
    p.instance.color[0] = c.r;
    p.instance.color[1] = c.g;
    p.instance.color[2] = c.b;
    p.instance.color[3] = c.a;
    const Vector2 offset = material ? material->mainTextureOffset() : Vector2();
    const Vector2 tiling = material ? material->mainTextureScale() : Vector2::one();
    p.instance.uvOffsetScale[0] = offset.x;
    p.instance.uvOffsetScale[1] = offset.y;
    p.instance.uvOffsetScale[2] = tiling.x;
    p.instance.uvOffsetScale[3] = tiling.y;
    p.material = material;
    p.mesh = mesh;
    p.transparent = c.a < 0.999f;
    p.pattern = !material || material->mainTexture().empty() ? SurfacePattern::Plain
                : material->mainTexture() == "Floor"          ? SurfacePattern::Floor
                                                              : SurfacePattern::Stripes;
    p.depth = view_.view.TransformPoint(position).z;
    // Opaque before transparent, then by mesh, then by material: equal keys share a call.
    p.key = (static_cast<std::uint64_t>(p.transparent) << 63) | (static_cast<std::uint64_t>(mesh) << 40) |
            (material ? material->handle().index : 0u);
    pending_.push_back(p);
}

// Rebuilds the live particles from the system's time alone. Particle k has a fixed birth time and
// fixed hash values, so it follows the same path each frame with nothing stored. A system without
// a renderer still draws, as untinted dots, but a disabled renderer hides it.
void FrameGatherer::AddParticles(const ParticleSystem& system, DrawList& out) {
    if (!system.isPlaying() || system.startLifetime <= 0.f) return;
    const ParticleSystemRenderer* renderer = system.gameObject().GetComponent<ParticleSystemRenderer>();
    if (renderer && !renderer->enabled()) return;
    const Material* material = renderer ? renderer->sharedMaterial() : nullptr;
    const Color base = Multiply(system.startColor, material ? material->color() : Color::white());

    const float t = system.time();
    const float life = system.startLifetime;
    const float rate = std::max(system.emissionRate, 0.f);
    const int burst = std::max(system.burstCount, 0);
    // Emission ends at the duration, while particles already born go on until their own lifetime
    // is over.
    const float emitting = std::min(t, system.duration);
    const int emitted = burst + (rate > 0.f ? static_cast<int>(emitting * rate) : 0);
    // Particles emitted before t - life are dead; start at the first that may live.
    int first = 0;
    // One index early to absorb rounding; the age test below removes the extra. With burst 5, rate
    // 10, life 1 and t = 3 the loop starts at 24, which is exactly one second old and skipped, and
    // 25 to 34 are alive.
    if (rate > 0.f && t - life > 0.f) first = std::max(0, burst + static_cast<int>((t - life) * rate) - 1);
    const Vector3 origin = system.transform().position();
    const std::uint32_t seed = system.handle().index;
    int alive = 0;
    // The cap counts living particles from the oldest on, before culling, so turning the camera
    // does not change which ones exist. Once it is reached, the newest are left out.
    for (int k = first; k < emitted && alive < system.maxParticles; ++k) {
        const float born = k < burst ? 0.f : static_cast<float>(k - burst + 1) / rate;
        const float age = t - born;
        if (age < 0.f || age >= life) continue;
        ++alive;
        // The absolute index, not the offset from first: it keeps a particle's hashes the same
        // while older ones die. Each particle takes three hash slots, n * 3 to n * 3 + 2, so no
        // two share a value's input.
        const auto n = static_cast<std::uint32_t>(k);
        // A direction on the upper part of a sphere: sparks fly up and out.
        const float yaw = Hash01(seed, n * 3) * 2.f * engine::Mathf::PI;
        const float up = 0.2f + 0.8f * Hash01(seed, n * 3 + 1);
        // Keeps the direction at unit length: up = 0.6 leaves 0.8 for the horizontal part.
        const float side = std::sqrt(1.f - up * up);
        const Vector3 dir(side * std::cos(yaw), up, side * std::sin(yaw));
        const float speed = system.startSpeed * (0.6f + 0.4f * Hash01(seed, n * 3 + 2));
        const float share = age / life;
        const Vector3 p = origin + dir * (speed * age) + Vector3(0.f, -4.9f * age * age, 0.f) * 0.5f;
        const float size = system.startSize * (1.f - 0.5f * share);
        Color c = base;
        c.a *= 1.f - share;
        if (renderer && renderer->renderMode == ParticleRenderMode::Mesh) {
            // Passes the start colour rather than base, because AddMesh multiplies by the
            // material's colour itself and would otherwise apply it twice.
            AddMesh(renderer->mesh, material, p, Quaternion::identity(), Vector3::one() * size,
                    Color(system.startColor.r, system.startColor.g, system.startColor.b, 1.f - share), out);
            continue;
        }
        if (!Visible(p, size)) continue;
        // Half extents along the camera's own axes, so the dot always faces the viewer.
        const Vector3 r = view_.right * (size * 0.5f), u = view_.up * (size * 0.5f);
        const std::array<float, 4>& d = font_.dot();
        out.world.Quad(p - r - u, p + r - u, p + r + u, p - r + u, d[0], d[1], d[2], d[3], c);
    }
}

// Records the object's path and draws it as a ribbon of quads facing the camera. Points are kept
// oldest first. When emitting stops, no points are added and the ribbon shrinks from its old end
// as they expire.
void FrameGatherer::AddTrail(TrailRenderer& trail, double now, DrawList& out) {
    const Handle h = trail.handle();
    // The generation is part of the key, so a new trail that reuses a destroyed one's index does
    // not inherit its points.
    TrailState& state = trails_[(static_cast<std::uint64_t>(h.generation) << 32) | h.index];
    // Marked before any early return; Gather erases the states that were not marked this frame.
    state.seen = frame_;
    // A changed count means the trail was cleared since the last visit. The old points must go
    // before the new position is added, or a quad would join the two places.
    if (state.clearCount != trail.clearCount()) {
        state.points.clear();
        state.clearCount = trail.clearCount();
    }
    const Vector3 head = trail.transform().position();
    std::vector<TrailPoint>& pts = state.points;
    pts.erase(std::remove_if(pts.begin(), pts.end(), [&](const TrailPoint& p) { return now - p.time > trail.time; }),
              pts.end());
    if (trail.emitting && (pts.empty() || Vector3::Distance(pts.back().position, head) >= kTrailMinStep))
        pts.push_back({head, now});
    // Two points make the first segment. Rejecting a zero lifetime here also protects the division
    // by trail.time below.
    if (pts.size() < 2 || trail.time <= 0.f) return;

    const Material* material = trail.sharedMaterial();
    const Color tint = material ? material->color() : Color::white();
    const float wu = font_.whiteU(), wv = font_.whiteV();
    // Gives the two border points and the colour at point i. Age runs the share from 0 to 1: a
    // width going from 1 to 0 is 0.5 at half the lifetime, so each border lies 0.25 from the path.
    auto edge = [&](std::size_t i, Vector3 dir, Vector3& a, Vector3& b, Color& c) {
        const float share = std::clamp(static_cast<float>((now - pts[i].time) / trail.time), 0.f, 1.f);
        const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * share;
        c = Multiply(Color::Lerp(trail.startColor, trail.endColor, share), tint);
        Vector3 side = Vector3::Cross(dir, view_.position - pts[i].position);
        const float len = side.magnitude();
        // Looking straight along the segment leaves no usable cross product, so the camera's right
        // axis takes its place.
        side = len > 1e-5f ? side * (width * 0.5f / len) : view_.right * (width * 0.5f);
        a = pts[i].position - side;
        b = pts[i].position + side;
    };
    // Both ends of a quad use this segment's own direction. All four corners sample the white
    // texel, which leaves a solid colour.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vector3 dir = pts[i + 1].position - pts[i].position;
        Vector3 a0, b0, a1, b1;
        Color c0, c1;
        edge(i, dir, a0, b0, c0);
        edge(i + 1, dir, a1, b1, c1);
        // One colour per segment (the newer end): the batch has no per-corner colour quad.
        out.world.Quad(a0, b0, b1, a1, wu, wv, wu, wv, Color::Lerp(c0, c1, 0.5f));
    }
}

void FrameGatherer::AddInterfaceObject(const SceneObject& object, DrawList& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            const Color c = image->EffectiveColor();
            RectTransform* rt = image->rectTransform();
            if (c.a <= 0.f || !rt) continue;
            std::array<Vector3, 4> k;  // bottom-left, top-left, top-right, bottom-right
            rt->GetWorldCorners(k);
            const float f = image->type() == ImageType::Filled ? image->fillAmount() : 1.f;
            if (f <= 0.f) continue;
            // The picture spans the whole rectangle (stretched with it); a fill shows
            // the part of it the fill covers.
            float u0 = font_.whiteU(), u1 = u0, vBottom = font_.whiteV(), vTop = vBottom;
            if (const SpriteAtlas::Sprite* picture = sprites_.Find(image->sprite())) {
                u0 = picture->u0;
                u1 = picture->u1;
                vBottom = picture->vBottom;
                vTop = picture->vTop;
                if (image->preserveAspect()) {
                    // The square picture centred in the rectangle at the largest size that fits.
                    const Vector3 centre = (k[0] + k[2]) * 0.5f;
                    const float w = (k[3] - k[0]).magnitude(), h = (k[1] - k[0]).magnitude();
                    const float side = std::min(w, h);
                    if (w > 1e-6f && h > 1e-6f) {
                        const Vector3 hx = (k[3] - k[0]) * (0.5f * side / w), hy = (k[1] - k[0]) * (0.5f * side / h);
                        k = {centre - hx - hy, centre - hx + hy, centre + hx + hy, centre + hx - hy};
                    }
                }
            }
            {
                Vector2 lo(k[0].x, k[0].y), hi = lo;
                for (const Vector3& p : k) {
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
                // Within half a pixel of every edge: the whole screen.
                constexpr float kEdge = 0.5f;
                shaded_ |= image->raycastTarget() && lo.x <= kEdge && lo.y <= kEdge &&
                           hi.x >= static_cast<float>(Screen::width()) - kEdge &&
                           hi.y >= static_cast<float>(Screen::height()) - kEdge;
                if (recordLayout_) RecordInterfaceBox(Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), out);
            }
            const Vector3 across = k[3] - k[0], upward = k[1] - k[0];
            auto corner = [&](float s, float t) {
                return SpriteBatch::Corner{k[0] + across * s + upward * t, u0 + (u1 - u0) * s,
                                           vBottom + (vTop - vBottom) * t};
            };
            float s0 = 0.f, s1 = 1.f, t0 = 0.f, t1 = 1.f;
            const ImageFillMethod method = image->fillMethod();
            if (f < 1.f && method == ImageFillMethod::Horizontal) {
                if (image->fillOrigin() == 0)
                    s1 = f;
                else
                    s0 = 1.f - f;
            } else if (f < 1.f && method == ImageFillMethod::Vertical) {
                if (image->fillOrigin() == 0)
                    t1 = f;
                else
                    t0 = 1.f - f;
            } else if (f < 1.f) {
                // Radial fills: a fan from the centre, from the top, clockwise unless told.
                const float span = method == ImageFillMethod::Radial90    ? 0.5f * engine::Mathf::PI
                                   : method == ImageFillMethod::Radial180 ? engine::Mathf::PI
                                                                          : 2.f * engine::Mathf::PI;
                constexpr int kSteps = 32;
                const float dirSign = image->fillClockwise() ? -1.f : 1.f;
                auto point = [&](float a) {
                    const float x = std::sin(-dirSign * a), y = std::cos(a);
                    const float s = 1.f / std::max(std::fabs(x), std::fabs(y));  // out to the square's edge
                    return corner(0.5f + 0.5f * x * s, 0.5f + 0.5f * y * s);
                };
                const SpriteBatch::Corner centre = corner(0.5f, 0.5f);
                for (int i = 0; i < kSteps; ++i) {
                    const float a0 = span * f * static_cast<float>(i) / kSteps;
                    const float a1 = span * f * static_cast<float>(i + 1) / kSteps;
                    out.ui.Triangle(centre, point(a0), point(a1), c);
                }
                continue;
            }
            const SpriteBatch::Corner from = corner(s0, t0), to = corner(s1, t1);
            out.ui.Quad(from.p, corner(s1, t0).p, to.p, corner(s0, t1).p, from.u, from.v, to.u, to.v, c);
        } else if (const auto* text = dynamic_cast<const UiText*>(component.get())) {
            const Color c = text->EffectiveColor();
            RectTransform* rt = text->rectTransform();
            if (c.a <= 0.f || !rt || text->text().empty()) continue;
            TextStyle style;
            style.lineHeight = text->fontSize() * std::fabs(text->transform().lossyScale().y);
            style.color = c;
            AlignmentOf(text->alignment(), style.alignX, style.alignY);
            const std::optional<Rect> laid = text_.Add(font_, out.ui, text->text(), rt->worldRect(), style, TextPlane{});
            if (recordLayout_ && laid) {
                RecordScreenText(text->text(), laid, c.a, out);
                RecordInterfaceBox(*laid, out);
            }
        }
    }
    for (const Transform* child : object.transform().children()) AddInterfaceObject(child->gameObject(), out);
}

// Draws root overlay canvases from the lowest sorting order to the highest, then the immediate
// labels above them all. The layer has no depth test, so the order of these calls decides what
// covers what.
void FrameGatherer::AddInterface(Engine& engine, DrawList& out) {
    // Reuses the member's storage, so a steady scene does not allocate here each frame.
    std::vector<Canvas*>& canvases = canvases_;
    canvases.clear();
    engine.FindObjectsOfType<Canvas>(canvases);
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [](Canvas* c) {
                                      return !c->enabled() || !c->isRootCanvas() ||
                                             c->renderMode() != CanvasRenderMode::ScreenSpaceOverlay;
                                  }),
                   canvases.end());
    // Stable, so canvases with equal sorting orders keep the order in which the engine returned
    // them and do not swap between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (Canvas* canvas : canvases) {
        // Has to come before the walk, which reads the rectangles and colours of the objects
        // below.
        canvas->Refresh();
        AddInterfaceObject(canvas->gameObject(), out);
    }
    if (const ScreenLabels* labels = engine.FindService<ScreenLabels>()) AddScreenLabels(*labels, out);
}

void FrameGatherer::AddScreenLabels(const ScreenLabels& labels, DrawList& out) {
    const float screenHeight = static_cast<float>(Screen::height());
    for (const ScreenLabel& label : labels) {
        if (label.text.empty() || label.style.textColor.a <= 0.f) continue;
        TextStyle style;
        const int size = label.style.fontSize > 0 ? label.style.fontSize : GuiStyle::kDefaultFontSize;
        style.lineHeight = static_cast<float>(size);
        style.color = label.style.textColor;
        // Immediate labels sit at the top-left of their rectangle and never wrap: their
        // width is only the layout's estimate of the text.
        style.alignX = 0.f;
        style.alignY = 1.f;
        style.wrap = false;
        // The label's rectangle runs down from the top; the interface is laid out up from
        // the bottom.
        Rect box(label.rect.x, screenHeight - label.rect.y - label.rect.height, label.rect.width, label.rect.height);
        std::optional<Rect> laid = text_.Add(font_, out.ui, label.text, box, style, TextPlane{});
        if (label.style.bold) {
            // One face is baked: bold is the same glyphs struck again a little to the right.
            const float strike = std::max(1.f, static_cast<float>(size) * 0.04f);
            box.x += strike;
            text_.Add(font_, out.ui, label.text, box, style, TextPlane{});
            if (laid) laid->width += strike;
        }
        if (recordLayout_) RecordScreenText(label.text, laid, style.color.a, out);
    }
}

void FrameGatherer::Batch(DrawList& out) {
    order_.resize(pending_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Equal keys share a call; inside a call opaque instances go front to back (what is
    // hidden behind them is never shaded) and see-through ones back to front.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Pending &pa = pending_[a], &pb = pending_[b];
        if (pa.key != pb.key) return pa.key < pb.key;
        if (pa.depth != pb.depth) return pa.transparent ? pa.depth > pb.depth : pa.depth < pb.depth;
        return a < b;
    });
    batchDepth_.clear();
    for (std::uint32_t i : order_) {
        const Pending& p = pending_[i];
        if (out.batches.empty() || pending_[order_[out.instances.size() - 1]].key != p.key) {
            out.batches.push_back({p.mesh, p.material, p.transparent, p.pattern,
                                   static_cast<int>(out.instances.size()), 0});
            batchDepth_.push_back(p.depth);  // the nearest opaque, the farthest see-through
        }
        out.instances.push_back(p.instance);
        ++out.batches.back().instanceCount;
    }
    // The calls in the same orders: the track, far and under everything, is drawn last
    // of the opaque ones and shades only what nothing covers.
    batchOrder_.resize(out.batches.size());
    for (std::uint32_t i = 0; i < batchOrder_.size(); ++i) batchOrder_[i] = i;
    std::sort(batchOrder_.begin(), batchOrder_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const MeshBatch &ba = out.batches[a], &bb = out.batches[b];
        if (ba.transparent != bb.transparent) return bb.transparent;
        if (batchDepth_[a] != batchDepth_[b])
            return ba.transparent ? batchDepth_[a] > batchDepth_[b] : batchDepth_[a] < batchDepth_[b];
        return a < b;
    });
    sortedBatches_.clear();
    for (std::uint32_t i : batchOrder_) sortedBatches_.push_back(out.batches[i]);
    out.batches.swap(sortedBatches_);
}

void FrameGatherer::VisitObject(SceneObject& object, FrameVisit& visit) {
    if (!object.activeInHierarchy()) return;
    DrawList& out = *visit.out;
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (!c->enabled()) continue;
        if (!visit.haveLight)
            if (auto* light = dynamic_cast<Light*>(c); light && light->type == LightType::Directional) {
                visit.haveLight = true;
                view_.lightDirection = object.transform().forward();
                view_.lightColor = light->color * light->intensity;
            }
        if (!view_.hasCamera) continue;
        if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
            const Transform& t = object.transform();
            if (!mesh->shadowsOnly())
                AddMesh(mesh->mesh(), mesh->sharedMaterial(), t.position(), t.rotation(), t.lossyScale(),
                        Color::white(), out);
            if (mesh->castShadows()) AddShadow(mesh->mesh(), t, out);
        } else if (auto* blob = dynamic_cast<BlobShadow*>(c)) {
            const Vector3 at = object.transform().position();
            AddShadowDisc(Vector3(at.x, kShadowLift, at.z), blob->radius, out);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            AddParticles(*particles, out);
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(c)) {
            AddTrail(*trail, visit.now, out);
        } else if (auto* label = dynamic_cast<TextLabel*>(c)) {
            labels_.push_back(label);
        }
    }
}

void FrameGatherer::AddShadow(PrimitiveMesh mesh, const Transform& transform, DrawList& out) {
    float halfHeight = 0.5f;
    switch (mesh) {
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder: halfHeight = 1.f; break;
        case PrimitiveMesh::Plane:
        case PrimitiveMesh::Quad:
        case PrimitiveMesh::Torus: return;  // flat: nothing stands
        default: break;
    }
    const Vector3 scale = transform.lossyScale();
    const Vector3 at = transform.position();
    const float height = std::fabs(scale.y) * 2.f * halfHeight;
    const float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
    // Standing: the bottom on the track's top (y 0), and at least as tall as it is wide,
    // which leaves out the track itself, its rails and flat pads.
    if (std::fabs(at.y - 0.5f * height) > kShadowFootTolerance || height < across || !(across > 0.f)) return;
    AddShadowDisc(Vector3(at.x, kShadowLift, at.z), across * kShadowRadius, out);
}

void FrameGatherer::AddShadowDisc(Vector3 centre, float radius, DrawList& out) {
    if (!(radius > 0.f) || !Visible(centre, radius)) return;
    const std::array<float, 4>& d = font_.dot();
    const Vector3 x(radius, 0.f, 0.f), z(0.f, 0.f, radius);
    out.shadows.Quad(centre - x - z, centre + x - z, centre + x + z, centre - x + z, d[0], d[1], d[2], d[3],
                     kShadowColor);
}

void FrameGatherer::AddLabel(const TextLabel& label, DrawList& out) {
    if (label.text().empty()) return;
    const float scale = std::fabs(label.transform().lossyScale().y);
    if (!(scale > 0.f)) return;  // scaled to nothing: no pixel to draw
    LabelShape shape;
    shape.position = label.transform().position();
    shape.lineHeight = label.fontSize() * scale;
    shape.textWidth = text_.Measure(font_, label.text()) * shape.lineHeight;
    shape.alignX = static_cast<float>(static_cast<int>(label.alignment())) * 0.5f;
    // A gate in a row of three is narrowed across only: its name must fit that width.
    shape.maxWidth = label.maxWidth() * std::fabs(label.transform().lossyScale().x);
    shape.showDistance = label.showDistance();
    shape.hideWhenPassed = label.hideWhenPassed();
    if (label.maxLines() >= 2 && shape.maxWidth > 0.f && shape.textWidth > shape.maxWidth) {
        // Two lines in the height of kTwoLineHeight lines, if that is larger than one shrunk line.
        const float widest = text_.MeasureInTwoLines(font_, label.text());
        const float two = widest > 0.f ? std::min(kTwoLineHeight * 0.5f, shape.maxWidth / (widest * shape.lineHeight)) : 0.f;
        if (two > shape.maxWidth / shape.textWidth) {
            shape.lines = 2;
            shape.lineHeight *= two;
            shape.textWidth = widest * shape.lineHeight;
        }
    }
    const LabelView placed = ViewWorldLabel(labelCamera_, shape);
    const float alpha = label.color().a * placed.opacity;
    if (!placed.visible || alpha <= 0.f) return;
    if (!Visible(shape.position, std::max(placed.lineHeight, shape.textWidth))) return;
    TextStyle style;
    style.lineHeight = placed.lineHeight;
    style.alignX = shape.alignX;
    style.wrap = shape.lines > 1;
    // Wrapping to the widest line's width breaks two words where they were measured.
    const float boxWidth = style.wrap ? shape.textWidth * (placed.lineHeight / shape.lineHeight) * 1.001f : 0.f;
    const Rect box(-boxWidth * shape.alignX, 0.f, boxWidth, 0.f);
    // Upright, turned to face the camera about the vertical only: a label tilted with a
    // camera that looks down would lean back into the object it stands in front of.
    Vector3 right = view_.right;
    right.y = 0.f;
    right = right.sqrMagnitude() > 1e-8f ? right.normalized() : Vector3::right();
    const Vector3 up = Vector3::up();
    // The outline: the text struck in a dark colour around its place, so it reads on a
    // green gate, a white track and the sky alike; the text itself goes over it.
    style.color = Color(0.05f, 0.05f, 0.08f, kLabelOutlineAlpha * alpha);
    const float d = placed.lineHeight * kLabelOutlineWidth;
    static constexpr float kDirections[8][2] = {{1, 0}, {0.7071f, 0.7071f}, {0, 1}, {-0.7071f, 0.7071f},
                                                {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
    for (const auto& k : kDirections)
        static_cast<void>(text_.Add(font_, out.world, label.text(), box, style,
                                    TextPlane{shape.position + right * (k[0] * d) + up * (k[1] * d), right, up}));
    style.color = label.color();
    style.color.a = alpha;
    const TextPlane plane{shape.position, right, up};
    const std::optional<Rect> laid = text_.Add(font_, out.world, label.text(), box, style, plane);
    if (!recordLayout_ || !laid) return;
    // The laid-out box's corners as the camera sees them; a box the camera is inside of
    // has no picture to give.
    Vector2 lo, hi;
    const float xs[2] = {laid->xMin(), laid->xMax()}, ys[2] = {laid->yMin(), laid->yMax()};
    for (int i = 0; i < 4; ++i) {
        Vector2 p;
        const Vector3 corner = plane.origin + plane.axisX * xs[i % 2] + plane.axisY * ys[i / 2];
        if (!ProjectToImage(view_, corner, width_, height_, p)) return;
        lo = i == 0 ? p : Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = i == 0 ? p : Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    out.layout.texts.push_back({label.text(), true, Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), style.color.a});
}

void FrameGatherer::RecordScreenText(const std::string& text, const std::optional<Rect>& box, float alpha,
                                     DrawList& out) const {
    if (!box) return;
    const ScreenToImage toImage(Screen::width(), Screen::height(), width_, height_);
    out.layout.texts.push_back({text, false, toImage.Box(*box), alpha});
}

void FrameGatherer::RecordInterfaceBox(const Rect& box, DrawList& out) const {
    out.layout.interface.push_back(ScreenToImage(Screen::width(), Screen::height(), width_, height_).Box(box));
}

void FrameGatherer::Gather(Engine& engine, int width, int height, DrawList& out) {
    out.Clear();
    pending_.clear();
    ++frame_;
    width_ = width;
    height_ = height;
    view_ = ViewSetup{};
    if (Camera* camera = Camera::main()) SetUpView(*camera, width, height, view_);
    view_.fog = RenderSettings::fog();
    view_.fogColor = RenderSettings::fogColor();
    view_.fogStart = RenderSettings::fogStartDistance();
    view_.fogEnd = RenderSettings::fogEndDistance();
    view_.ambient = RenderSettings::ambientLight();
    const Color sky = RenderSettings::skyColor();
    if (view_.hasCamera && sky.a > 0.f) view_.background = Color(sky.r, sky.g, sky.b, 1.f);

    labels_.clear();
    shaded_ = false;
    FrameVisit visit{&out, engine.time().time, false};
    // Two pointers: small enough for std::function to keep without allocating.
    engine.ForEachObject([this, &visit](SceneObject& object) { VisitObject(object, visit); });
    // Trails of renderers gone (destroyed, or inactive this frame) are dropped.
    for (auto it = trails_.begin(); it != trails_.end();) it = it->second.seen == frame_ ? std::next(it) : trails_.erase(it);
    out.view = view_;
    Batch(out);
    AddInterface(engine, out);
    if (!shaded_)
        for (const TextLabel* label : labels_) AddLabel(*label, out);
}

}  // namespace platform::gl
