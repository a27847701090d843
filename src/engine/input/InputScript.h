#pragma once
// InputScript: scripted touches and keys for headless runs, one event per line:
//   <frame> down <finger> <x> <y>
//   <frame> move <finger> <x> <y>
//   <frame> up <finger>
//   <frame> key <name> down|up
//   <frame> screen <width> <height>             the screen was resized (a window's)
//   <frame> safe-area <x> <y> <width> <height>  its safe area changed
// Frames count from 1 (the first Tick) and must not go backwards; fingers are 0..9;
// x and y are screen pixels from the bottom-left, on the screen: 0..width and
// 0..height, edges included, of the set-up's screen (else the run's, by default
// 1080 x 1920) until a resize; 'move' and 'up' need their finger down (pressed by a 'down' and not
// let go since); key names as KeyCodeFromName reads them.
// Before the first event, the run's set-up may be given, each line at most once:
//   seed <n>                                    the random numbers' seed
//   screen <width> <height>                     the screen the positions are in
//   safe-area <x> <y> <width> <height>
// Blank lines and text after '#' are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Screen.h"

namespace engine {

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

struct InputScriptEvent {
    enum class Kind { Down, Move, Up, Key, Screen, SafeArea };
    int frame = 0;
    Kind kind = Kind::Down;
    int finger = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    bool keyDown = false;
    ScreenSize screen;  // Screen
    Rect safeArea;      // SafeArea
};

// What a run is started with so that the script plays as it was recorded.
struct InputScriptSetup {
    std::optional<std::uint64_t> seed;
    std::optional<ScreenSize> screen;
    std::optional<Rect> safeArea;
};

struct InputScriptError {
    int line = 0;         // 1-based; 0 when the file could not be read
    std::string message;  // "line 3: ..." ready to print
};

class InputScript {
public:
    static constexpr int kMaxFingers = 10;
    // Screens beyond this are no display anyone has; it also keeps sizes far from overflow.
    static constexpr int kMaxScreenSide = 16384;

    static constexpr ScreenSize kDefaultScreen{Screen::kDefaultWidth, Screen::kDefaultHeight};

    // On failure returns false with the first error and leaves the script empty.
    // `runScreen` is the screen the positions are in when the script names none.
    [[nodiscard]] bool Parse(std::string_view text, InputScriptError& error, ScreenSize runScreen = kDefaultScreen);
    // A path that cannot be read, or names a folder, is an error of line 0.
    [[nodiscard]] bool LoadFile(const std::string& path, InputScriptError& error,
                                ScreenSize runScreen = kDefaultScreen);

    const std::vector<InputScriptEvent>& events() const { return events_; }
    const InputScriptSetup& setup() const { return setup_; }

private:
    std::vector<InputScriptEvent> events_;
    InputScriptSetup setup_;
};

}  // namespace engine
