#pragma once
// BaseReference: the common base of the reference fields (TypedReference<T>).
namespace Signalry {

class BaseReference {};

}  // namespace Signalry
