#pragma once
// SceneRenderSettings: carries a scene's fog, ambient light and sky as data and applies them
// to RenderSettings when enabled (so loading a scene sets its look).
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneRenderSettings final : public Component {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.f};
    Color skyColor{0.f, 0.f, 0.f, 0.f};  // fully transparent: the camera's background stays

    void Apply() const;

    void OnEnable() override { Apply(); }
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
