#pragma once
// SetPiece: shows one of its variants, chosen uniformly at random each time it is enabled.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

class SetPiece final : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> pieces;

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;
};
