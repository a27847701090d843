#pragma once
// SizeUpdate: scales every direct child uniformly; a scene event or an animation calls it.
#include "engine/scene/Component.h"

class SizeUpdate final : public engine::Component {
public:
    void UpdateSize(float size);
};
