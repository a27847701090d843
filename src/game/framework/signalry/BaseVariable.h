#pragma once
// BaseVariable: a data asset holding one value; it is also an untyped event, raised
// every time the value is set. This is the untyped view of TypedVariable<T>, for code
// that handles variables of any type.
#include <any>
#include <typeinfo>

#include "game/framework/signalry/GameEventBase.h"

namespace Signalry {

class BaseVariable : public GameEventBase {
public:
    virtual bool IsClamped() const = 0;
    virtual bool Clampable() const = 0;
    virtual bool ReadOnly() const = 0;
    virtual const std::type_info& Type() const = 0;
    virtual std::any BaseValue() const = 0;
    // Sets the value like Value(T) does; a value of another type is ignored.
    virtual void BaseValue(const std::any& value) = 0;
};

}  // namespace Signalry
