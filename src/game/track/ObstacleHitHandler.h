#pragma once
// ObstacleHitHandler: the red flash of a full-screen interface image when the character
// runs into an obstacle: up to red of FLASH_ALPHA in 1 / FLASH_SPEED s, back to transparent
// red in as long again. A new hit finishes the flash in progress at once and starts afresh.
#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"
#include "tween/Tween.h"

namespace engine {
class Image;
}

class ObstacleHitHandler final : public SceneSingleton<ObstacleHitHandler> {
public:
    static constexpr float FLASH_SPEED = 8;          // a colour tween at speed s lasts 1 / s
    static constexpr float FLASH_ALPHA = 150.f / 255.f;

    engine::Ref<engine::Image> image;
    tween::Tween onHit;  // the rise; the fall that follows it is not kept

    // Once per obstacle contact of the character.
    void OnObstacleHit();

    void Fields(engine::FieldVisitor& v) override;
};
