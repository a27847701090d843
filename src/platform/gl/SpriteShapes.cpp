/*
 * Draws pictures as signed distances: given one point of the cell, a function returns how far that
 * point lies from the shape's edge, negative inside. Primitives such as box, stroke, arc and
 * polygon yield such distances, and the pictures merge them with a minimum for union and a maximum
 * for cut-outs and overlaps. Nothing here keeps state between calls. The table near the end pairs
 * pictures with sprite names and is handed out by SpriteShapeTable, while the app icon's pieces
 * leave separately as function pointers. Distances carry no colour, so a detail inside a solid
 * shape has to be a gap.
 */
#include "platform/gl/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/math/Mathf.h"

namespace platform::gl {
namespace {

using P = ShapePoint;


P Sub(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Length(P a) { return std::sqrt(Dot(a, a)); }
// Turns counter-clockwise. The pictures rotate the sample point, not the shape, so an angle of -t
// here makes the shape appear turned by +t.
P Rotate(P p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Combining distances: union, cut-out, overlap.
float Join(float a, float b) { return std::min(a, b); }
// Negating b swaps its inside and outside, so the maximum is negative only inside a and outside b.
// The order of arguments therefore matters, unlike in Join and Within.
float Cut(float a, float b) { return std::max(a, -b); }
float Within(float a, float b) { return std::max(a, b); }
// A filled shape turned into its outline of half-width w.
float Outline(float d, float w) { return std::fabs(d) - w; }

float Circle(P p, P c, float r) { return Length(Sub(p, c)) - r; }

// Axis-aligned box between two corners, its corners rounded by r.
float Box(P p, float x0, float y0, float x1, float y1, float r = 0.f) {
    const P c{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    // Measures against a box shrunk by r on every side; the final "- r" grows it back with round
    // corners. Keep r at or below half the shorter side, or the inner box turns inside out. For a
    // half-width of 0.94 and r 0.4, a point on the middle of the right edge gets qx 0.4, and 0.4 -
    // 0.4 is 0.
    const float qx = std::fabs(p.x - c.x) - (x1 - x0) * 0.5f + r;
    const float qy = std::fabs(p.y - c.y) - (y1 - y0) * 0.5f + r;
    const float outside = Length({std::max(qx, 0.f), std::max(qy, 0.f)});
    // The first term is zero inside the shrunken box and the second is zero outside it, so just
    // one of them counts at a time.
    return outside + std::min(std::max(qx, qy), 0.f) - r;
}

// A stroke of half-width w from a to b with round ends.
float Segment(P p, P a, P b, float w) {
    const P pa = Sub(p, a), ba = Sub(b, a);
    // h is the place of the nearest point along the stroke, 0 at a and 1 at b; clamping it makes
    // the round ends. The 1e-9 floor avoids dividing by zero when a equals b, which leaves a disc
    // around a.
    const float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f), 0.f, 1.f);
    return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - w;
}

// A stroke of half-width w along the circle (c, r) from angle a0 to a1 (radians,
// counter-clockwise from +x, a0 < a1), with round ends.
float Arc(P p, P c, float r, float a0, float a1, float w) {
    const P q = Sub(p, c);
    // atan2 answers between -PI and PI, and the loop lifts that by full turns until it reaches a0.
    // For an arc from PI to 2 PI, a point straight below the centre goes from -PI/2 to 1.5 PI and
    // lands within the span. The angle is never lowered, so a0 should not lie below -PI.
    float a = std::atan2(q.y, q.x);
    while (a < a0) a += 2.f * engine::Mathf::PI;
    if (a <= a1) return std::fabs(Length(q) - r) - w;
    // Outside the span the nearest part of the stroke is one of its two ends, which gives the
    // round caps.
    const P e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    const P e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return std::min(Length(Sub(p, e0)), Length(Sub(p, e1))) - w;
}

// Any simple polygon: the distance to its nearest edge, negative inside (even-odd).
float Polygon(P p, std::initializer_list<P> points) {
    const P* v = points.begin();
    const int n = static_cast<int>(points.size());
    float best = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is covered too. Points
    // may run in either direction, but must follow the outline.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const P e = Sub(v[i], v[j]), w = Sub(p, v[j]);
        const float h = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-9f), 0.f, 1.f);
        best = std::min(best, Length({w.x - e.x * h, w.y - e.y * h}));
        // Counts edges crossed by a ray going right from p. The first test holds only when the
        // edge's ends lie on different sides of p's height, so e.y is not zero in the division.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < v[j].x + e.x * (p.y - v[j].y) / e.y) inside = !inside;
    }
    return inside ? -best : best;
}

