#pragma once
// BaseCollection: a data asset holding a list; the untyped view of Collection<T>.
// Collections raise nothing.
#include <any>
#include <cstddef>
#include <typeinfo>

#include "game/framework/signalry/SignalryObject.h"

namespace Signalry {

class BaseCollection : public SignalryObject {
public:
    virtual std::size_t Count() const = 0;
    virtual const std::type_info& Type() const = 0;
    // Items as untyped values; an index out of range reads an empty value and writes nothing,
    // as does a value of another type.
    virtual std::any GetItem(std::size_t index) const = 0;
    virtual void SetItem(std::size_t index, const std::any& value) = 0;
    virtual bool ContainsItem(const std::any& value) const = 0;
};

}  // namespace Signalry
