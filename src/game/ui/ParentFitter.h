#pragma once
// ParentFitter: scales its screen rectangle so that it covers its parent rectangle
// exactly. Checked after every frame's updates, which also catches a change of either
// rectangle's size made during the frame.
#include "engine/scene/Component.h"

namespace AppAssets::Scripts {

class ParentFitter final : public engine::Component {
public:
    void LateUpdate() override;

private:
    void Fit();
};

}  // namespace AppAssets::Scripts
