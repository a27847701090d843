#pragma once
// InputScript: scripted touches and keys for headless runs, one event per line:
//   <frame> down <finger> <x> <y>
//   <frame> move <finger> <x> <y>
//   <frame> up <finger>
//   <frame> key <name> down|up
// Frames count from 1 (the first Tick) and must not go backwards; fingers are 0..9;
// x and y are screen pixels from the bottom-left; key names as KeyCodeFromName reads
// them. Blank lines and text after '#' are ignored.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InputScriptEvent {
    enum class Kind { Down, Move, Up, Key };
    int frame = 0;
    Kind kind = Kind::Down;
    int finger = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    bool keyDown = false;
};

struct InputScriptError {
    int line = 0;         // 1-based; 0 when the file could not be read
    std::string message;  // "line 3: ..." ready to print
};

class InputScript {
public:
    static constexpr int kMaxFingers = 10;

    // On failure returns false with the first error and leaves the script empty.
    bool Parse(std::string_view text, InputScriptError& error);
    bool LoadFile(const std::string& path, InputScriptError& error);

    const std::vector<InputScriptEvent>& events() const { return events_; }

private:
    std::vector<InputScriptEvent> events_;
};

}  // namespace engine
