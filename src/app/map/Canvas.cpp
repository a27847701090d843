/*
 * Draws shapes and text into one RGBA byte buffer by cutting them into horizontal runs of pixels.
 * A line becomes a polygon; polygons, discs, rings and rectangles become Span calls, and text
 * becomes a small rectangle for each lit dot. Span hands its pixels to Blend, the one place that
 * writes a colour after construction. A pixel belongs to a shape when its centre does, so two
 * rectangles sharing an edge neither overlap nor leave a gap. Later drawing covers or tints
 * earlier drawing, so the order of calls matters.
 */
#include "app/map/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app::map {
namespace {

// The font: 5 x 7 dots a character, one row a byte (the high bit of five is the left
// dot), a dot of space after each character.
constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kAdvance = 6;

struct Glyph {
    char c;
    std::array<std::uint8_t, kGlyphHeight> rows;
};

constexpr Glyph kGlyphs[] = {
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}}, {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}}, {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}}, {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}}, {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}}, {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}}, {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}}, {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}}, {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}}, {'$', {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}}, {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}}, {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}}, {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}},
    {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}}, {'\'', {0x04, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}},
};

constexpr std::array<std::uint8_t, kGlyphHeight> kMissing{0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F};

// The reference points into the constant tables above, so it stays valid after the call. The fold
// to upper case must come before the search, as the table holds no small letters.
const std::array<std::uint8_t, kGlyphHeight>& GlyphOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.rows;
    return kMissing;
}

// Adding 127 before the division rounds to the nearest value: 200 over 100 at alpha 64 is (12800 +
// 19100 + 127) / 255 = 125. Alpha must not pass 255, or the unsigned 255 - alpha wraps round.
std::uint8_t Mix(std::uint8_t under, std::uint8_t over, unsigned alpha) {
    return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

}  // namespace

// A width or height below 1 becomes 1, so the buffer is never empty. pixels_ is sized from width_
// and height_, which works because the class declares them before it; keep that order.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba{0, 0, 0, 0};
    // Rows follow one another, four bytes a pixel: in a picture 10 wide, (3, 2) starts at byte (2
    // * 10 + 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return Rgba{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Canvas::Blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a == 0) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    // An opaque colour replaces the pixel outright and needs no mixing.
    if (c.a == 255) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = 255;
        return;
    }
    pixels_[i] = Mix(pixels_[i], c.r, c.a);
    pixels_[i + 1] = Mix(pixels_[i + 1], c.g, c.a);
    pixels_[i + 2] = Mix(pixels_[i + 2], c.b, c.a);
    // Alpha adds up and stops at 255, so 200 under 100 gives 255 instead of wrapping to 44; an
    // opaque ground stays opaque.
    pixels_[i + 3] = static_cast<std::uint8_t>(std::min(255, pixels_[i + 3] + c.a));
}

// Pixels whose centres lie in [x0, x1) on row y.
void Canvas::Span(int y, float x0, float x1, Rgba c) {
    if (y < 0 || y >= height_) return;
    // ceil(x - 0.5) is the first pixel whose centre is at or right of x. From 2.3 to 5.5 gives
    // pixels 2, 3 and 4: pixel 5 has its centre exactly on the open end and is left out.
    const int from = std::max(0, static_cast<int>(std::ceil(x0 - 0.5f)));
    const int to = std::min(width_, static_cast<int>(std::ceil(x1 - 0.5f)));
    for (int x = from; x < to; ++x) Blend(x, y, c);
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, Rgba c) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // The centre rule of Span applied to rows: from 1 to 3 fills rows 1 and 2.
    const int from = std::max(0, static_cast<int>(std::ceil(y0 - 0.5f)));
    const int to = std::min(height_, static_cast<int>(std::ceil(y1 - 0.5f)));
    for (int y = from; y < to; ++y) Span(y, x0, x1, c);
}

void Canvas::StrokeRect(float x0, float y0, float x1, float y1, float t, Rgba c) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // The thickness is held to half the shorter side so that opposite bars cannot cross: a 10 x 4
    // box with t = 3 is drawn with 2. The side bars then run between the top and bottom bars, so a
    // translucent colour is not blended twice at the corners.
    t = std::min({t, (x1 - x0) / 2, (y1 - y0) / 2});
    FillRect(x0, y0, x1, y0 + t, c);
    FillRect(x0, y1 - t, x1, y1, c);
    FillRect(x0, y0 + t, x0 + t, y1 - t, c);
    FillRect(x1 - t, y0 + t, x1, y1 - t, c);
}

