/*
 * Turns the argument list of chamber-run into a filled Options or one error text, and holds the
 * help text, the version and two helpers for the screen's shape and the names of dump files.
 * Parsing goes in two steps: a loop takes the arguments left to right and stops at the first bad
 * one, then the checks on combinations run over the finished Options, so the order of the options
 * does not matter to them. The small parsers in the unnamed namespace only answer yes or no, and
 * ParseCommandLine words the message. Nothing is kept between calls. A caller has to look at the
 * error before using the options, which may be half filled when it is set.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "app/autoplay/BotSkill.h"

namespace app {
namespace {

// True only when the whole text is one number that fits T. std::from_chars skips no spaces and
// takes no leading '+', and a '-' only for signed types, so ' 5', '+5' and an empty text fail.
// After a failure out may still have changed: '12x' stores 12 and returns false, so callers must
// go by the result.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both halves are needed: ec catches no digits and overflow ('3000000000' for an int), while
    // the end check catches what is left over, as in '12x', where from_chars itself reports
    // success.
    return ec == std::errc() && end == text.data() + text.size();
}

// "X,Y,W,H": four whole pixel counts, the rectangle non-empty. Whether it lies inside
// the screen is known once the run's screen is (the input script may name it).
bool ParseSafeArea(std::string_view text, std::array<int, 4>& out) {
    // Each round cuts one number off the front. For '0,40,1080,1800' the first three rounds find a
    // comma and the fourth takes the rest.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t comma = text.find(',');
        const bool last = i + 1 == out.size();
        // Every number but the last must have a comma after it, and the last must have none.
        // '1,2,3' fails in the third round for want of a comma, '1,2,3,4,5' in the fourth because
        // one is left.
        if (last != (comma == std::string_view::npos)) return false;
        // With no comma left, comma is npos and substr(0, npos) gives the whole rest, so the last
        // number needs no case of its own.
        if (!ParseNumber(text.substr(0, comma), out[i])) return false;
        text = last ? std::string_view() : text.substr(comma + 1);
    }
    const auto [x, y, w, h] = out;
    return x >= 0 && y >= 0 && w > 0 && h > 0;
}

// "N,M,...": frame numbers from 1, each above the one before.
bool ParseFrameList(std::string_view text, std::vector<int>& out) {
    // On success the list holds at least one number. On failure it keeps those read before the bad
    // one, so it is of use only when the result is true.
    out.clear();
    while (true) {
        const std::size_t comma = text.find(',');
        int frame = 0;
        // The order of the tests matters: frame is compared only once it has been parsed, and
        // out.back() is read only when the list has an entry. '60,60' and '600,60' both fail on
        // the last test, so the accepted list has no duplicates and its last entry is the largest.
        if (!ParseNumber(text.substr(0, comma), frame) || frame < 1 || (!out.empty() && frame <= out.back()))
            return false;
        out.push_back(frame);
        if (comma == std::string_view::npos) return true;
        // After a trailing comma, as in '60,', the text is now empty, and the next round refuses
        // it because an empty text is no number.
        text = text.substr(comma + 1);
    }
}

}  // namespace

// Puts '-' and the frame number before the extension of the last path part, or at the end when
// there is none. Only '/' counts as a separator between folders.
std::string FrameDumpFile(const std::string& file, int frame) {
    const std::size_t slash = file.find_last_of('/');
    const std::size_t dot = file.find_last_of('.');
    // A dot starts an extension only inside the file's own name and not as its first character. In
    // 'out.d/shot' the dot (3) lies before the slash (5), so the result is 'out.d/shot-600'; in
    // 'dir/.json' the dot (4) is not above slash + 1 (4), so it becomes 'dir/.json-600'.
    const bool hasExtension = dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
    const std::size_t at = hasExtension ? dot : file.size();
    // Without an extension at equals file.size(); substr allows that position and gives an empty
    // tail. For 'shot.json' at is 4, which joins 'shot', '-600' and '.json'.
    return file.substr(0, at) + "-" + std::to_string(frame) + file.substr(at);
}

// Multiplying crosswise avoids division, so both limits are met exactly: 1536x2048 gives 6144 <=
// 6144, and 1080x2520 gives 22680 >= 22680. 1920x1080 fails, as 7680 is above 3240. The function
// sets no upper limit itself, so a caller must pass sides whose products fit an int.
bool IsPortraitScreen(int width, int height) {
    // 9:21 <= width:height <= 3:4, in whole numbers (both sides are at most 8192).
    return width > 0 && height > 0 && 21 * width >= 9 * height && 4 * width <= 3 * height;
}

// The text is a single literal joined from adjacent pieces, so each line needs its own '\n', and
// the pointer stays valid for the whole run and is not to be freed. Nothing here is derived from
// the parser: a new option or another default must be changed in both places, as with the 600
// frames that Options::frames also holds.
const char* Usage() {
    return "Usage: chamber-run [options]\n"
           "       chamber-run validate [--content DIR] [FILES...]\n"
           "       chamber-run balance [--seeds K] [--levels N] [--skill NAME] [--csv FILE]\n"
           "       chamber-run map LEVEL --png FILE [--autoplay] [--seed N] [--scale N]\n"
           "\n"
           "A 3D runner-shooter: steer by dragging, your gun fires as its loader turns.\n"
           "\n"
           "Commands:\n"
           "  validate            check the content files without playing (see validate --help)\n"
           "  balance             the person-like bot plays the shipped levels over K seeds, with\n"
           "                      and without purchases, and prints per level its win rate, median\n"
           "                      time, money against the next upgrade's price, shots and where\n"
           "                      runs are lost, then each chapter's win rate (see balance --help)\n"
           "  map                 draw a level seen from above as a PNG: the track, every object\n"
           "                      with its value or health, the chapter's colours and, with\n"
           "                      --autoplay, the bot's path and where it was hit (see map --help)\n"
           "\n"
           "Options:\n"
           "  --headless          run without a window (fixed 1/60 s frames)\n"
           "  --screenshot FILE   render offscreen (fixed 1/60 s frames, no display needed) and\n"
           "                      write the last frame to FILE as a PNG\n"
           "  --screen-json FILE  with --screenshot: write what the last frame shows to FILE as\n"
           "                      one JSON object: the screen, the safe area, the box of the top\n"
           "                      strip's interface (hud), the track's edges at the character,\n"
           "                      where the character's body is drawn and every text drawn with\n"
           "                      its box and opacity, in pixels from the image's top-left, and\n"
           "                      the balance the save holds\n"
           "  --screen-json-frames N,M,...\n"
           "                      with --screen-json: also write what each of these frames (from\n"
           "                      1, rising, up to --frames) shows, to FILE with -N before its\n"
           "                      extension (shot.json: shot-600.json); one run, many moments\n"
           "  --size WxH          with --headless or --screenshot: the screen, a portrait one from\n"
           "                      3:4 to 9:21 (default: the input script's, else 1080x1920); the\n"
           "                      screenshot is the screen, or half of it without --size;\n"
           "                      else the window's size (default 540x960)\n"
           "  --frames N          with --headless or --screenshot: frames to run (default 600)\n"
           "  --trace events      with --headless: print one line per game-wide event\n"
           "  --input FILE        with --headless or --screenshot: play the touches of an input\n"
           "                      script, one event per line: <frame> down|move <finger> <x> <y>,\n"
           "                      <frame> up <finger>, <frame> key <name> down|up\n"
           "                      (frames from 1, pixels on the screen from its bottom-left:\n"
           "                      the screen the script names, else the run's; a finger moves and\n"
           "                      goes up only while it is down)\n"
           "                      A script may start with the run's set-up: 'seed N' (used unless\n"
           "                      --seed is given), 'screen W H' (the screen its pixels are in),\n"
           "                      'safe-area X Y W H'; '<frame> screen W H' is a resize\n"
           "  --record FILE       write the run's input (fingers, keys, resizes) with its seed and\n"
           "                      screen to FILE as an input script; its first line (a window's:\n"
           "                      its last) gives the command that replays it\n"
           "  --sound-out FILE    with --headless or --screenshot: write the sound the run made\n"
           "                      (what the mixer produced, 48 kHz stereo 32-bit float) to FILE\n"
           "                      as a WAV file; the same seed and input give the same file\n"
           "  --watch             with the window: saving a file in the content folder reloads\n"
           "                      the level now played; a file with an error keeps it running\n"
           "                      and shows the error\n"
           "  --safe-area X,Y,W,H with --headless or --screenshot: the screen's safe area in pixels\n"
           "                      from its bottom-left (default: the input script's, else the\n"
           "                      whole screen)\n"
           "  --save-dir DIR      keep the save file in DIR (default: $CHAMBER_RUN_SAVE_DIR,\n"
           "                      else $XDG_DATA_HOME/chamber-run, else ~/.local/share/chamber-run)\n"
           "  --content DIR       read levels and assets from DIR\n"
           "  --seed N            seed of the random numbers (runs repeat for a seed; default: the\n"
           "                      input script's seed, else a fixed one)\n"
           "  --autoplay          with --headless: the bot plays (it taps, drags and buys as a\n"
           "                      person would)\n"
           "  --buy               with --autoplay: spend the money in the shop between levels\n"
           "  --skill NAME        with --autoplay: 'perfect' (the default) acts at once and steers\n"
           "                      exactly; 'person' acts 0.25 s late, overshoots and settles, and\n"
           "                      takes the worse of two close gates one time in five\n"
           "  --levels N          with --headless: play N levels in a row and print one line per\n"
           "                      level as it ends, then a summary; --frames N then caps each level\n"
           "                      (default 10800, 3 minutes), a level over the cap counts as lost\n"
           "  --json              with --autoplay or --levels: the progress as one JSON object a line\n"
           "  --level N           start on the N-th level of the build's order (from 1, over all\n"
           "                      chapters), from a fresh save unless --save-dir is given\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       print the version and exit\n"
           "\n"
           "Without options the game opens its window and plays from the save: drag with the\n"
           "mouse (or a finger) to steer, click the buttons, Escape for the settings; during\n"
           "a run Escape or P pauses and resumes; Ctrl+Q or the close button to quit.\n"
           "\n"

           "Exit status:\n"
           "  0  the run played (with --headless: every frame ran; with --levels: every level\n"
           "     played was won)\n"
           "  1  the main scene or the level cannot start, there is no display (or no\n"
           "     OpenGL ES 3.0) for the window, the screenshot cannot be made, or the\n"
           "     recording could not be written whole; with --levels: a level was lost\n"
           "  2  a content file is broken, the command line is wrong, the input script\n"
           "     cannot be read or names another screen or safe area than --size and\n"
           "     --safe-area, or the recording cannot be opened\n";
}

const char* Version() { return CHAMBER_VERSION; }

// args must not contain the program's name: a word without a leading '-' that is not an option's
// value is refused, and so are command words such as 'map'. An error found in the loop returns at
// once, even after --help, so help and error can both be set in one result.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Tells '--frames 600' from the default 600, which the number alone cannot: in a window the
    // first is refused and the second is the normal case.
    bool framesGiven = false;
    // An option's value given twice is refused (which one was meant?); a switch given
    // twice means what it means once.
    std::set<std::string, std::less<>> given;
    // takeValue moves i on as well when it uses up the next argument, so a round handles one
    // option together with its value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A view into args, which does not change during the call. It goes on naming the option
        // after takeValue has moved i to the value.
        std::string_view arg = args[i];
        std::string_view value;
        bool inlineValue = false;
        // Only long options are split, at the first '=': '--save-dir=a=b' gives the value 'a=b'.
        // '-h=1' stays whole and ends as an unknown option.
        if (arg.starts_with("--")) {
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                // A flag of its own is needed because the value may be empty: '--seed=' has an
                // empty value and must not take the next argument instead.
                inlineValue = true;
            }
        }
        auto takeValue = [&](std::string_view& out) {
            // The name is stored without its '=value' part, so '--seed=1 --seed 2' is caught as a
            // repeat. Switches do not come through here and may be repeated.
            if (!given.emplace(arg).second) {
                result.error = std::string(arg) + " is given twice";
                return false;
            }
            if (inlineValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) {
                result.error = std::string(arg) + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, so in '--frames -5' the -5 gets
            // to the range check of --frames and is quoted in its message.
            out = args[++i];
            return true;
        };
        // A value that names a file or folder: an empty one is a mistake, not "none".
        auto takeNonEmpty = [&](std::string& out, const char* what) {
            std::string_view v;
            if (!takeValue(v)) return false;
            if (v.empty()) {
                result.error = std::string(arg) + " needs " + what;
                return false;
            }
            out = v;
            return true;
        };
        // Every switch calls this first, so '--watch=no' is an error and does not turn watching
        // on.
        auto noValue = [&] {
            if (!inlineValue) return true;
            result.error = std::string(arg) + " takes no value";
            return false;
        };

        if (arg == "-h" || arg == "--help") {
            if (!noValue()) return result;
            o.help = true;
        } else if (arg == "-V" || arg == "--version") {
            if (!noValue()) return result;
            o.version = true;
        } else if (arg == "--headless") {
            if (!noValue()) return result;
            o.headless = true;
        } else if (arg == "--frames") {
            std::string_view v;
            if (!takeValue(v)) return result;
            framesGiven = true;
            // 0 is allowed. A number too large for an int fails in ParseNumber and gets the same
            // message as text that is no number.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                result.error = "--frames needs a whole number of frames, 0 or more (got '" + std::string(v) + "')";
                return result;
            }
        } else if (arg == "--trace") {
            std::string_view v;
            if (!takeValue(v)) return result;
            if (v != "events") {
                result.error = "--trace knows only 'events' (got '" + std::string(v) + "')";
                return result;
            }
            o.traceEvents = true;
        } else if (arg == "--save-dir") {
            if (!takeNonEmpty(o.saveDir, "a folder")) return result;
        } else if (arg == "--content") {
            if (!takeNonEmpty(o.contentDir, "a folder")) return result;
        } else if (arg == "--input") {
            if (!takeNonEmpty(o.inputFile, "a file")) return result;
        } else if (arg == "--record") {
            if (!takeNonEmpty(o.recordFile, "a file")) return result;
        } else if (arg == "--sound-out") {
            if (!takeNonEmpty(o.soundOutFile, "a file")) return result;
        } else if (arg == "--watch") {
            if (!noValue()) return result;
            o.watch = true;
        } else if (arg == "--screenshot") {
            if (!takeNonEmpty(o.screenshotFile, "a file")) return result;
        } else if (arg == "--size") {
            std::string_view v;
            if (!takeValue(v)) return result;
            // Splitting at the first 'x' is enough: '1080x' leaves an empty height and
            // '100x200x300' leaves '200x300', and ParseNumber refuses both.
            const std::size_t x = v.find('x');
            // Sizes beyond this are no window and no image anyone wants; GL may refuse them.
            constexpr int kMaxSide = 8192;
            // The lower limit of 16 also means that an accepted size is never 0, so later a width
            // above 0 shows that --size was given.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width < 16 || o.height < 16 || o.width > kMaxSide ||
                o.height > kMaxSide) {
                result.error = "--size needs WIDTHxHEIGHT in pixels, 16 to 8192 each (got '" + std::string(v) + "')";
                return result;
            }
        } else if (arg == "--safe-area") {
            std::string_view v;
            if (!takeValue(v)) return result;
            // emplace makes the array inside the optional and the parser fills it in place. After
            // a failure the optional still holds a partly filled array, which is why the error has
            // to end the parsing here.
            if (!ParseSafeArea(v, o.safeArea.emplace())) {
                result.error = "--safe-area needs X,Y,W,H in whole pixels, the width and height above 0 (got '" +
                               std::string(v) + "')";
                return result;
            }
        } else if (arg == "--screen-json") {
            if (!takeNonEmpty(o.screenJsonFile, "a file")) return result;
        } else if (arg == "--screen-json-frames") {
            std::string_view v;
            if (!takeValue(v)) return result;
            if (!ParseFrameList(v, o.screenJsonFrames)) {
                result.error = "--screen-json-frames needs frame numbers from 1, rising, with commas between (got '" +
                               std::string(v) + "')";
                return result;
            }
        } else if (arg == "--seed") {
            std::string_view v;
            // Parsed into a plain number first, so the optional is set only by a good value and
            // '--seed 0' remains different from no seed at all. As the type is unsigned, '-1' is
            // refused and does not wrap round.
            unsigned long long seed = 0;
            if (!takeValue(v)) return result;
            if (!ParseNumber(v, seed)) {
                result.error = "--seed needs a whole number (got '" + std::string(v) + "')";
                return result;
            }
            o.seed = seed;
        } else if (arg == "--autoplay" || arg == "--buy" || arg == "--json") {
            // The three switches share this branch. The conditional below yields the field itself,
            // not a copy, so the assignment sets just the one that was named.
            if (!noValue()) return result;
            (arg == "--autoplay" ? o.autoplay : arg == "--buy" ? o.buy : o.json) = true;
        } else if (arg == "--skill") {
            std::string_view v;
            if (!takeValue(v)) return result;
            BotSkill skill;
            // Called only to check the name. The parsed skill is dropped and the options keep the
            // text, where empty means that --skill was not given.
            if (!BotSkill::FromName(v, skill)) {
                result.error = "--skill needs 'perfect' or 'person' (got '" + std::string(v) + "')";
                return result;
            }
            o.skill = v;
        } else if (arg == "--levels") {
            std::string_view v;
            if (!takeValue(v)) return result;
            // 0 is refused because in the options it stands for --levels not being given, and the
            // checks below rely on that.
            if (!ParseNumber(v, o.levels) || o.levels < 1) {
                result.error = "--levels needs a whole number of levels, 1 or more (got '" + std::string(v) + "')";
                return result;
            }
        } else if (arg == "--level") {
            std::string_view v;
            if (!takeValue(v)) return result;
            if (!ParseNumber(v, o.level) || o.level < 1) {
                result.error = "--level needs a level number, 1 or more (got '" + std::string(v) + "')";
                return result;
            }
        } else if (!args[i].starts_with("-") || args[i] == "-") {
            // A lone '-' and an empty argument end here too. The message quotes args[i], not arg,
            // so that a part cut off at '=' is shown as well; i still points at this argument,
            // since no branch has taken a value.
            result.error = "unexpected argument '" + std::string(args[i]) + "' (chamber-run takes only options)";
            return result;
        } else {
            result.error = "unknown option '" + std::string(args[i]) + "'";
            return result;
        }
    }
    // Asking for help or the version skips the checks on combinations, so '--help --watch
    // --headless' is no error.
    if (o.help || o.version) return result;
    const bool screenshot = !o.screenshotFile.empty();
    // One chain, so at most one error is reported, and a later branch may count on the earlier
    // ones having passed.
    if (o.headless && screenshot) {
        result.error = "--headless and --screenshot do not go together (a screenshot draws, headless does not)";
    } else if (o.traceEvents && !o.headless) {
        result.error = "--trace needs --headless";
    } else if ((framesGiven || !o.inputFile.empty()) && !o.headless && !screenshot) {
        // Fixed frames and scripted input belong to the reproducible runs, not to a person's window.
        result.error = "--frames and --input need --headless or --screenshot";
    } else if (o.width > 0 && (o.headless || screenshot) && !IsPortraitScreen(o.width, o.height)) {
        // Reached only in a run without a window. A window may have any shape, such as 1920x1080,
        // within the limits that --size checks.
        result.error = "--size " + std::to_string(o.width) + "x" + std::to_string(o.height) +
                       " is not a portrait screen from 3:4 to 9:21 (width to height)";
    } else if (!o.screenJsonFile.empty() && !screenshot) {
        result.error = "--screen-json needs --screenshot (it tells what the image shows)";
    } else if (!o.screenJsonFrames.empty() && o.screenJsonFile.empty()) {
        // Coming after the test of --screen-json, this leaves a frame list that passes with both
        // the JSON file and the screenshot it needs.
        result.error = "--screen-json-frames needs --screen-json (it names the files)";
    } else if (!o.screenJsonFrames.empty() && o.screenJsonFrames.back() > o.frames) {
        // The list rises, so testing its last number covers them all. Without --frames the limit
        // is the default, so '60,900' is refused because 900 is above 600.
        result.error = "--screen-json-frames: frame " + std::to_string(o.screenJsonFrames.back()) +
                       " is past the run's last frame (" + std::to_string(o.frames) + ")";
    } else if (!o.soundOutFile.empty() && !o.headless && !screenshot) {
        // A window plays to the speakers, in real time; only the fixed-frame runs repeat.
        result.error = "--sound-out needs --headless or --screenshot";
    } else if (o.watch && (o.headless || screenshot)) {
        result.error = "--watch needs the window (it reloads what the window plays)";
    } else if (o.watch && !o.recordFile.empty()) {
        // A reload starts the game, and its frames, again: the recording would not replay.
        result.error = "--watch and --record do not go together";
    }
    // Copied only here, so the field stays false in every result that was returned earlier, those
    // for --help and --version included.
    o.framesGiven = framesGiven;
    // Runs only when the first chain found nothing, so its message is not overwritten. The first
    // test makes --autoplay and --levels imply --headless, and the branches for --skill, --buy and
    // --json need not ask for it again.
    if (result.error.empty()) {
        if ((o.autoplay || o.levels > 0) && !o.headless) {
            result.error = "--autoplay and --levels need --headless";
        } else if (!o.skill.empty() && !o.autoplay) {
            result.error = "--skill needs --autoplay (it is the bot's)";
        } else if (o.buy && !o.autoplay) {
            result.error = "--buy needs --autoplay (the bot does the buying)";
        } else if (o.json && !o.autoplay && o.levels == 0) {
            result.error = "--json needs --autoplay or --levels";
        } else if (o.autoplay && !o.inputFile.empty()) {
            result.error = "--autoplay and --input do not go together (both would move the fingers)";
        }
    }
    // Tests whether the option was given, not what its numbers are: even '0,0,1,1' is refused for
    // a window.
    if (result.error.empty() && o.safeArea && !o.headless && !screenshot) {
        // A window takes the safe area from the display it is on.
        result.error = "--safe-area needs --headless or --screenshot";
    }
    return result;
}

}  // namespace app
