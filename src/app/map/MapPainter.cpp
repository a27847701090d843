#include "app/map/MapPainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/services/Utils.h"

namespace app::map {
namespace {

constexpr int kRuler = 64;       // the ruler's column, left of the track
constexpr int kMargin = 16;
constexpr int kRulerStep = 10;   // world units between two marks
constexpr int kLegendTop = 64, kLegendRow = 22, kLegendColumn = 204;
constexpr Rgba kTrack{150, 155, 163, 255};
constexpr Rgba kRail{88, 90, 102, 255};
constexpr Rgba kInk{24, 26, 34, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kGrid{24, 26, 34, 46};
constexpr Rgba kPlank{176, 124, 66, 255};
constexpr Rgba kBrick{120, 44, 30, 255};

struct LegendEntry {
    std::string_view name;
    int kind;  // a MapKind, or one of the marks below
};
constexpr int kChapterMark = 100, kPathMark = 101, kHitMark = 102, kLostMark = 103;

constexpr LegendEntry kLegend[] = {
    {"GATE +", static_cast<int>(MapKind::Gate)},       {"GATE -", static_cast<int>(MapKind::BadGate)},
    {"TRAP", static_cast<int>(MapKind::Trap)},         {"MOVER", static_cast<int>(MapKind::Mover)},
    {"SPEED UP", static_cast<int>(MapKind::SpeedUp)},  {"SLOW DOWN", static_cast<int>(MapKind::SlowDown)},
    {"ENEMY", static_cast<int>(MapKind::Enemy)},       {"WALL", static_cast<int>(MapKind::Wall)},
    {"UPGRADE", static_cast<int>(MapKind::Upgrade)},   {"DUMMY", static_cast<int>(MapKind::Dummy)},
    {"DOMINO", static_cast<int>(MapKind::Domino)},     {"STATION", static_cast<int>(MapKind::Station)},
    {"SET PIECE", static_cast<int>(MapKind::SetPiece)}, {"BELT", static_cast<int>(MapKind::Belt)},
    {"MINIGAME", static_cast<int>(MapKind::Minigame)}, {"FINISH LINE", static_cast<int>(MapKind::FinishLine)},
    {"FINISH ROW", static_cast<int>(MapKind::Hexagon)}, {"END LINE", static_cast<int>(MapKind::EndLine)},
    {"CHAPTER", kChapterMark},                         {"BOT PATH", kPathMark},
    {"KNOCK-BACK", kHitMark},                          {"LOST", kLostMark},
};
constexpr int kLegendRows = (static_cast<int>(std::size(kLegend)) + 1) / 2;
constexpr int kHeader = kLegendTop + kLegendRows * kLegendRow + 12;
constexpr int kLegendWidth = 2 * kLegendColumn + 2 * kMargin;

Rgba Darker(Rgba c) {
    return Rgba{static_cast<std::uint8_t>(c.r * 45 / 100), static_cast<std::uint8_t>(c.g * 45 / 100),
                static_cast<std::uint8_t>(c.b * 45 / 100), 255};
}

Rgba WithAlpha(Rgba c, std::uint8_t a) { return Rgba{c.r, c.g, c.b, a}; }

// The order things are drawn in: what lies on the track (bands, lines, the minigame's
// stand) first, what lies on them (the belt, the station's pile) next, then the texts,
// then what stands up, so that no text hides where a standing thing is.
int Layer(MapKind k) {
    switch (k) {
        case MapKind::SpeedUp:
        case MapKind::SlowDown:
        case MapKind::FinishLine:
        case MapKind::EndLine:
        case MapKind::Minigame: return 0;
        case MapKind::Belt:
        case MapKind::SetPiece: return 1;
        default: return 2;
    }
}

std::vector<Point> Hexagon(Point c, float r) {
    std::vector<Point> corners;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 3.f + 3.14159265f / 6.f;
        corners.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return corners;
}

// The shape of a kind, in the box x0..x1, y0..y1 (pixels).
void Shape(Canvas& canvas, MapKind kind, float x0, float y0, float x1, float y1) {
    const Rgba fill = KindColour(kind), edge = Darker(fill);
    const Point c{(x0 + x1) / 2, (y0 + y1) / 2};
    const float rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
    switch (kind) {
        case MapKind::Enemy:
        case MapKind::Dummy: {
            const float r = std::max(rx, ry);
            canvas.FillCircle(c, r, edge);
            canvas.FillCircle(c, std::max(r - 2.f, 1.f), fill);
            return;
        }
        case MapKind::Upgrade: {
            const float r = std::max(rx, ry) * 1.2f;
            canvas.FillPolygon({{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}}, edge);
            const float i = std::max(r - 3.f, 1.f);
            canvas.FillPolygon({{c.x, c.y - i}, {c.x + i, c.y}, {c.x, c.y + i}, {c.x - i, c.y}}, fill);
            return;
        }
        case MapKind::Hexagon: {
            const float r = std::max(rx, ry);
            canvas.FillPolygon(Hexagon(c, r), edge);
            canvas.FillPolygon(Hexagon(c, std::max(r - 2.f, 1.f)), fill);
            return;
        }
        case MapKind::FinishLine: {
            // Chequered: two rows of squares along the line, the middle left plain.
            canvas.FillRect(x0, y0, x1, y1, fill);
            const float side = std::max(2.f, y1 - y0) / 2;
            for (int n = 0; x0 + static_cast<float>(n) * side < x1; ++n) {
                const float sx = x0 + static_cast<float>(n) * side;
                if (std::fabs(sx + side / 2 - c.x) < 2 * side) continue;
                canvas.FillRect(sx, n % 2 ? y0 : y0 + side, std::min(sx + side, x1), n % 2 ? y0 + side : y1, kInk);
            }
            canvas.StrokeRect(x0, y0, x1, y1, 1, kInk);
            return;
        }
        case MapKind::SpeedUp:
        case MapKind::SlowDown: {
            canvas.FillRect(x0, y0, x1, y1, fill);
            canvas.StrokeRect(x0, y0, x1, y1, 2, edge);
            // Chevrons near both ends point the way the band pushes: up for faster.
            const bool up = kind == MapKind::SpeedUp;
            const float w = std::min(rx * 0.6f, 10.f), h = w * 0.6f;
            for (const float cy : {y0 + (y1 - y0) * 0.2f, y1 - (y1 - y0) * 0.2f}) {
                if (y1 - y0 < 4 * h + 8) break;
                const float tip = up ? cy - h : cy + h, back = up ? cy + h : cy - h;
                canvas.Line({c.x - w, back}, {c.x, tip}, 2, edge);
                canvas.Line({c.x, tip}, {c.x + w, back}, 2, edge);
            }
            return;
        }
        default:
            canvas.FillRect(x0, y0, x1, y1, fill);
            canvas.StrokeRect(x0, y0, x1, y1, 2, edge);
            return;
    }
}

std::vector<std::string> Words(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::size_t from = 0;
        while (from <= line.size()) {
            const std::size_t space = line.find(' ', from);
            const std::size_t to = space == std::string::npos ? line.size() : space;
            if (to > from) out.push_back(line.substr(from, to - from));
            if (space == std::string::npos) break;
            from = space + 1;
        }
    }
    return out;
}

// Texts a line each, every line in the `large` size when it fits `room` pixels, else in
// the small one, else a word a line in the small one.
void Label(Canvas& canvas, const std::vector<std::string>& lines, float cx, float y, bool above, float room,
           float minX, float maxX, int large) {
    struct Line {
        std::string text;
        int scale;
    };
    std::vector<Line> laid;
    for (const std::string& line : lines) {
        if (large > 1 && Canvas::TextWidth(line, large) <= room) {
            laid.push_back({line, large});
        } else if (Canvas::TextWidth(line, 1) <= room) {
            laid.push_back({line, 1});
        } else {
            for (std::string& word : Words({line})) laid.push_back({std::move(word), 1});
        }
    }
    const auto height = [](int scale) { return static_cast<float>(Canvas::TextHeight(scale) + 2 * scale + 1); };
    float blockHeight = 0;
    for (const Line& l : laid) blockHeight += height(l.scale);
    float top = above ? y - blockHeight : y;
    for (const Line& l : laid) {
        const float w = static_cast<float>(Canvas::TextWidth(l.text, l.scale));
        const float x = std::clamp(cx - w / 2, minX, std::max(minX, maxX - w));
        canvas.OutlinedText(std::round(x), std::round(top + static_cast<float>(l.scale)), l.text, l.scale, kWhite, kInk);
        top += height(l.scale);
    }
}

void Cross(Canvas& canvas, Point c, float r, Rgba colour) {
    canvas.Line({c.x - r, c.y - r}, {c.x + r, c.y + r}, 7, kInk);
    canvas.Line({c.x - r, c.y + r}, {c.x + r, c.y - r}, 7, kInk);
    canvas.Line({c.x - r, c.y - r}, {c.x + r, c.y + r}, 4, colour);
    canvas.Line({c.x - r, c.y + r}, {c.x + r, c.y - r}, 4, colour);
}

void LegendSwatch(Canvas& canvas, int kind, const LevelLayout& layout, float x, float y) {
    const float s = 16;
    switch (kind) {
        case kChapterMark:
            canvas.FillRect(x, y, x + s, y + s, layout.ground);
            canvas.StrokeRect(x, y, x + s, y + s, 1, kInk);
            return;
        case kPathMark:
            canvas.Line({x, y + s / 2}, {x + s, y + s / 2}, 5, kInk);
            canvas.Line({x, y + s / 2}, {x + s, y + s / 2}, 3, kPathColour);
            return;
        case kHitMark:
            canvas.StrokeCircle({x + s / 2, y + s / 2}, s / 2, 5, kInk);
            canvas.StrokeCircle({x + s / 2, y + s / 2}, s / 2 - 1, 3, kHitColour);
            return;
        case kLostMark:
            Cross(canvas, {x + s / 2, y + s / 2}, s / 2 - 2, kLostColour);
            return;
        default:
            Shape(canvas, static_cast<MapKind>(kind), x, y + (kind == static_cast<int>(MapKind::FinishLine) ? 4 : 0),
                  x + s, y + s - (kind == static_cast<int>(MapKind::FinishLine) ? 4 : 0));
    }
}

// A thing's footprint in pixels; thin things (a gate's frame) at least 0.8 units deep.
struct Box {
    float x0, y0, x1, y1;  // y0 the top
};
Box BoxOf(const MapThing& t, const MapFrame& f) {
    const Point lo = f.ToPixel(t.xMin, t.zMin), hi = f.ToPixel(t.xMax, t.zMax);
    const float least = 0.8f * static_cast<float>(f.scale), mid = (lo.y + hi.y) / 2;
    const float half = std::max((lo.y - hi.y) / 2, least / 2);
    return Box{lo.x, mid - half, hi.x, mid + half};
}

std::string Title(const LevelLayout& layout) {
    std::string title = layout.level > 0 ? "LEVEL " + std::to_string(layout.level) : layout.scene;
    if (layout.chapter > 0) title += "  CHAPTER " + std::to_string(layout.chapter);
    return title;
}

}  // namespace

Rgba KindColour(MapKind kind) {
    switch (kind) {
        case MapKind::Gate: return {46, 204, 64, 255};
        case MapKind::BadGate: return {232, 58, 72, 255};
        case MapKind::Trap: return {255, 133, 27, 255};
        case MapKind::Mover: return {142, 68, 204, 255};
        case MapKind::SpeedUp: return {0, 206, 232, 255};
        case MapKind::SlowDown: return {44, 86, 206, 255};
        case MapKind::Enemy: return {214, 32, 140, 255};
        case MapKind::Wall: return {156, 64, 40, 255};
        case MapKind::Upgrade: return {255, 204, 0, 255};
        case MapKind::Dummy: return {214, 176, 126, 255};
        case MapKind::Domino: return {122, 82, 40, 255};
        case MapKind::Station: return {0, 150, 140, 255};
        case MapKind::SetPiece: return {134, 214, 204, 255};
        case MapKind::Belt: return {204, 192, 120, 255};
        case MapKind::Minigame: return {184, 124, 255, 255};
        case MapKind::FinishLine: return {255, 255, 255, 255};
        case MapKind::Hexagon: return {60, 122, 255, 255};
        case MapKind::EndLine: return {40, 40, 40, 255};
    }
    return {0, 0, 0, 255};
}

std::string_view KindName(MapKind kind) {
    for (const LegendEntry& e : kLegend)
        if (e.kind == static_cast<int>(kind)) return e.name;
    return "?";
}

MapFrame FrameFor(const LevelLayout& layout, int scale) {
    MapFrame f;
    f.scale = std::clamp(scale, kMinScale, kMaxScale);
    f.header = kHeader;
    f.left = layout.trackLeft - 1;  // the rails and a unit of ground each side
    f.trackX = kRuler;
    f.far = layout.trackEnd;
    const float across = (layout.trackRight + 1 - f.left) * static_cast<float>(f.scale);
    const float along = (layout.trackEnd - layout.trackStart) * static_cast<float>(f.scale);
    f.width = std::max(kRuler + static_cast<int>(std::ceil(across)) + kMargin, kLegendWidth);
    f.height = kHeader + static_cast<int>(std::ceil(along)) + kMargin;
    return f;
}

Canvas PaintMap(const LevelLayout& layout, const BotRun* bot, int scale) {
    const MapFrame f = FrameFor(layout, scale);
    const float s = static_cast<float>(f.scale);
    Canvas canvas(f.width, f.height, layout.ground);

    // The header: the level, the chapter's sky, the legend.
    canvas.FillRect(0, 0, static_cast<float>(f.width), static_cast<float>(kHeader - 6), layout.sky);
    canvas.FillRect(0, static_cast<float>(kHeader - 6), static_cast<float>(f.width), static_cast<float>(kHeader - 4), kInk);
    canvas.OutlinedText(kMargin, 12, Title(layout), 2, kWhite, kInk);
    const std::string length = Utils::LimitedFloatWithDot(layout.trackEnd - layout.trackStart, 1, true);
    canvas.Text(kMargin, 38, "SCENE " + layout.scene + ", TRACK " + length + " LONG, Z UP, MARKS EVERY 10", 1, kInk);
    for (std::size_t i = 0; i < std::size(kLegend); ++i) {
        const float x = static_cast<float>(kMargin + static_cast<int>(i % 2) * kLegendColumn);
        const float y = static_cast<float>(kLegendTop + static_cast<int>(i / 2) * kLegendRow);
        LegendSwatch(canvas, kLegend[i].kind, layout, x, y);
        canvas.Text(x + 24, y + 1, kLegend[i].name, 2, kInk);
    }

    // The track, its rails, the ruler and a faint line every mark across the track.
    const Point near0 = f.ToPixel(layout.trackLeft, layout.trackStart);
    const Point far1 = f.ToPixel(layout.trackRight, layout.trackEnd);
    canvas.FillRect(near0.x - 0.5f * s, far1.y, near0.x, near0.y, kRail);
    canvas.FillRect(far1.x, far1.y, far1.x + 0.5f * s, near0.y, kRail);
    canvas.FillRect(near0.x, far1.y, far1.x, near0.y, kTrack);
    const int firstMark = static_cast<int>(std::ceil(layout.trackStart / kRulerStep)) * kRulerStep;
    for (int z = firstMark; static_cast<float>(z) <= layout.trackEnd; z += kRulerStep) {
        const float y = f.ToPixel(0, static_cast<float>(z)).y;
        const bool major = z % 50 == 0;
        canvas.FillRect(kRuler - (major ? 16.f : 9.f), y - 1, kRuler - 2.f, y + 1, kInk);
        canvas.FillRect(near0.x, y - 0.5f, far1.x, y + 0.5f, kGrid);
        const std::string text = std::to_string(z);
        canvas.Text(static_cast<float>(kRuler - 20 - Canvas::TextWidth(text, major ? 2 : 1)),
                    y - static_cast<float>(Canvas::TextHeight(major ? 2 : 1)) / 2, text, major ? 2 : 1, kInk);
    }

    // What swings or walks: the range it sweeps, faint, with its turning points marked.
    for (const MapThing& t : layout.things) {
        if (!t.swings) continue;
        const float half = (t.xMax - t.xMin) / 2;
        const Point a = f.ToPixel(t.swingMin - half, t.zMax), b = f.ToPixel(t.swingMax + half, t.zMin);
        const Rgba c = KindColour(t.kind);
        canvas.FillRect(a.x, a.y, b.x, b.y, WithAlpha(c, 70));
        const float y = (a.y + b.y) / 2;
        for (const float x : {f.ToPixel(t.swingMin, 0).x, f.ToPixel(t.swingMax, 0).x})
            canvas.FillRect(x - 1, a.y, x + 1, b.y, Darker(c));
        canvas.Line({a.x, y}, {b.x, y}, 2, WithAlpha(Darker(c), 160));
    }

    const auto shapes = [&](int layer) {
        for (const MapThing& t : layout.things) {
            if (Layer(t.kind) != layer) continue;
            const Box b = BoxOf(t, f);
            Shape(canvas, t.kind, b.x0, b.y0, b.x1, b.y1);
            // A barred gate: its planks, then its bricks, as bars along its near side.
            float y = b.y1 + 1;
            for (const int hits : {t.planks, t.bricks}) {
                if (hits > 0) canvas.FillRect(b.x0 + 2, y, b.x1 - 2, y + 4, hits == t.planks ? kPlank : kBrick);
                y += hits > 0 ? 5 : 0;
            }
        }
    };
    shapes(0);
    shapes(1);
    // Texts sit above their thing (a finish hexagon's under it).
    const float trackLeftPx = near0.x, trackRightPx = far1.x;
    // The large size next to things drawn large enough for it, else the small one.
    const int large = f.scale >= 16 ? 2 : 1;
    std::map<int, std::string> rowTexts;  // by the row's z in quarter units
    std::map<int, float> rowHeights;
    for (const MapThing& t : layout.things) {
        const Box b = BoxOf(t, f);
        const float cx = (b.x0 + b.x1) / 2, width = b.x1 - b.x0, mid = (b.y0 + b.y1) / 2;
        const float round = std::max(width, b.y1 - b.y0) / 2;  // the radius of a round shape
        if (t.kind == MapKind::Hexagon) {
            // Hexagons stand 2 units apart: their texts keep a gap between them, or, when
            // they would not, the row's texts stand right of the track at its height.
            const float room = 2 * s - 12;
            const bool fits = std::all_of(t.label.begin(), t.label.end(),
                                          [&](const std::string& l) { return Canvas::TextWidth(l, 1) <= room; });
            if (fits) {
                Label(canvas, t.label, cx, mid + round + 1, false, room, trackLeftPx, trackRightPx, large);
            } else if (!t.label.empty()) {
                std::string& row = rowTexts[static_cast<int>(std::lround(t.z * 4))];
                if (row.find(t.label.front()) == std::string::npos) row += (row.empty() ? "" : " ") + t.label.front();
                rowHeights[static_cast<int>(std::lround(t.z * 4))] = mid;
            }
        } else {
            const bool narrow = t.kind == MapKind::Gate || t.kind == MapKind::BadGate || t.kind == MapKind::Station;
            const float room = narrow ? std::max(width, 3 * s) : std::max(width, 6 * s);
            float top = b.y0;
            if (t.kind == MapKind::Enemy || t.kind == MapKind::Dummy) top = mid - round;
            if (t.kind == MapKind::Upgrade) top = mid - round * 1.2f;
            Label(canvas, t.label, cx, top - 3, true, room, trackLeftPx, trackRightPx, large);
        }
    }

    const float beyond = far1.x + 0.5f * s + 4;  // right of the rail
    for (const auto& [row, text] : rowTexts)
        canvas.OutlinedText(beyond, rowHeights[row] - static_cast<float>(Canvas::TextHeight(1)) / 2, text, 1, kWhite, kInk);
    shapes(2);

    if (!bot) return canvas;
    // The bot's path, then its knock-backs and its loss over it.
    for (const int width : {6, 3})
        for (std::size_t i = 1; i < bot->path.size(); ++i) {
            const TrackPoint& a = bot->path[i - 1];
            const TrackPoint& b = bot->path[i];
            canvas.Line(f.ToPixel(a.x, a.z), f.ToPixel(b.x, b.z), static_cast<float>(width), width == 6 ? kInk : kPathColour);
        }
    for (const TrackPoint& h : bot->hits) {
        const Point p = f.ToPixel(h.x, h.z);
        canvas.StrokeCircle(p, 0.8f * s + 1, 6, kInk);
        canvas.StrokeCircle(p, 0.8f * s, 4, kHitColour);
    }
    if (bot->lost) {
        const Point p = f.ToPixel(bot->lost->x, bot->lost->z);
        Cross(canvas, p, 0.7f * s, kLostColour);
        std::string why = "LOST";
        if (!bot->lostAt.empty()) why += " AT " + bot->lostAt;
        // Under the cross, on the way it came, so the text of what it lost at stays in view.
        Label(canvas, {why}, p.x, p.y + 0.9f * s, false, 12 * s, trackLeftPx, trackRightPx, large);
    }
    return canvas;
}

}  // namespace app::map