// Regular star of `points` tips between radii inner and outer, a tip at the top.
float Star(P p, int points, float outer, float inner) {
    // Half the angle between two tips: 36 degrees for five points, so one tip with its two slopes
    // fills 72 degrees.
    const float step = engine::Mathf::PI / static_cast<float>(points);
    float a = std::atan2(p.x, p.y);  // from the top, clockwise
    // The full turn is added first because fmod keeps the sign of its input and atan2 can be
    // negative. With five points, 50 degrees stays 50 here and is then mirrored to 22.
    a = std::fmod(a + 2.f * engine::Mathf::PI, 2.f * step);
    if (a > step) a = 2.f * step - a;  // mirrored onto the tip's near half
    const P q = Rotate({0.f, Length(p)}, -a);  // folded into one tip's wedge
    const P tip{0.f, outer};
    const P valley = Rotate({0.f, inner}, -step);
    const float d = Segment(q, tip, valley, 0.f);
    // Inside when on the centre's side of the tip-to-valley edge.
    const P e = Sub(valley, tip), w = Sub(q, tip);
    // The centre itself gives a negative cross product, so negative means the inner side. Swapping
    // tip and valley would turn the star inside out.
    return (e.x * w.y - e.y * w.x) < 0.f ? -d : d;
}

// ---- pieces shared by several pictures

float Speaker(P p) {
    return Join(Box(p, -0.78f, -0.24f, -0.42f, 0.24f, 0.05f),
                Polygon(p, {{-0.5f, -0.24f}, {-0.05f, -0.62f}, {-0.05f, 0.62f}, {-0.5f, 0.24f}}));
}

float Phone(P p) {
    // The outline straddles the box's edge, so the phone reaches 0.36 sideways, 0.06 beyond the
    // box given here.
    const float body = Outline(Box(p, -0.3f, -0.62f, 0.3f, 0.62f, 0.12f), 0.06f);
    return Join(body, Circle(p, {0.f, -0.46f}, 0.06f));
}

float Bullet(P p, float x, float y, float s) {
    // The point is divided by s to draw the bullet at unit size, and the result is multiplied by s
    // so that it is again a distance in cell units. Without that the soft edge would change width
    // with the scale.
    const P q{(p.x - x) / s, (p.y - y) / s};
    const float body = Join(Box(q, -0.2f, -0.7f, 0.2f, 0.2f), Circle(q, {0.f, 0.2f}, 0.2f));
    const float tip = Within(body, Circle(q, {0.f, -0.25f}, 0.75f));
    const float rim = Box(q, -0.24f, -0.75f, 0.24f, -0.62f, 0.03f);
    // The groove is wider than the body, so it cuts right across. The rim is joined after the cut
    // and keeps its full shape.
    return Join(Cut(tip, Box(q, -0.3f, -0.56f, 0.3f, -0.5f)), rim) * s;
}

float Chevron(P p, float y, float w) {
    return Join(Segment(p, {-0.35f, y - 0.25f}, {0.f, y + 0.1f}, w), Segment(p, {0.35f, y - 0.25f}, {0.f, y + 0.1f}, w));
}

// PI to 2 PI is the lower half of the circle, so the guard hangs down from the height y, where
// callers put the underside of the gun.
float Trigger(P p, float x, float y) { return Arc(p, {x, y}, 0.13f, engine::Mathf::PI, 2.f * engine::Mathf::PI, 0.045f); }

// ---- the pictures

float Settings(P p) {
    float d = Circle(p, {0.f, 0.f}, 0.6f);
    for (int i = 0; i < 8; ++i) {
        // Eight turns of 45 degrees repeat a single tooth. It starts at 0.45, well inside the 0.6
        // disc, so the union shows no seam, and clear of the 0.27 hole.
        const P q = Rotate(p, -static_cast<float>(i) * engine::Mathf::PI / 4.f);
        d = Join(d, Box(q, 0.45f, -0.15f, 0.88f, 0.15f, 0.05f));
    }
    return Cut(d, Circle(p, {0.f, 0.f}, 0.27f));
}

