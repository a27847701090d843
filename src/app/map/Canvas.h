#pragma once
// Canvas: an RGBA picture drawn in software, rows from the top, with the few shapes the
// level map needs: filled and outlined rectangles, thick lines, discs, rings, filled
// convex polygons and text in a small built-in bitmap font. Everything is clipped to the
// picture; a colour's alpha blends it over what is there.
#include <cstdint>
#include <string_view>
#include <vector>

namespace app::map {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Point {
    float x = 0, y = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The colour at (x, y), pixels from the top-left; transparent black outside.
    Rgba At(int x, int y) const;

    // Rectangles span x0 <= x < x1, y0 <= y < y1 (either corner first).
    void FillRect(float x0, float y0, float x1, float y1, Rgba colour);
    void StrokeRect(float x0, float y0, float x1, float y1, float thickness, Rgba colour);
    void Line(Point a, Point b, float thickness, Rgba colour);
    void FillCircle(Point centre, float radius, Rgba colour);
    void StrokeCircle(Point centre, float radius, float thickness, Rgba colour);
    // A convex polygon, its corners in order (either way round).
    void FillPolygon(const std::vector<Point>& corners, Rgba colour);

    // Text from its top-left at `scale` pixels per font dot; lower case draws as upper
    // case, a character the font lacks as a box. With an outline, a one-dot ring of
    // `outline` around every letter keeps it readable on any ground.
    void Text(float x, float y, std::string_view text, int scale, Rgba colour);
    void OutlinedText(float x, float y, std::string_view text, int scale, Rgba colour, Rgba outline);
    static int TextWidth(std::string_view text, int scale);
    static int TextHeight(int scale);

private:
    void Blend(int x, int y, Rgba colour);
    void Span(int y, float x0, float x1, Rgba colour);

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace app::map
