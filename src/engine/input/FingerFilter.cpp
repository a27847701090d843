/*
 * Copies the wanted fingers of an Input into the caller's vector, keeping the order they went down
 * in, then applies the count test to what is left.
 */
#include "engine/input/FingerFilter.h"

#include "engine/input/Input.h"

namespace engine {

void FingerFilter::GetFingers(std::vector<Finger>& out) const { GetFingers(Input::Current(), out); }

void FingerFilter::GetFingers(const Input& input, std::vector<Finger>& out) const {
    out.clear();
    for (const Finger& f : input.fingers())
        if (!(ignoreStartedOverGui && f.startedOverGui)) out.push_back(f);
    // The count is taken after the interface test: with 2 required, two free fingers and a third
    // that began on the interface still pass.
    if (requiredFingerCount > 0 && static_cast<int>(out.size()) != requiredFingerCount) out.clear();
}

void FingerFilter::Fields(FieldVisitor& v) {
    Field(v, "ignoreStartedOverGui", ignoreStartedOverGui);
    Field(v, "requiredFingerCount", requiredFingerCount);
}

}  // namespace engine