float Restart(P p) {
    // Runs counter-clockwise from 90 to 387 degrees, leaving 27 to 90 open. The arrowhead sits at
    // the top end, centred on the ring's radius of 0.58, and points into that gap.
    const float ring = Arc(p, {0.f, 0.f}, 0.58f, 0.5f * engine::Mathf::PI, 2.f * engine::Mathf::PI + 0.15f * engine::Mathf::PI, 0.13f);
    const float head = Polygon(p, {{-0.05f, 0.95f}, {0.35f, 0.58f}, {-0.05f, 0.21f}});
    return Join(ring, head);
}

float Close(P p) {
    return Join(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f), Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f));
}

float SoundOn(P p) {
    const float waves = Join(Arc(p, {-0.05f, 0.f}, 0.32f, -0.28f * engine::Mathf::PI, 0.28f * engine::Mathf::PI, 0.07f),
                             Arc(p, {-0.05f, 0.f}, 0.62f, -0.28f * engine::Mathf::PI, 0.28f * engine::Mathf::PI, 0.07f));
    return Join(Speaker(p), waves);
}

float SoundOff(P p) {
    const float cross = Join(Segment(p, {0.2f, -0.28f}, {0.76f, 0.28f}, 0.08f),
                             Segment(p, {0.2f, 0.28f}, {0.76f, -0.28f}, 0.08f));
    return Join(Speaker(p), cross);
}

float VibrationMarks(P p) {
    float d = 1e9f;
    for (float side : {-1.f, 1.f}) {
        // The inner marks begin at 0.43 and the phone ends at 0.36, so 0.07 stays clear between
        // them.
        d = Join(d, Segment(p, {side * 0.48f, -0.3f}, {side * 0.48f, 0.3f}, 0.05f));
        d = Join(d, Segment(p, {side * 0.68f, -0.18f}, {side * 0.68f, 0.18f}, 0.05f));
    }
    return d;
}

float HapticOn(P p) { return Join(Phone(p), VibrationMarks(p)); }

float HapticOff(P p) {
    const P a{-0.7f, 0.7f}, b{0.7f, -0.7f};
    // The slash sits in a gap cut through the phone so the two read apart.
    const float phone = Cut(Join(Phone(p), VibrationMarks(p)), Segment(p, a, b, 0.15f));
    // Joined after the cut, or the gap would swallow the slash. The half-widths 0.15 and 0.07
    // leave 0.08 free on either side of it.
    return Join(phone, Segment(p, a, b, 0.07f));
}

float ButtonRoundFace(P p) { return Box(p, -0.94f, -0.94f, 0.94f, 0.94f, 0.4f); }
float ButtonRound(P p) { return Outline(Box(p, -0.88f, -0.88f, 0.88f, 0.88f, 0.34f), 0.06f); }

// Also drawn inside WeaponIcon, WeaponUpgrade and the app icon, so a change of size or position
// here moves the gun in those as well.
float Pistol(P p) {
    const float slide = Box(p, -0.62f, 0.04f, 0.62f, 0.34f, 0.04f);
    const float grip = Polygon(p, {{-0.6f, 0.06f}, {-0.22f, 0.06f}, {-0.32f, -0.62f}, {-0.7f, -0.62f}});
    return Join(Join(slide, grip), Trigger(p, -0.05f, 0.04f));
}

float Revolver(P p) {
    const float barrel = Box(p, -0.1f, 0.16f, 0.85f, 0.3f, 0.03f);
    const float cylinder = Box(p, -0.42f, 0.0f, -0.02f, 0.36f, 0.1f);
    const float flutes = Join(Box(p, -0.34f, 0.13f, -0.1f, 0.16f), Box(p, -0.34f, 0.21f, -0.1f, 0.24f));
    const float grip = Polygon(p, {{-0.42f, 0.1f}, {-0.6f, 0.3f}, {-0.62f, 0.02f}, {-0.82f, -0.55f}, {-0.5f, -0.6f},
                                   {-0.3f, 0.02f}});
    const float hammer = Segment(p, {-0.48f, 0.3f}, {-0.62f, 0.44f}, 0.05f);
    // The slots are cut from the cylinder alone, before the other parts join, so they leave the
    // barrel and grip whole.
    return Join(Join(Join(Cut(cylinder, flutes), barrel), grip), Join(hammer, Trigger(p, -0.18f, 0.f)));
}

