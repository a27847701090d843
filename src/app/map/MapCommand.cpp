/*
 * Carries out the map command, from its arguments to a written PNG and a short summary. RunMap has
 * Parse fill a MapOptions, lets PlayForMap load the level and perhaps play it, paints the result
 * and writes the file. Parse reports through its return value: an empty string means success,
 * other text is the message for the user. The summary is printed only once the picture is written,
 * and failures go to the error stream with a nonzero status.
 */
#include "app/map/MapCommand.h"

#include <charconv>
#include <functional>
#include <set>
#include <string_view>

#include "app/CommandLine.h"
#include "app/image/PngFile.h"
#include "app/map/MapPainter.h"
#include "app/map/MapPlay.h"
#include "game/services/Utils.h"

namespace app {
namespace {

// levelGiven is kept apart from the level's text, so an empty argument still counts as the one
// level allowed.
struct MapOptions {
    bool help = false;
    map::MapRequest request;
    bool levelGiven = false;
    std::string png;
    int scale = map::kDefaultScale;
};

// True only when the whole text is a number that fits T: "12x", an empty text and a value too
// large all fail, and so does "-1" for an unsigned type.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Parse(const std::vector<std::string>& args, MapOptions& o) {
    std::set<std::string, std::less<>> given;  // an option is given once
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i], value;
        bool inlineValue = false;
        // Only words starting with "--" are split, and only at the first "=": "--png=a=b.png"
        // gives the value "a=b.png", while a level name containing "=" stays whole.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // Gets the option's value, from after the "=" or else from the next word, which it uses up
        // by moving i. Call it once per option. The next word is taken even if it starts with a
        // dash, so "--seed -5" is refused as a number, not as an unknown option.
        auto take = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        // Options listed here are checked for repeats before their values are read. A new option
        // needs an entry here as well as a branch below, or a repeat would go unnoticed.
        const bool known = arg == "--png" || arg == "--seed" || arg == "--scale" || arg == "--content" ||
                           arg == "--autoplay";
        if (arg == "-h" || arg == "--help") {
            // Parsing goes on after help, so a mistake later in the line is still reported in its
            // place.
            o.help = true;
        } else if (known && !given.emplace(arg).second) {
            return std::string(arg) + " is given twice";
        } else if (arg == "--autoplay") {
            if (inlineValue) return "--autoplay takes no value";
            o.request.autoplay = true;
        } else if (arg == "--png" || arg == "--content") {
            // take() has to run before value is tested, as it is what fills it; "--png=" is
            // refused here as empty.
            if (!take() || value.empty()) return std::string(arg) + (arg == "--png" ? " needs a file" : " needs a folder");
            (arg == "--png" ? o.png : o.request.contentDir) = value;
        } else if (arg == "--seed") {
            unsigned long long seed = 0;
            if (!take()) return "--seed needs a value";
            if (!ParseWhole(value, seed)) return "--seed needs a whole number, 0 or more (got '" + std::string(value) + "')";
            o.request.seed = seed;
        } else if (arg == "--scale") {
            if (!take()) return "--scale needs a value";
            // A number out of range has already been stored in o.scale, but the error returned
            // ends the command before it is used.
            if (!ParseWhole(value, o.scale) || o.scale < map::kMinScale || o.scale > map::kMaxScale)
                return "--scale needs a whole number from " + std::to_string(map::kMinScale) + " to " +
                       std::to_string(map::kMaxScale) + " (got '" + std::string(value) + "')";
        } else if (arg.starts_with("-") && arg.size() > 1) {
            // args[i] is the word as typed, with any "=value" still on it. A lone "-" does not get
            // here and is taken as a level.
            return "map: unknown option '" + std::string(args[i]) + "'";
        } else if (o.levelGiven) {
            return "map: one level at a time (got '" + o.request.level + "' and '" + std::string(args[i]) + "')";
        } else {
            o.request.level = args[i];
            o.levelGiven = true;
        }
    }
    // Help lifts the need for a level and a file, so this must come before those two checks.
    if (o.help) return {};
    if (!o.levelGiven) return "map needs a level: its scene's name (Level3) or its number";
    if (o.png.empty()) return "map needs --png FILE, the picture to write";
    return {};
}

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

const char* MapUsage() {
    return "Usage: chamber-run map LEVEL --png FILE [--autoplay] [--seed N] [--scale N] [--content DIR]\n"
           "\n"
           "Draws a level seen from above as a PNG picture, loaded as the game lays it out: the\n"
           "track (the start at the bottom, z marks every 10 units), every object in its kind's\n"
           "colour and shape with its value or health (gates with their kind, value, planks and\n"
           "bricks; the range movers swing and enemies walk; the finish rows' healths), the\n"
           "chapter's colours and a legend. LEVEL is a level scene's name (Level3) or its number\n"
           "in the build's order, counted from 1 over all the chapters.\n"
           "\n"
           "  --png FILE    the picture to write\n"
           "  --autoplay    the bot plays the level once from a fresh save; its path, the places\n"
           "                a trap knocked it back and where it lost are drawn over the level\n"
           "  --seed N      the run's seed (default: the engine's, the same every run)\n"
           "  --scale N     pixels a world unit, 8 to 64 (default 20)\n"
           "  --content DIR the content folder (default: the build's)\n";
}

int RunMap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    MapOptions o;
    if (std::string error = Parse(args, o); !error.empty()) {
        err << "chamber-run: " << error << "\nTry 'chamber-run map --help'.\n";
        return kExitUsage;
    }
    if (o.help) {
        out << MapUsage();
        return 0;
    }
    const map::MapPlayResult played = map::PlayForMap(o.request);
    // The status of PlayForMap becomes the exit code; the hint about help is added only when the
    // request itself was at fault.
    if (played.status != 0) {
        err << "chamber-run: " << played.error << "\n";
        if (played.status == kExitUsage) err << "Try 'chamber-run map --help'.\n";
        return played.status;
    }
    // Points into played, which must outlive it; null when there was no bot run, and then no bot
    // line is printed.
    const map::BotRun* bot = played.bot ? &*played.bot : nullptr;
    const map::Canvas picture = map::PaintMap(played.layout, bot, o.scale);
    if (!WritePng(o.png, picture.width(), picture.height(), picture.pixels())) {
        err << "chamber-run: cannot write " << o.png << "\n";
        return 1;
    }
    const map::LevelLayout& l = played.layout;
    out << "Level " << l.level << " (" << l.scene << ", chapter " << l.chapter << "): "
        << Utils::LimitedFloatWithDot(l.trackEnd - l.trackStart, 1, true) << " units of track, "
        << Count(l.things.size(), "object", "objects") << ", " << picture.width() << " x " << picture.height()
        << " pixels in " << o.png << "\n";
    if (bot) {
        // "lost" here means no more than not won; the place and cause follow only when a losing
        // position was recorded.
        out << "bot: " << (bot->won ? "won" : "lost");
        if (bot->lost)
            out << " at " << Utils::LimitedFloatWithDot(bot->lost->z, 0, true) << " (" << bot->lostAt << ")";
        out << ", " << Count(bot->hits.size(), "knock-back", "knock-backs") << "\n";
    }
    return 0;
}

}  // namespace app
