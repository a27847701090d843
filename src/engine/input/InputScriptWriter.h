#pragma once
// InputScriptWriter: writes input script lines that InputScript reads back to the same
// values: positions in the fewest digits that give the same float, one event a line.
#include <ostream>

#include "engine/input/InputScript.h"

namespace engine {

class InputScriptWriter {
public:
    explicit InputScriptWriter(std::ostream& out) : out_(out) {}

    // The set-up lines, each only when it is given.
    void WriteSetup(const InputScriptSetup& setup);
    void WriteEvent(const InputScriptEvent& event);

    bool good() const { return static_cast<bool>(out_); }
    void Flush() { out_.flush(); }

private:
    void WriteNumber(float value);
    void WriteRect(const Rect& r);

    std::ostream& out_;
};

}  // namespace engine
