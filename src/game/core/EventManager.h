#pragma once
// EventManager: the game-wide event bus of the main scene, one channel per
// GameEventType. Raising calls every subscriber of the type at once, in subscription
// order, before it returns; a callback may raise again, and that inner event is
// delivered completely first. Events carry nothing: subscribers read what they need
// from the singletons. A subscription cannot be cancelled alone; closing a channel
// drops all of its subscribers, and one made by a component ends with that component. When the bus is disabled (its scene unloads) and
// anything was ever subscribed, every channel closes; raising or subscribing on a closed
// channel, or on a type without an entry, logs an error and does nothing.
#include <functional>
#include <vector>

#include "game/core/GameEvents.h"
#include "game/core/SceneSingleton.h"

class EventManager final : public SceneSingleton<EventManager> {
public:
    // Scene data: one entry per GameEventType.
    std::vector<GameEvents> events;

    // Appends an entry for every GameEventType, in value order (scenes built in code).
    void AddAllEventTypes();

    // The channel of the first entry of that type, to use as a stream; null (with an
    // error logged) when there is none.
    rx::Subject<rx::Unit>* GetEvent(GameEventType type);
    void RaiseEvent(GameEventType type);
    // Runs `callback` on every raise of `type` from now on, until `owner` is destroyed
    // (alone, with its object or with its scene): the subscription ends right after the
    // owner's OnDestroy, so a callback never reaches a freed component. Disabling the
    // owner does not end it. Subscribing the same callback twice makes it run twice per
    // raise. A scene component subscribes with itself as the owner.
    void SubscribeEvent(GameEventType type, engine::Component& owner, std::function<void()> callback);
    // The same for a subscriber that outlives every bus (a data asset, a tool): the
    // subscription lasts as long as the channel.
    void SubscribeEvent(GameEventType type, std::function<void()> callback);
    // Room for `more` subscribers besides the present ones on every channel, or on the
    // channel of `type`: subscribing that many later grows no list.
    void ReserveSubscribers(std::size_t more);
    void ReserveSubscribers(GameEventType type, std::size_t more);
    // Closes the channel of `type`: every subscriber of it is dropped.
    void UnsubscribeEvent(GameEventType type);

    // Tools (the headless trace) watch every raise on every bus, across scene reloads.
    // One observer per process; null to stop.
    using RaiseObserver = void (*)(GameEventType type, void* context);
    static void SetRaiseObserver(RaiseObserver observer, void* context);

    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void UnsubscribeAll();
    void Subscribe(GameEventType type, engine::Component* owner, std::function<void()> callback);

    // Whether anything was ever subscribed: only then does disabling close the channels.
    bool subscribedEvents = false;
};
