#pragma once
// The listener sides of an event: IGameEventListener hears untyped raises,
// ITypedGameEventListener<T> hears typed raises with their value. An event keeps a
// listener only while it is registered, so a listener removes itself before it dies
// (the listener components do so when disabled).
namespace Signalry {

class IGameEventListener {
public:
    virtual void OnEventRaised() = 0;

protected:
    ~IGameEventListener() = default;
};

template <class T>
class ITypedGameEventListener {
public:
    virtual void OnEventRaised(const T& value) = 0;

protected:
    ~ITypedGameEventListener() = default;
};

}  // namespace Signalry
