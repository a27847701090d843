#pragma once
// CharacterAnimationHandler: starts the character's run animation (trigger "Run") when
// the run starts.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
}

class CharacterAnimationHandler final : public engine::Component {
public:
    void PlayRun();

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::Animator> animator;
};
