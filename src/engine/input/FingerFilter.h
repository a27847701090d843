#pragma once
// FingerFilter: picks the fingers a gesture listens to: by default every finger of this
// frame (released ones included) except those that went down on the interface.
// requiredFingerCount > 0 passes nothing unless exactly that many fingers remain.
#include <vector>

#include "engine/input/Finger.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class Input;

class FingerFilter {
public:
    FingerFilter() = default;
    explicit FingerFilter(bool ignoreOverGui) : ignoreStartedOverGui(ignoreOverGui) {}

    bool ignoreStartedOverGui = true;
    int requiredFingerCount = 0;

    // Replaces out's contents (its storage is reused).
    void GetFingers(std::vector<Finger>& out) const;  // the current engine's input
    void GetFingers(const Input& input, std::vector<Finger>& out) const;

    void Fields(FieldVisitor& v);
};

}  // namespace engine
