#pragma once
// DestroyAfter: on its first frame, has its scene object destroyed `delay` seconds later.
// Like an engine-held timer, disabling the component does not stop it.
#include "engine/scene/Component.h"

namespace CorvelFramework::Game::Utilities {

class DestroyAfter : public engine::Component {
public:
    float delay = 0.f;  // seconds of scaled game time

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace CorvelFramework::Game::Utilities
