/*
 * Generates vertices and 16-bit indices for each primitive mesh in code, centred on the origin.
 * BuildMesh picks the shape and drives a Builder, which appends to a single MeshData: flat shapes
 * go through Face, round ones through Lathe with Disc closing open ends. Each vertex is eight
 * floats, position, normal and uv, an order the renderer's attribute offsets rely on. Parts can be
 * added one after another because each takes its indices from the vertex count at that moment.
 */
#include "platform/gl/MeshShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace platform::gl {
namespace {

using engine::PrimitiveMesh;

// Corners are shared only where the normal is shared too, since a vertex carries just one; a sharp
// edge therefore needs its own copies on each side.
struct Builder {
    MeshData data;

    // The index is taken before the insert, so it is the new vertex's own. It has 16 bits, which
    // is ample here: the largest mesh, the sphere, has 13 rings of 17, or 221 vertices. The radius
    // grows to the farthest vertex from the origin, about 0.866 for the cube.
    std::uint16_t Vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
        const auto index = static_cast<std::uint16_t>(data.vertexCount());
        data.vertices.insert(data.vertices.end(), {x, y, z, nx, ny, nz, u, v});
        data.radius = std::max(data.radius, std::sqrt(x * x + y * y + z * z));
        return index;
    }
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) { data.indices.insert(data.indices.end(), {a, b, c}); }
    // Corners go round the outline in order, because the split runs along the diagonal from a to
    // c.
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat four-cornered face with one normal.
    void Face(const float (&p)[4][3], float nx, float ny, float nz) {
        // The corners get uv (0,0), (1,0), (1,1) and (0,1) in the order given, so that order also
        // decides how a texture or stripe lies on the face.
        const std::uint16_t a = Vertex(p[0][0], p[0][1], p[0][2], nx, ny, nz, 0, 0);
        const std::uint16_t b = Vertex(p[1][0], p[1][1], p[1][2], nx, ny, nz, 1, 0);
        const std::uint16_t c = Vertex(p[2][0], p[2][1], p[2][2], nx, ny, nz, 1, 1);
        const std::uint16_t d = Vertex(p[3][0], p[3][1], p[3][2], nx, ny, nz, 0, 1);
        Quad(a, b, c, d);
    }

    // A surface of revolution about y through profile points (radius, height) with their
    // outward normals (nr, ny); `segments` around.
    struct ProfilePoint {
        float r, y, nr, ny;
    };
    // The profile needs at least two points, as v is divided by the size less one. `base` lets the
    // surface follow others already in the builder.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
        const auto base = static_cast<std::uint16_t>(data.vertexCount());
        for (std::size_t i = 0; i < profile.size(); ++i) {
            const ProfilePoint& p = profile[i];
            // Runs to `segments` inclusive: the last vertex lies on the first but has u = 1
            // instead of 0, so the texture does not run backwards across the closing strip.
            for (int s = 0; s <= segments; ++s) {
                const float a = 2.f * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
                const float c = std::cos(a), sn = std::sin(a);
                Vertex(p.r * c, p.y, p.r * sn, p.nr * c, p.ny, p.nr * sn, static_cast<float>(s) / segments,
                       static_cast<float>(i) / static_cast<float>(profile.size() - 1));
            }
        }
        const int row = segments + 1;
        for (std::size_t i = 0; i + 1 < profile.size(); ++i)
            for (int s = 0; s < segments; ++s) {
                // Each ring holds segments + 1 vertices. With 16 segments, base 0, i = 1 and s =
                // 2, a is 19 and b, one ring further on, is 36; the quad is 19, 36, 37, 20.
                const auto a = static_cast<std::uint16_t>(base + i * row + s);
                const auto b = static_cast<std::uint16_t>(a + row);
                Quad(a, b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1));
            }
    }
    // A flat disc at height y facing up (ny = 1) or down (ny = -1).
    void Disc(float radius, float y, float ny, int segments) {
        // A fan around one centre vertex. The rim is made anew instead of borrowed from the side
        // wall, since its normal points along y; the uv maps the disc onto a circle filling the
        // unit square.
        const std::uint16_t centre = Vertex(0, y, 0, 0, ny, 0, 0.5f, 0.5f);
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vertex(radius * std::cos(a), y, radius * std::sin(a), 0, ny, 0, 0.5f + 0.5f * std::cos(a),
                   0.5f + 0.5f * std::sin(a));
        }
        for (int s = 0; s < segments; ++s)
            Triangle(centre, static_cast<std::uint16_t>(centre + 1 + s), static_cast<std::uint16_t>(centre + 2 + s));
    }
};

