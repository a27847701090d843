#pragma once
// ObjectPath: an object's path of names within its file ("Track/Gate (2)"), made for
// every object a file builds so that an error can say where it is. Its characters come
// from the scene's storage, which a rebuild reuses, not from the heap.
#include <string>

#include "engine/scene/ObjectStorage.h"

namespace data {

using ObjectPath = std::basic_string<char, std::char_traits<char>, engine::ObjectStorageAllocator<char>>;
// A field's path within a component ("stats.damage", "items[2]"), made the same way.
using FieldPath = ObjectPath;

}  // namespace data
