/*
 * Wraps a vector as a data asset with two faces: typed methods for code that knows T, and std::any
 * overrides for code that holds only a BaseCollection. Both work on the same _list. Uniqueness is
 * a rule of Add alone, not of the list, so code must not count on the items being distinct.
 * Lookups are linear searches with the item type's ==.
 */
#pragma once
// Collection<T>: a list asset. Add appends only an item not yet present and Remove
// removes only one that is; Insert and setting an item by index do not check for
// duplicates; the rest acts as on a plain list. Asset data:
//   {"type": "IntCollection", "_list": [1, 2, 3]}
#include <algorithm>
#include <string>
#include <vector>

#include "game/framework/signalry/BaseCollection.h"
#include "game/framework/signalry/ValueTypes.h"

namespace Signalry {

template <class T>
class Collection : public BaseCollection {
public:
    using List_t = std::vector<T>;

    // Unchecked, unlike GetItem: i must be below Count(). The vector's own reference type is used
    // because vector<bool> returns a proxy, not a bool&.
    typename List_t::reference operator[](std::size_t i) { return _list[i]; }
    typename List_t::const_reference operator[](std::size_t i) const { return _list[i]; }
    // Hands out the list itself, so changes made through it bypass the duplicate check in Add.
    List_t& List() { return _list; }
    const List_t& List() const { return _list; }

    void Add(const T& item) {
        if (!Contains(item)) _list.push_back(item);
    }
    // False when it was not there.
    bool Remove(const T& item) {
        // Finds the first equal item only; if Insert made the list 1, 2, 1, removing 1 leaves 2,
        // 1.
        auto at = std::find(_list.begin(), _list.end(), item);
        if (at == _list.end()) return false;
        _list.erase(at);
        return true;
    }
    void Clear() { _list.clear(); }
    bool Contains(const T& item) const { return std::find(_list.begin(), _list.end(), item) != _list.end(); }
    int IndexOf(const T& item) const {
        auto at = std::find(_list.begin(), _list.end(), item);
        return at == _list.end() ? -1 : static_cast<int>(at - _list.begin());
    }
    // An index past the end is ignored.
    void RemoveAt(std::size_t index) {
        if (index < _list.size()) _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Insert(std::size_t index, const T& item) {
        // The index is capped at the size, so a larger one appends: inserting at 9 in a list of 3
        // puts the item at index 3.
        _list.insert(_list.begin() + static_cast<std::ptrdiff_t>(std::min(index, _list.size())), item);
    }
    // Returns a copy, which stays valid while the collection is changed, for example in a loop
    // that removes items.
    List_t ToArray() const { return _list; }
    auto begin() { return _list.begin(); }
    auto end() { return _list.end(); }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

    std::size_t Count() const override { return _list.size(); }
    const std::type_info& Type() const override { return typeid(T); }
    std::any GetItem(std::size_t index) const override {
        if (index >= _list.size()) return {};
        // The conversion to T matters for bool: without it the any would hold vector<bool>'s proxy
        // and a later any_cast<bool> would fail.
        return T(_list[index]);
    }
    void SetItem(std::size_t index, const std::any& value) override {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
        // match is exact: an any holding an int does not set an item of a float collection.
        if (const T* v = std::any_cast<T>(&value); v && index < _list.size()) _list[index] = *v;
    }
    bool ContainsItem(const std::any& value) const override {
        const T* v = std::any_cast<T>(&value);
        return v && Contains(*v);
    }

    std::string ToString() const {
        return "Collection<" + std::string(kValueType<T>.fullName) + ">(" + std::to_string(_list.size()) + ")";
    }

    // The list is visited as "_list" through ValueListField, which adapts the vector to the
    // visitor; no duplicates are dropped here.
    void Fields(engine::FieldVisitor& v) override {
        SignalryObject::Fields(v);
        ValueListField<T> list(_list);
        v.VisitList("_list", list);
    }

private:
    List_t _list;
};

using BoolCollection = Collection<bool>;
using ByteCollection = Collection<uint8_t>;
using SByteCollection = Collection<int8_t>;
using ShortCollection = Collection<int16_t>;
using UShortCollection = Collection<uint16_t>;
using IntCollection = Collection<int32_t>;
using UIntCollection = Collection<uint32_t>;
using LongCollection = Collection<int64_t>;
using ULongCollection = Collection<uint64_t>;
using FloatCollection = Collection<float>;
using DoubleCollection = Collection<double>;
using CharCollection = Collection<char16_t>;
using StringCollection = Collection<std::string>;
using Vector2Collection = Collection<engine::Vector2>;
using Vector3Collection = Collection<engine::Vector3>;
using Vector4Collection = Collection<engine::Vector4>;
using QuaternionCollection = Collection<engine::Quaternion>;
using TransformCollection = Collection<engine::Ref<engine::Transform>>;
using SceneObjectCollection = Collection<engine::Ref<engine::SceneObject>>;
using ObjectCollection = Collection<engine::Ref<engine::Object>>;
using ColorCollection = Collection<engine::Color>;
using Color32Collection = Collection<Color32>;
using AnimationCurveCollection = Collection<AnimationCurve>;
using AudioClipCollection = Collection<engine::AudioClip*>;
using SceneCollection = Collection<SceneInfo>;

}  // namespace Signalry