float Smg(P p) {
    const float body = Box(p, -0.55f, -0.02f, 0.45f, 0.28f, 0.05f);
    const float barrel = Box(p, 0.4f, 0.08f, 0.78f, 0.18f);
    const float magazine = Box(p, 0.0f, -0.7f, 0.16f, 0.f);
    const float grip = Polygon(p, {{-0.42f, 0.f}, {-0.24f, 0.f}, {-0.3f, -0.45f}, {-0.48f, -0.45f}});
    const float stock = Join(Segment(p, {-0.55f, 0.2f}, {-0.88f, 0.2f}, 0.04f), Segment(p, {-0.88f, 0.2f}, {-0.88f, -0.1f}, 0.04f));
    return Join(Join(body, barrel), Join(Join(magazine, grip), stock));
}

float Rifle(P p) {
    const float stock = Polygon(p, {{-0.95f, -0.2f}, {-0.95f, 0.2f}, {-0.5f, 0.16f}, {-0.5f, -0.02f}});
    const float body = Box(p, -0.52f, -0.02f, 0.3f, 0.2f, 0.03f);
    const float barrel = Box(p, 0.28f, 0.07f, 0.96f, 0.14f);
    // The second box is the mount: it runs from 0.18 to 0.32 and so overlaps both the body, which
    // ends at 0.2, and the tube, which starts at 0.3.
    const float scope = Join(Box(p, -0.3f, 0.3f, 0.15f, 0.42f, 0.06f), Box(p, -0.12f, 0.18f, -0.04f, 0.32f));
    const float magazine = Polygon(p, {{-0.05f, -0.02f}, {0.12f, -0.02f}, {0.2f, -0.55f}, {0.03f, -0.58f}});
    const float grip = Box(p, -0.4f, -0.38f, -0.27f, 0.f, 0.03f);
    return Join(Join(Join(stock, body), Join(barrel, scope)), Join(magazine, grip));
}

float Shotgun(P p) {
    const float stock = Polygon(p, {{-0.95f, -0.28f}, {-0.92f, 0.16f}, {-0.45f, 0.14f}, {-0.45f, -0.04f}});
    const float body = Box(p, -0.48f, -0.06f, -0.1f, 0.2f, 0.04f);
    // The 0.03 left between 0.07 and 0.1 is what makes this read as two barrels.
    const float barrels = Join(Box(p, -0.12f, 0.1f, 0.95f, 0.2f, 0.02f), Box(p, -0.12f, -0.03f, 0.95f, 0.07f, 0.02f));
    const float pump = Box(p, 0.2f, -0.16f, 0.62f, 0.02f, 0.06f);
    return Join(Join(stock, body), Join(barrels, pump));
}

float Minigun(P p) {
    float barrels = 1e9f;
    for (float y : {-0.2f, 0.f, 0.2f}) barrels = Join(barrels, Box(p, -0.05f, y - 0.06f, 0.95f, y + 0.06f, 0.03f));
    const float clamp = Join(Box(p, 0.6f, -0.3f, 0.7f, 0.3f, 0.03f), Box(p, 0.1f, -0.3f, 0.2f, 0.3f, 0.03f));
    const float drum = Box(p, -0.75f, -0.38f, -0.05f, 0.38f, 0.16f);
    const float handle = Outline(Box(p, -0.55f, 0.38f, -0.2f, 0.66f, 0.1f), 0.05f);
    // "-p.y + 0.4" is negative above y 0.4, so the overlap keeps just the part of the handle above
    // that height.
    return Join(Join(barrels, clamp), Join(drum, Within(handle, -p.y + 0.4f)));
}

