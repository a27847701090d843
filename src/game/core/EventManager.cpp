#include "game/core/EventManager.h"

#include <string>

#include "engine/log/Log.h"

namespace {

std::string TypeName(GameEventType type) {
    const auto index = static_cast<std::size_t>(type);
    const auto& names = engine::EnumNames<GameEventType>::names;
    return index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(type));
}

void ReportClosed(GameEventType type) {
    engine::Log::Error("EventManager: the " + TypeName(type) + " channel is closed.");
}

}  // namespace

void EventManager::Fields(engine::FieldVisitor& v) { engine::Field(v, "events", events); }

void EventManager::AddAllEventTypes() {
    events.reserve(events.size() + GAME_EVENT_TYPE_COUNT);
    for (int i = 0; i < GAME_EVENT_TYPE_COUNT; ++i) {
        events.emplace_back();
        events.back().eventType = static_cast<GameEventType>(i);
    }
}

rx::Subject<rx::Unit>* EventManager::GetEvent(GameEventType type) {
    for (GameEvents& entry : events)
        if (entry.eventType == type) return &entry.gameEvent;
    engine::Log::Error("EventManager: no event entry for " + TypeName(type) + ".");
    return nullptr;
}

namespace {
EventManager::RaiseObserver g_observer = nullptr;
void* g_observerContext = nullptr;
}  // namespace

void EventManager::SetRaiseObserver(RaiseObserver observer, void* context) {
    g_observer = observer;
    g_observerContext = context;
}

void EventManager::RaiseEvent(GameEventType type) {
    rx::Subject<rx::Unit>* channel = GetEvent(type);
    if (!channel) return;
    // Told before delivery, so an event raised from a subscriber comes after its cause.
    if (g_observer && !channel->IsDisposed()) g_observer(type, g_observerContext);
    if (!channel->OnNext(rx::Unit{})) ReportClosed(type);
}

void EventManager::SubscribeEvent(GameEventType type, engine::Component& owner, std::function<void()> callback) {
    Subscribe(type, &owner, std::move(callback));
}

void EventManager::SubscribeEvent(GameEventType type, std::function<void()> callback) {
    Subscribe(type, nullptr, std::move(callback));
}

void EventManager::Subscribe(GameEventType type, engine::Component* owner, std::function<void()> callback) {
    rx::Subject<rx::Unit>* channel = GetEvent(type);
    if (!channel) return;
    rx::Disposable subscription = channel->Subscribe(std::move(callback));
    if (!subscription) {
        ReportClosed(type);
        return;
    }
    // No handle goes back to the caller: an owner's destruction, or the channel's
    // closing, ends the subscription (an owner destroyed already ends it at once).
    if (owner) subscription.AddTo(*owner);
    subscribedEvents = true;
}

void EventManager::ReserveSubscribers(std::size_t more) {
    for (GameEvents& entry : events) entry.gameEvent.Reserve(more);
}

void EventManager::ReserveSubscribers(GameEventType type, std::size_t more) {
    for (GameEvents& entry : events)
        if (entry.eventType == type) {
            entry.gameEvent.Reserve(more);
            return;
        }
}

void EventManager::UnsubscribeEvent(GameEventType type) {
    if (rx::Subject<rx::Unit>* channel = GetEvent(type)) channel->Dispose();
}

void EventManager::OnDisable() { UnsubscribeAll(); }

void EventManager::UnsubscribeAll() {
    // Closing is per entry and repeating it is harmless, so one pass over the entries
    // does what one pass per recorded callback would: with no subscription ever made,
    // every channel stays open.
    if (!subscribedEvents) return;
    for (const GameEvents& entry : events) UnsubscribeEvent(entry.eventType);
}
