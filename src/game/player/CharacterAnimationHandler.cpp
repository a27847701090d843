/*
 * Turns the bus's GameStart into an animator trigger: Start subscribes with a Ref to the
 * component, and the callback goes through PlayRun, which does nothing when no animator is set.
 */
#include "game/player/CharacterAnimationHandler.h"

#include "engine/render/Animator.h"
#include "game/core/EventManager.h"

void CharacterAnimationHandler::Start() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    engine::Ref<CharacterAnimationHandler> self(this);
    bus->SubscribeEvent(GameEventType::GameStart, [self] {
        if (CharacterAnimationHandler* handler = self.Get()) handler->PlayRun();
    });
}

void CharacterAnimationHandler::PlayRun() {
    if (engine::Animator* target = animator.Get()) target->SetTrigger("Run");
}

void CharacterAnimationHandler::Fields(engine::FieldVisitor& v) { engine::Field(v, "animator", animator); }
