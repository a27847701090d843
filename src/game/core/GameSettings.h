#pragma once
// GameSettings: fixes the frame rate the window paces itself to (TARGET_FRAME_RATE) on its
// first frame. No fields.
#include "engine/scene/Component.h"

class GameSettings final : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    void Start() override;
};
