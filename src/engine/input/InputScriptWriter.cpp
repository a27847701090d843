/*
 * Formats set-up and events as script lines. The words and their order must match what
 * InputScript::Parse expects, so the two have to change together. Order is the caller's to keep:
 * set-up before the first event, and frames that do not fall.
 */
#include "engine/input/InputScriptWriter.h"

#include "engine/math/NumberText.h"

namespace engine {

void InputScriptWriter::WriteNumber(float value) { out_ << NumberText::Shortest(value); }

// Puts a blank before each part, so the caller writes its word with none after it: 'safe-area'
// becomes 'safe-area 0 20 100 180'.
void InputScriptWriter::WriteRect(const Rect& r) {
    const float parts[] = {r.x, r.y, r.width, r.height};
    for (float p : parts) {
        out_ << ' ';
        WriteNumber(p);
    }
}

void InputScriptWriter::WriteSetup(const InputScriptSetup& setup) {
    if (setup.seed) out_ << "seed " << *setup.seed << '\n';
    if (setup.screen) out_ << "screen " << setup.screen->width << ' ' << setup.screen->height << '\n';
    if (setup.safeArea) {
        out_ << "safe-area";
        WriteRect(*setup.safeArea);
        out_ << '\n';
    }
}

void InputScriptWriter::WriteEvent(const InputScriptEvent& e) {
    // The frame opens the line, each case adds its own leading blank, and the newline after the
    // switch closes it: '12 down 0 50.5 80'.
    out_ << e.frame;
    switch (e.kind) {
        case InputScriptEvent::Kind::Down:
        case InputScriptEvent::Kind::Move:
            out_ << (e.kind == InputScriptEvent::Kind::Down ? " down " : " move ") << e.finger << ' ';
            WriteNumber(e.position.x);
            out_ << ' ';
            WriteNumber(e.position.y);
            break;
        case InputScriptEvent::Kind::Up: out_ << " up " << e.finger; break;
        case InputScriptEvent::Kind::Key:
            // The enum value is the index into the name table, so the key must be one that has an
            // entry there.
            out_ << " key " << EnumNames<KeyCode>::names[static_cast<int>(e.key)] << (e.keyDown ? " down" : " up");
            break;
        case InputScriptEvent::Kind::Screen: out_ << " screen " << e.screen.width << ' ' << e.screen.height; break;
        case InputScriptEvent::Kind::SafeArea:
            out_ << " safe-area";
            WriteRect(e.safeArea);
            break;
    }
    out_ << '\n';
}

}  // namespace engine