float Laser(P p) {
    const float body = Polygon(p, {{-0.75f, -0.02f}, {-0.7f, 0.3f}, {0.45f, 0.26f}, {0.6f, 0.12f}, {0.45f, -0.02f}});
    const float emitter = Outline(Circle(p, {0.66f, 0.12f}, 0.12f), 0.04f);
    const float fin = Polygon(p, {{-0.3f, 0.26f}, {-0.1f, 0.26f}, {-0.25f, 0.5f}, {-0.42f, 0.5f}});
    const float grip = Polygon(p, {{-0.6f, 0.f}, {-0.35f, 0.f}, {-0.45f, -0.6f}, {-0.7f, -0.6f}});
    const float beam = Join(Segment(p, {0.82f, 0.12f}, {0.96f, 0.12f}, 0.03f), Segment(p, {0.2f, 0.12f}, {0.36f, 0.12f}, 0.03f));
    return Join(Join(Cut(body, beam), emitter), Join(fin, grip));
}

float Plasma(P p) {
    // The ring's wall lies between 0.23 and 0.37 from its centre. The barrel and back below end
    // inside that wall, so the hollow around the core stays open.
    const float chamber = Outline(Circle(p, {-0.15f, 0.16f}, 0.3f), 0.07f);
    const float core = Circle(p, {-0.15f, 0.16f}, 0.12f);
    const float barrel = Box(p, 0.1f, 0.06f, 0.72f, 0.26f, 0.08f);
    const float muzzle = Box(p, 0.68f, -0.02f, 0.86f, 0.34f, 0.05f);
    const float back = Box(p, -0.72f, 0.04f, -0.4f, 0.28f, 0.06f);
    const float grip = Polygon(p, {{-0.55f, 0.06f}, {-0.35f, 0.06f}, {-0.42f, -0.6f}, {-0.64f, -0.6f}});
    return Join(Join(Join(chamber, core), Join(barrel, muzzle)), Join(back, grip));
}

// The in-game evolution bar's marker: a pistol inside a ring.
float WeaponIcon(P p) {
    const float ring = Outline(Circle(p, {0.f, 0.f}, 0.86f), 0.07f);
    // Sampling at 1.3 times the position shrinks the pistol, and dividing by 1.3 restores cell
    // units. Adding 0.18 moves it down by about 0.14.
    return Join(ring, Pistol({p.x * 1.3f, p.y * 1.3f + 0.18f}) / 1.3f);
}

float FireRange(P p) {
    float d = Outline(Circle(p, {0.f, 0.f}, 0.55f), 0.07f);
    for (int i = 0; i < 4; ++i) {
        const P q = Rotate(p, static_cast<float>(i) * engine::Mathf::PI / 2.f);
        // Each bar runs from 0.3 to 0.85 and crosses the ring at 0.55, so it shows on both sides.
        d = Join(d, Segment(q, {0.3f, 0.f}, {0.85f, 0.f}, 0.06f));
    }
    return Join(d, Circle(p, {0.f, 0.f}, 0.1f));
}

float Year(P p) {
    const float page = Outline(Box(p, -0.7f, -0.7f, 0.7f, 0.55f, 0.1f), 0.06f);
    const float header = Box(p, -0.7f, 0.25f, 0.7f, 0.55f, 0.1f);
    const float rings = Join(Segment(p, {-0.35f, 0.45f}, {-0.35f, 0.75f}, 0.07f), Segment(p, {0.35f, 0.45f}, {0.35f, 0.75f}, 0.07f));
    float days = 1e9f;
    for (float y : {-0.05f, -0.4f})
        for (float x : {-0.4f, 0.f, 0.4f}) days = Join(days, Box(p, x - 0.1f, y - 0.09f, x + 0.1f, y + 0.09f, 0.02f));
    return Join(Join(page, header), Join(rings, days));
}

float FireRate(P p) {
    const float face = Outline(Circle(p, {0.f, 0.f}, 0.62f), 0.08f);
    const float hands = Join(Segment(p, {0.f, 0.f}, {0.f, 0.4f}, 0.06f), Segment(p, {0.f, 0.f}, {0.3f, -0.12f}, 0.06f));
    // The lower line's round end reaches -0.71, just short of the face's outer edge at -0.7.
    const float lines = Join(Segment(p, {-0.88f, 0.25f}, {-0.74f, 0.25f}, 0.05f), Segment(p, {-0.88f, -0.05f}, {-0.76f, -0.05f}, 0.05f));
    return Join(Join(face, hands), lines);
}