// `h` is half the depth along z; width and height are fixed at 1.
void Box(Builder& b, float h) {
    const float s = 0.5f;
    b.Face({{-s, -s, -h}, {s, -s, -h}, {s, s, -h}, {-s, s, -h}}, 0, 0, -1);
    b.Face({{s, -s, h}, {-s, -s, h}, {-s, s, h}, {s, s, h}}, 0, 0, 1);
    b.Face({{-s, -s, h}, {-s, -s, -h}, {-s, s, -h}, {-s, s, h}}, -1, 0, 0);
    b.Face({{s, -s, -h}, {s, -s, h}, {s, s, h}, {s, s, -h}}, 1, 0, 0);
    b.Face({{-s, s, -h}, {s, s, -h}, {s, s, h}, {-s, s, h}}, 0, 1, 0);
    b.Face({{-s, -s, h}, {s, -s, h}, {s, -s, -h}, {-s, -s, -h}}, 0, -1, 0);
}

// Half a sphere of `radius` centred at height y, the top (up) or bottom half, for caps.
void Hemisphere(std::vector<Builder::ProfilePoint>& out, float radius, float y, bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        // The bottom half sweeps from -90 to 0 degrees and the top from 0 to 90, so adding bottom
        // then top gives a profile that climbs steadily, as Lathe needs for joining neighbouring
        // rings.
        const float a = top ? t * engine::Mathf::PI * 0.5f : -engine::Mathf::PI * 0.5f + t * engine::Mathf::PI * 0.5f;
        out.push_back({radius * std::cos(a), y + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
}

}  // namespace

// A value without a case falls through the switch and yields a mesh with no vertices.
MeshData BuildMesh(PrimitiveMesh mesh) {
    Builder b;
    constexpr int kSegments = 16;
    switch (mesh) {
        case PrimitiveMesh::Cube:
            Box(b, 0.5f);
            break;
        case PrimitiveMesh::Sphere: {
            std::vector<Builder::ProfilePoint> p;
            Hemisphere(p, 0.5f, 0.f, false, 6);
            // Both halves contain the equator ring; dropping one copy avoids a strip of zero
            // height there.
            p.pop_back();
            Hemisphere(p, 0.5f, 0.f, true, 6);
            b.Lathe(p, kSegments);
            break;
        }
        case PrimitiveMesh::Capsule: {
            std::vector<Builder::ProfilePoint> p;
            // Here both equator rings are kept: they sit at y = -0.5 and 0.5, and the strip Lathe
            // puts between them is the straight wall. With the caps the capsule reaches from -1 to
            // 1.
            Hemisphere(p, 0.5f, -0.5f, false, 4);
            Hemisphere(p, 0.5f, 0.5f, true, 4);
            b.Lathe(p, kSegments);
            break;
        }
        case PrimitiveMesh::Cylinder:
            // Both profile points have the same sideways normal, so the wall shades evenly along
            // its height of 2.
            b.Lathe({{0.5f, -1.f, 1.f, 0.f}, {0.5f, 1.f, 1.f, 0.f}}, kSegments);
            b.Disc(0.5f, 1.f, 1.f, kSegments);
            b.Disc(0.5f, -1.f, -1.f, kSegments);
            break;
        case PrimitiveMesh::Plane: {
            // u across in x, v along z: a striped band's stripes cross it and scroll along it.
            const std::uint16_t a = b.Vertex(-5, 0, -5, 0, 1, 0, 0, 0), c = b.Vertex(-5, 0, 5, 0, 1, 0, 0, 1);
            const std::uint16_t d = b.Vertex(5, 0, 5, 0, 1, 0, 1, 1), e = b.Vertex(5, 0, -5, 0, 1, 0, 1, 0);
            b.Quad(a, c, d, e);
            break;
        }
        case PrimitiveMesh::Quad:
            b.Face({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, 0, 0, -1);
            break;
        case PrimitiveMesh::Ramp: {
            const float s = 0.5f, n = 0.70710678f;
            // The slope rises from the lower front edge at z = -0.5 to the upper back edge at z =
            // 0.5; its normal has equal parts up and towards -z, each the square root of one half.
            b.Face({{-s, -s, -s}, {s, -s, -s}, {s, s, s}, {-s, s, s}}, 0, n, -n);
            b.Face({{s, -s, s}, {-s, -s, s}, {-s, s, s}, {s, s, s}}, 0, 0, 1);
            b.Face({{-s, -s, s}, {s, -s, s}, {s, -s, -s}, {-s, -s, -s}}, 0, -1, 0);
            for (float x : {-s, s}) {
                const float nx = x < 0 ? -1.f : 1.f;
                // The compiler may evaluate the three Vertex calls in any order, but each returns
                // its own index, so the triangle still joins the right corners.
                b.Triangle(b.Vertex(x, -s, -s, nx, 0, 0, 0, 0), b.Vertex(x, -s, s, nx, 0, 0, 1, 0),
                           b.Vertex(x, s, s, nx, 0, 0, 1, 1));
            }
            break;
        }
        case PrimitiveMesh::Cone: {
            const float n = 0.89442719f, ny = 0.4472136f;  // slope of radius 0.5 over height 1
            // The normal is (1, 0.5) scaled to length 1. The tip is a ring of radius 0: 17
            // vertices at one point, each keeping the normal of its own direction.
            b.Lathe({{0.5f, -0.5f, n, ny}, {0.f, 0.5f, n, ny}}, kSegments);
            b.Disc(0.5f, -0.5f, -1.f, kSegments);
            break;
        }
        case PrimitiveMesh::HexPrism: {
            // Flat sides: each face its own corners, so the edges stay sharp under light.
            for (int i = 0; i < 6; ++i) {
                const float a0 = engine::Mathf::PI / 3.f * static_cast<float>(i), a1 = engine::Mathf::PI / 3.f * static_cast<float>(i + 1);
                // The face normal points along the middle angle: for i = 0 the corners are at 0
                // and 60 degrees, and the normal is at 30.
                const float am = (a0 + a1) * 0.5f;
                const float x0 = 0.5f * std::cos(a0), z0 = 0.5f * std::sin(a0);
                const float x1 = 0.5f * std::cos(a1), z1 = 0.5f * std::sin(a1);
                b.Face({{x0, -0.5f, z0}, {x0, 0.5f, z0}, {x1, 0.5f, z1}, {x1, -0.5f, z1}}, std::cos(am), 0,
                       std::sin(am));
            }
            // Six segments starting at angle 0 put the cap's corners exactly on those of the
            // sides.
            b.Disc(0.5f, 0.5f, 1.f, 6);
            b.Disc(0.5f, -0.5f, -1.f, 6);
            break;
        }
        case PrimitiveMesh::Torus: {
            constexpr int kTube = 8;
            const float major = 0.4f, minor = 0.1f;
            // The ring lies in the xy plane around z, with an outer radius of 0.4 + 0.1 = 0.5.
            // Both loops include their end value, doubling the seam vertices so that u and v reach
            // 1.
            for (int i = 0; i <= kSegments; ++i) {
                const float a = 2.f * engine::Mathf::PI * static_cast<float>(i) / kSegments;
                for (int j = 0; j <= kTube; ++j) {
                    const float t = 2.f * engine::Mathf::PI * static_cast<float>(j) / kTube;
                    const float nx = std::cos(t) * std::cos(a), ny = std::cos(t) * std::sin(a), nz = std::sin(t);
                    b.Vertex(major * std::cos(a) + minor * nx, major * std::sin(a) + minor * ny, minor * nz, nx, ny,
                             nz, static_cast<float>(i) / kSegments, static_cast<float>(j) / kTube);
                }
            }
            for (int i = 0; i < kSegments; ++i)
                for (int j = 0; j < kTube; ++j) {
                    // Each step of i wrote kTube + 1 = 9 vertices, so i = 1, j = 0 gives a = 9,
                    // and its neighbour along the ring is c = 18.
                    const auto a = static_cast<std::uint16_t>(i * (kTube + 1) + j);
                    const auto c = static_cast<std::uint16_t>(a + kTube + 1);
                    b.Quad(a, c, static_cast<std::uint16_t>(c + 1), static_cast<std::uint16_t>(a + 1));
                }
            break;
        }
    }
    return b.data;
}

}  // namespace platform::gl
