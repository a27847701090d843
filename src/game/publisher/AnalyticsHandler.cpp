/*
 * Turns three game events from the bus into calls on the reporter, which is looked up when an
 * event fires, not when subscribing.
 */
#include "game/publisher/AnalyticsHandler.h"

#include "engine/scene/Ref.h"
#include "game/core/EventManager.h"
#include "game/publisher/Reporter.h"

void AnalyticsHandler::OnEnable() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    // The callbacks may outlive this component, so they capture a Ref and test it before use.
    engine::Ref<AnalyticsHandler> self(this);
    bus->SubscribeEvent(GameEventType::GameStart, [self] {
        if (AnalyticsHandler* h = self.Get(); h && h->reporter) h->reporter->OnGameStart();
    });
    bus->SubscribeEvent(GameEventType::GameWon, [self] {
        if (AnalyticsHandler* h = self.Get(); h && h->reporter) h->reporter->OnGameWon();
    });
    bus->SubscribeEvent(GameEventType::GameLost, [self] {
        if (AnalyticsHandler* h = self.Get(); h && h->reporter) h->reporter->OnGameLost();
    });
}

void AnalyticsHandler::Fields(engine::FieldVisitor& v) { engine::Field(v, "reporter", reporter); }