// Each row is filled from its leftmost to its rightmost edge crossing. That is why the polygon has
// to be convex: a notch in its side would be filled too.
void Canvas::FillPolygon(const std::vector<Point>& corners, Rgba c) {
    if (corners.size() < 3) return;
    float top = corners[0].y, bottom = corners[0].y;
    for (const Point& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int from = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    const int to = std::min(height_, static_cast<int>(std::ceil(bottom - 0.5f)));
    for (int y = from; y < to; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point a = corners[i], b = corners[(i + 1) % corners.size()];
            // A corner exactly on the row's centre counts as above it for both its edges. Level
            // edges are thereby skipped as well, so b.y - a.y below is never zero.
            if ((a.y <= cy) == (b.y <= cy)) continue;  // the edge does not cross this row
            const float x = a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // Without a crossing, left is still 1e30 and right -1e30, and nothing is drawn.
        if (left < right) Span(y, left, right, c);
    }
}

void Canvas::Line(Point a, Point b, float t, Rgba c) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Too short to have a direction: dividing by this length would give useless corners, so a dot
    // of the line's thickness stands in.
    if (length < 1e-4f) {
        FillCircle(a, t / 2, c);
        return;
    }
    // Half the thickness, at right angles to the line: from (0, 0) to (10, 0) with t = 2 the
    // offset is (0, 1), and the corners lie at y = 1 and y = -1. The ends are cut flat at a and b.
    const float nx = -dy / length * t / 2, ny = dx / length * t / 2;
    FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
}

void Canvas::FillCircle(Point centre, float radius, Rgba c) {
    const int from = std::max(0, static_cast<int>(std::floor(centre.y - radius)));
    const int to = std::min(height_, static_cast<int>(std::ceil(centre.y + radius)) + 1);
    for (int y = from; y < to; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        // The row range is rounded outwards, so its first and last rows may miss the disc.
        // Skipping them also keeps the square root's argument from going negative. With radius 5
        // and dy = 3, half is 4.
        if (std::fabs(dy) > radius) continue;
        const float half = std::sqrt(radius * radius - dy * dy);
        Span(y, centre.x - half, centre.x + half, c);
    }
}

void Canvas::StrokeCircle(Point centre, float radius, float t, Rgba c) {
    // The radius is the ring's outer edge and the thickness grows inwards; a thickness of the
    // radius or more leaves no hole and draws a disc.
    const float outer = radius, inner = std::max(0.f, radius - t);
    const int from = std::max(0, static_cast<int>(std::floor(centre.y - outer)));
    const int to = std::min(height_, static_cast<int>(std::ceil(centre.y + outer)) + 1);
    for (int y = from; y < to; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        if (std::fabs(dy) > outer) continue;
        const float o = std::sqrt(outer * outer - dy * dy);
        // Above and below the hole one run covers the row. Past this test |dy| is less than inner,
        // which the square root below relies on.
        if (std::fabs(dy) >= inner) {
            Span(y, centre.x - o, centre.x + o, c);
            continue;
        }
        const float i = std::sqrt(inner * inner - dy * dy);
        Span(y, centre.x - o, centre.x - i, c);
        Span(y, centre.x + i, centre.x + o, c);
    }
}

void Canvas::Text(float x, float y, std::string_view text, int scale, Rgba c) {
    scale = std::max(scale, 1);
    const float s = static_cast<float>(scale);
    for (std::size_t n = 0; n < text.size(); ++n) {
        const auto& rows = GlyphOf(text[n]);
        // Characters are placed by their index, 6 dots apart: at scale 2 the second one starts 12
        // pixels to the right. There is no line breaking.
        const float left = x + static_cast<float>(n * kAdvance) * s;
        // 0x10 >> col walks the five bits from the left dot to the right one, so a row of 0x11
        // lights columns 0 and 4.
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col)
                if (rows[static_cast<std::size_t>(row)] & (0x10 >> col))
                    FillRect(left + static_cast<float>(col) * s, y + static_cast<float>(row) * s,
                             left + static_cast<float>(col + 1) * s, y + static_cast<float>(row + 1) * s, c);
    }
}

void Canvas::OutlinedText(float x, float y, std::string_view text, int scale, Rgba c, Rgba outline) {
    const float s = static_cast<float>(std::max(scale, 1));
    // Eight copies, each shifted by one dot, form the ring, and the text itself must come last to
    // lie on top. The copies overlap, so a translucent outline builds up where they do. The ring
    // reaches one dot beyond the size TextWidth and TextHeight give.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) Text(x + static_cast<float>(dx) * s, y + static_cast<float>(dy) * s, text, scale, outline);
    Text(x, y, text, scale, c);
}

// The gap after the last character is not counted: three characters at scale 2 are (18 - 1) * 2 =
// 34 wide. Empty text needs its own case, or it would come out negative.
int Canvas::TextWidth(std::string_view text, int scale) {
    if (text.empty()) return 0;
    return (static_cast<int>(text.size()) * kAdvance - 1) * std::max(scale, 1);
}

int Canvas::TextHeight(int scale) { return kGlyphHeight * std::max(scale, 1); }

}  // namespace app::map
