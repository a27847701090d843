#pragma once
// BlobShadow: one soft shadow disc on the track (y 0) under its object, `radius` units
// across from the middle. For a model built of many meshes: its parts cast none of their
// own (MeshRenderer castShadows off), so a character gets one shadow, not one per leg.
#include "engine/scene/Component.h"

namespace engine {

class BlobShadow final : public Component {
public:
    float radius = 0.6f;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
