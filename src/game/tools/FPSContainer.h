#pragma once
// FPSContainer: holds the frames-per-second read-out's object (inactive by default) and
// turns it on whenever it is enabled on a device where the debug panel switched it on.
#include <string_view>

#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class SceneObject;
}

class FPSContainer final : public SceneSingleton<FPSContainer> {
public:
    static constexpr std::string_view FPS_KEY = "FPSCounter";

    engine::Ref<engine::SceneObject> root;

    void ActivateFPS();

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;
};