float Income(P p) {
    const float coin = Circle(p, {0.f, 0.f}, 0.78f);
    const float groove = Outline(Circle(p, {0.f, 0.f}, 0.6f), 0.035f);
    const float mark = Box(p, -0.1f, -0.35f, 0.1f, 0.35f, 0.04f);
    // Groove and mark are joined first so that one cut opens both in the coin.
    return Cut(coin, Join(groove, mark));
}

float WeaponUpgrade(P p) {
    const float gun = Pistol({(p.x + 0.25f) * 1.5f, (p.y + 0.25f) * 1.5f}) / 1.5f;
    // The chevron is drawn at half size, so its half-width of 0.14 comes out as 0.07, the same as
    // the shaft's.
    const float arrow = Join(Segment(p, {0.6f, -0.3f}, {0.6f, 0.55f}, 0.07f), Chevron({(p.x - 0.6f) * 2.f, (p.y - 0.45f) * 2.f}, 0.f, 0.14f) / 2.f);
    return Join(gun, arrow);
}

float Damage(P p) { return Star(p, 5, 0.9f, 0.4f); }

float BulletEvolve(P p) {
    return Join(Bullet(p, -0.3f, 0.f, 1.05f), Join(Chevron({p.x - 0.5f, p.y}, 0.25f, 0.08f), Chevron({p.x - 0.5f, p.y}, -0.2f, 0.08f)));
}

float BulletCount(P p) {
    // The rims are the widest part at 0.228 to each side, so a spacing of 0.5 leaves about 0.04
    // between neighbours.
    return Join(Join(Bullet(p, -0.5f, 0.f, 0.95f), Bullet(p, 0.f, 0.f, 0.95f)), Bullet(p, 0.5f, 0.f, 0.95f));
}

// The icon's track in perspective: wide at the bottom edge, narrow at the horizon.
constexpr P kTrackNear0{-1.05f, -1.1f}, kTrackNear1{1.05f, -1.1f}, kTrackFar0{-0.08f, 0.3f}, kTrackFar1{0.08f, 0.3f};

// The far points are listed right then left to go round the outline; the other order would cross
// the sides.
float IconTrack(P p) { return Polygon(p, {kTrackNear0, kTrackNear1, kTrackFar1, kTrackFar0}); }

float IconRails(P p) { return Join(Segment(p, kTrackNear0, kTrackFar0, 0.035f), Segment(p, kTrackNear1, kTrackFar1, 0.035f)); }

// A third entry is the faint part, null when left out. Names are views of string literals, so they
// stay valid for the whole run.
const NamedShape kShapes[] = {
    {"settings", Settings},
    {"restart", Restart},
    {"close", Close},
    {"sound_on", SoundOn},
    {"sound_off", SoundOff},
    {"haptic_on", HapticOn},
    {"haptic_off", HapticOff},
    {"button_round", ButtonRound, ButtonRoundFace},
    {"weapon_icon", WeaponIcon},
    {"weapon_pistol", Pistol},
    {"weapon_revolver", Revolver},
    {"weapon_smg", Smg},
    {"weapon_rifle", Rifle},
    {"weapon_shotgun", Shotgun},
    {"weapon_minigun", Minigun},
    {"weapon_laser", Laser},
    {"weapon_plasma", Plasma},
    {"upgrade_fire_range", FireRange},
    {"upgrade_year", Year},
    {"upgrade_fire_rate", FireRate},
    {"upgrade_income", Income},
    {"upgrade_weapon", WeaponUpgrade},
    {"upgrade_damage", Damage},
    {"upgrade_bullet_evolve", BulletEvolve},
    {"upgrade_bullet_count", BulletCount},
};

}  // namespace

AppIconShapes AppIconPieces() { return {IconTrack, IconRails, Pistol}; }

const NamedShape* SpriteShapeTable(int& count) {
    // Taken from the array itself, so a new row needs no count changed.
    count = static_cast<int>(sizeof kShapes / sizeof kShapes[0]);
    return kShapes;
}

}  // namespace platform::gl
