#pragma once
// SceneVariable: a variable naming a scene of the build. It is always read-only: setting
// it keeps the value, warns (unless _raiseWarning is off) and still raises.
#include "game/framework/signalry/TypedVariable.h"

namespace Signalry {

class SceneVariable final : public TypedVariable<SceneInfo> {
public:
    bool ReadOnly() const override { return true; }
};

}  // namespace Signalry
