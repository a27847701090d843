#include "game/track/ObstacleHitHandler.h"

#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "tween/ValueTweens.h"

void ObstacleHitHandler::OnObstacleHit() {
    onHit.Complete();  // a stale handle does nothing
    engine::Image* target = image.Get();
    if (!target) return;
    // The fall goes through a weak handle: the image may outlive the handler.
    onHit = tween::DOColor(*target, engine::Color(1, 0, 0, FLASH_ALPHA), FLASH_SPEED)
                .SetSpeedBased()
                .OnComplete([self = engine::Ref<ObstacleHitHandler>(this)] {
                    ObstacleHitHandler* handler = self.Get();
                    engine::Image* flash = handler ? handler->image.Get() : nullptr;
                    if (flash) tween::DOColor(*flash, engine::Color(1, 0, 0, 0), FLASH_SPEED).SetSpeedBased();
                });
}

void ObstacleHitHandler::Fields(engine::FieldVisitor& v) { engine::Field(v, "image", image); }
