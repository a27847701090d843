/*
 * Turns the text of an input script into a set-up and a list of events, checking each line against
 * the state the earlier lines left: the last frame, the fingers held and the current screen. Parse
 * cuts the text into lines and words, and the first word decides whether a line is set-up or an
 * event. The helpers report by returning a message, where an empty string means success, and the
 * first message ends the parse with the script emptied. LoadFile reads a whole file, passes it to
 * Parse and puts the path before any message.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/math/NumberText.h"

namespace engine {
namespace {

// Splits a line into at most kMax whitespace-separated words; counts all of them.
struct Words {
    // The longest valid line has six words, so a line with too many still shows it in count. Words
    // past kMax are counted but not stored, so check count before indexing word. The views point
    // into the parsed text and must not outlive it.
    static constexpr int kMax = 8;
    std::string_view word[kMax];
    int count = 0;
};

// A '\r' counts as blank, so lines ending in "\r\n" split like those ending in "\n".
Words Split(std::string_view line) {
    Words w;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Only blanks were left, so there is no further word to count.
        if (i >= line.size()) break;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (w.count < Words::kMax) w.word[w.count] = line.substr(start, i - start);
        ++w.count;
    }
    return w;
}

// The whole word must be the number: "12x" stops early and fails, as do an empty word, a leading
// '+' and a value too big for int.
bool ParseInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) { return NumberText::Parse(s, out) == NumberText::Parsed::Ok; }

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// The screen's edges count as on it: a window maps its border pixels onto them.
bool OnScreen(Vector2 p, ScreenSize screen) {
    // A NaN coordinate fails these comparisons and so counts as off the screen.
    return p.x >= 0.f && p.x <= static_cast<float>(screen.width) && p.y >= 0.f &&
           p.y <= static_cast<float>(screen.height);
}

// Looks at a line's first word only. 'screen' and 'safe-area' are event verbs too, but there a
// frame number comes before them.
bool IsSetupName(std::string_view word) { return word == "seed" || word == "screen" || word == "safe-area"; }

// The words from `first` on as a screen size; an empty string when they are one.
std::string ReadScreen(const Words& w, int first, const char* form, ScreenSize& out) {
    // `first` is 1 on a set-up line and 2 on an event line, after the frame. The count is checked
    // first, so the words read below exist.
    if (w.count != first + 2) return std::string("expected '") + form + "'";
    // A failure may leave out half written; both callers then drop it.
    if (!ParseInt(w.word[first], out.width) || !ParseInt(w.word[first + 1], out.height) || out.width < 1 ||
        out.height < 1 || out.width > InputScript::kMaxScreenSide || out.height > InputScript::kMaxScreenSide)
        return "a screen is 1 to " + std::to_string(InputScript::kMaxScreenSide) + " pixels each way, got " +
               Quote(w.word[first]) + " " + Quote(w.word[first + 1]);
    return {};
}

std::string ReadRect(const Words& w, int first, const char* form, Rect& out) {
    if (w.count != first + 4) return std::string("expected '") + form + "'";
    // In the order of the words, so that word first + i fills parts[i].
    float* parts[] = {&out.x, &out.y, &out.width, &out.height};
    for (int i = 0; i < 4; ++i)
        if (!ParseFloat(w.word[first + i], *parts[i]) || !std::isfinite(*parts[i]))
            return "bad safe area " + Quote(w.word[first + i]);
    // Only the size must be positive; x and y may be negative.
    if (out.width <= 0.f || out.height <= 0.f) return "a safe area needs a width and a height above 0";
    return {};
}

// The caller must have checked the first word with IsSetupName, as whatever is not 'seed' or
// 'screen' is read here as a safe area. Each field is assigned only once its line has passed, so a
// set field also means the line was seen.
std::string ReadSetup(const Words& w, InputScriptSetup& setup) {
    const std::string_view name = w.word[0];
    auto twice = [&] { return "a second '" + std::string(name) + "' line"; };
    if (name == "seed") {
        if (setup.seed) return twice();
        if (w.count != 2) return "expected 'seed <number>'";
        // Parsed apart from ParseInt because the seed is 64 bits wide. Being unsigned, it refuses
        // a minus sign, so "-1" fails.
        std::uint64_t seed = 0;
        auto [end, ec] = std::from_chars(w.word[1].data(), w.word[1].data() + w.word[1].size(), seed);
        if (ec != std::errc() || end != w.word[1].data() + w.word[1].size())
            return "the seed must be a whole number from 0 to " +
                   std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got " + Quote(w.word[1]);
        setup.seed = seed;
    } else if (name == "screen") {
        if (setup.screen) return twice();
        ScreenSize size;
        if (std::string problem = ReadScreen(w, 1, "screen <width> <height>", size); !problem.empty()) return problem;
        setup.screen = size;
    } else {
        if (setup.safeArea) return twice();
        Rect area;
        if (std::string problem = ReadRect(w, 1, "safe-area <x> <y> <width> <height>", area); !problem.empty())
            return problem;
        setup.safeArea = area;
    }
    return {};
}

}  // namespace

// Starts from an empty script, so one object can parse again without keeping earlier events.
// Nothing stored points into text, which may go once this returns.
bool InputScript::Parse(std::string_view text, InputScriptError& error, ScreenSize runScreen) {
    events_.clear();
    setup_ = InputScriptSetup{};
    int lineNumber = 0;
    int lastFrame = 1;
    // What the events play on: the fingers down so far and the screen, the set-up's (else
    // the run's) until a resize.
    bool held[kMaxFingers] = {};
    ScreenSize screen = runScreen;
    // Drops what was parsed so far, so a failed script never plays in part. It returns false so
    // that callers can write `return fail(...)`.
    auto fail = [&](const std::string& what) {
        error.line = lineNumber;
        error.message = "line " + std::to_string(lineNumber) + ": " + what;
        events_.clear();
        setup_ = InputScriptSetup{};
        return false;
    };

    std::size_t pos = 0;
    // With <= a last line without a newline is still read, and a text that ends in one gives a
    // last empty line, which is skipped. Setting pos to end + 1 ends the loop, as it then passes
    // the size. An empty text is a valid script without events.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Cut before splitting, so the remark does not add to the word count: "5 up 0 # let go"
        // has three words.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const Words w = Split(line);
        if (w.count == 0) continue;

        if (const std::string_view name = w.word[0]; IsSetupName(name)) {
            if (!events_.empty()) return fail("'" + std::string(name) + "' goes before the first event");
            if (std::string problem = ReadSetup(w, setup_); !problem.empty()) return fail(problem);
            // Replaces the run's screen for the position checks of the events that follow.
            if (setup_.screen) screen = *setup_.screen;
            continue;
        }

        InputScriptEvent e;
        if (!ParseInt(w.word[0], e.frame) || e.frame < 1)
            return fail("expected a frame number of 1 or more, got " + Quote(w.word[0]));
        // Equal frames pass, so several events can share one: after frame 5 another 5 is fine, but
        // 4 fails.
        if (e.frame < lastFrame)
            return fail("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(lastFrame));
        if (w.count < 2) return fail("expected 'down', 'move', 'up', 'key', 'screen' or 'safe-area' after the frame");

        const std::string_view verb = w.word[1];
        auto expectWords = [&](int n, const char* form) {
            return w.count == n ? std::string() : std::string("expected '") + form + "'";
        };
        // Call only after the word count was checked. Its range check must pass before e.finger
        // indexes held.
        auto readFinger = [&](std::string& problem) {
            if (!ParseInt(w.word[2], e.finger) || e.finger < 0 || e.finger >= kMaxFingers)
                problem = "finger must be 0.." + std::to_string(kMaxFingers - 1) + ", got " + Quote(w.word[2]);
        };
        // Each check below runs only while this is empty, so the first problem is the one reported
        // and later steps can rely on the earlier ones.
        std::string problem;
        if (verb == "down" || verb == "move") {
            e.kind = verb == "down" ? InputScriptEvent::Kind::Down : InputScriptEvent::Kind::Move;
            problem = expectWords(5, verb == "down" ? "<frame> down <finger> <x> <y>"
                                                    : "<frame> move <finger> <x> <y>");
            if (problem.empty()) readFinger(problem);
            if (problem.empty() && (!ParseFloat(w.word[3], e.position.x) || !ParseFloat(w.word[4], e.position.y)))
                problem = "bad position " + Quote(w.word[3]) + " " + Quote(w.word[4]);
            if (problem.empty() && !OnScreen(e.position, screen))
                problem = "position " + Quote(w.word[3]) + " " + Quote(w.word[4]) + " is off the " +
                          std::to_string(screen.width) + " x " + std::to_string(screen.height) + " screen";
            // Only 'move' needs the finger held. A second 'down' of a held finger passes, matching
            // Input, where such a press moves the finger.
            if (problem.empty() && e.kind == InputScriptEvent::Kind::Move && !held[e.finger])
                problem = "'move' of finger " + std::to_string(e.finger) + ", which is not down";
            if (problem.empty()) held[e.finger] = true;
        } else if (verb == "up") {
            e.kind = InputScriptEvent::Kind::Up;
            problem = expectWords(3, "<frame> up <finger>");
            if (problem.empty()) readFinger(problem);
            if (problem.empty() && !held[e.finger])
                problem = "'up' of finger " + std::to_string(e.finger) + ", which is not down";
            if (problem.empty()) held[e.finger] = false;
        } else if (verb == "key") {
            e.kind = InputScriptEvent::Kind::Key;
            problem = expectWords(4, "<frame> key <name> down|up");
            if (problem.empty()) {
                e.key = KeyCodeFromName(w.word[2]);
                if (e.key == KeyCode::None) problem = "unknown key " + Quote(w.word[2]);
            }
            if (problem.empty()) {
                if (w.word[3] == "down") e.keyDown = true;
                else if (w.word[3] == "up") e.keyDown = false;
                else problem = "expected 'down' or 'up' after the key name, got " + Quote(w.word[3]);
            }
        } else if (verb == "screen") {
            e.kind = InputScriptEvent::Kind::Screen;
            problem = ReadScreen(w, 2, "<frame> screen <width> <height>", e.screen);
            // Affects later lines only: after "9 screen 800 600" a y of 700 is refused, though it
            // was valid on a taller screen before.
            if (problem.empty()) screen = e.screen;
        } else if (verb == "safe-area") {
            e.kind = InputScriptEvent::Kind::SafeArea;
            problem = ReadRect(w, 2, "<frame> safe-area <x> <y> <width> <height>", e.safeArea);
        } else {
            problem = "expected 'down', 'move', 'up', 'key', 'screen' or 'safe-area', got " + Quote(verb);
        }
        if (!problem.empty()) return fail(problem);
        // Updated only for accepted events, so blank, comment and set-up lines leave the frame
        // order alone.
        lastFrame = e.frame;
        events_.push_back(e);
    }
    // Clears whatever an earlier failed call left in error.
    error = InputScriptError{};
    return true;
}

bool InputScript::LoadFile(const std::string& path, InputScriptError& error, ScreenSize runScreen) {
    auto cannotRead = [&](int code) {
        events_.clear();
        setup_ = InputScriptSetup{};
        error.line = 0;
        error.message = "cannot read input script '" + path + "': " + std::strerror(code);
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return cannotRead(errno);
    // A folder opens like a file and reads as nothing, which would play as an empty script.
    std::error_code ec;
    // The overload with an error code does not throw; if the query itself fails it gives false and
    // the reading goes on.
    if (std::filesystem::is_directory(path, ec)) return cannotRead(EISDIR);
    std::ostringstream text;
    // An empty file sets the fail state on text, not on in, so it is parsed as an empty script.
    text << in.rdbuf();
    if (in.bad()) return cannotRead(EIO);
    if (!Parse(text.str(), error, runScreen)) {
        error.message = path + ": " + error.message;
        return false;
    }
    return true;
}

}  // namespace engine
