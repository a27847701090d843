#pragma once
// FieldVisitor: the one reflection interface. A component, asset or plain struct lists
// its data fields in `void Fields(FieldVisitor&)` by calling engine::Field(v, "name",
// member) for each, in declaration order; loaders, validators, copiers and tools are
// visitors. Field names are the names used in the data files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Ref.h"

namespace engine {

class FieldVisitor;
class ObjectTemplate;
class SceneObject;
class Transform;
class Component;

// Enum types that appear in data specialise this with their value names, in value
// order starting at 0: `static constexpr std::array<std::string_view, N> names{...};`
template <class E>
struct EnumNames;

struct ObjectRefField {
    Handle* handle;
    bool (*accepts)(Object*);  // does this object fit the field's type
    const char* typeName;
};

struct AssetRefField {
    void** slot;  // a T* in disguise
    bool (*accepts)(Object*);
    void* (*cast)(Object*);      // Object* to the field's T*, with the right pointer offset
    Object* (*toObject)(void*);  // and back
    const char* typeName;
};

class ListField {
public:
    virtual ~ListField() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t n) = 0;
    virtual void VisitElement(std::size_t i, FieldVisitor& v) = 0;
};

class StructField {
public:
    virtual ~StructField() = default;
    virtual void VisitFields(FieldVisitor& v) = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, int& value) = 0;
    virtual void Visit(std::string_view name, std::int64_t& value) = 0;
    virtual void Visit(std::string_view name, std::uint64_t& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    virtual void Visit(std::string_view name, double& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, Vector2& value) = 0;
    virtual void Visit(std::string_view name, Vector3& value) = 0;
    virtual void Visit(std::string_view name, Vector4& value) = 0;
    virtual void Visit(std::string_view name, Quaternion& value) = 0;  // Euler degrees in data
    virtual void Visit(std::string_view name, Color& value) = 0;
    virtual void VisitEnum(std::string_view name, int& value, std::span<const std::string_view> names) = 0;
    virtual void VisitRef(std::string_view name, ObjectRefField field) = 0;
    virtual void VisitAsset(std::string_view name, AssetRefField field) = 0;
    virtual void VisitTemplate(std::string_view name, const ObjectTemplate*& value) = 0;
    virtual void VisitList(std::string_view name, ListField& list) = 0;
    virtual void VisitStruct(std::string_view name, StructField& fields) = 0;
    // An integer of a type narrower than 64 bits other than int (8- and 16-bit integers,
    // unsigned 32-bit ones, characters), carried as a 64-bit integer with its type's range
    // [min, max]. A reader refuses a value outside the range; by default the carrier is
    // visited as a plain 64-bit integer.
    virtual void VisitInteger(std::string_view name, std::int64_t& value, std::int64_t /*min*/,
                              std::int64_t /*max*/) {
        Visit(name, value);
    }
};

// A visitor every field passes by untouched; one that cares about a few kinds overrides
// only those (with `using SkipFieldVisitor::Visit;` when it overrides a Visit).
class SkipFieldVisitor : public FieldVisitor {
public:
    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, int&) override {}
    void Visit(std::string_view, std::int64_t&) override {}
    void Visit(std::string_view, std::uint64_t&) override {}
    void Visit(std::string_view, float&) override {}
    void Visit(std::string_view, double&) override {}
    void Visit(std::string_view, std::string&) override {}
    void Visit(std::string_view, Vector2&) override {}
    void Visit(std::string_view, Vector3&) override {}
    void Visit(std::string_view, Vector4&) override {}
    void Visit(std::string_view, Quaternion&) override {}
    void Visit(std::string_view, Color&) override {}
    void VisitEnum(std::string_view, int&, std::span<const std::string_view>) override {}
    void VisitRef(std::string_view, ObjectRefField) override {}
    void VisitAsset(std::string_view, AssetRefField) override {}
    void VisitTemplate(std::string_view, const ObjectTemplate*&) override {}
    void VisitList(std::string_view, ListField&) override {}
    void VisitStruct(std::string_view, StructField&) override {}
};

template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value);

namespace detail {

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

// Integers the visitor has no visit of their own for: they go through VisitInteger.
template <class T>
inline constexpr bool kNarrowInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                       !std::is_same_v<T, int> && sizeof(T) <= sizeof(std::int32_t);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
class VectorListField final : public ListField {
public:
    explicit VectorListField(std::vector<T>& items) : items_(items) {}
    std::size_t Size() const override { return items_.size(); }
    void Resize(std::size_t n) override { items_.resize(n); }
    void VisitElement(std::size_t i, FieldVisitor& v) override { Field(v, std::string_view{}, items_[i]); }

private:
    std::vector<T>& items_;
};

template <class T>
class MemberStructField final : public StructField {
public:
    explicit MemberStructField(T& value) : value_(value) {}
    void VisitFields(FieldVisitor& v) override { value_.Fields(v); }

private:
    T& value_;
};

template <class T>
bool Accepts(Object* o) {
    return dynamic_cast<T*>(o) != nullptr;
}

template <class T>
void* CastTo(Object* o) {
    return static_cast<void*>(dynamic_cast<T*>(o));
}

template <class T>
Object* ToObject(void* p) {
    return static_cast<Object*>(static_cast<T*>(p));
}

}  // namespace detail

// Dispatches a member to the visitor by its type. Asset fields are plain pointers
// (`GameConfig* config`): data assets outlive every scene.
template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
                  std::is_same_v<T, std::uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> ||
                  std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                  std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>) {
        v.Visit(name, value);
    } else if constexpr (detail::kNarrowInteger<T>) {
        constexpr auto kMin = static_cast<std::int64_t>(std::numeric_limits<T>::min());
        constexpr auto kMax = static_cast<std::int64_t>(std::numeric_limits<T>::max());
        std::int64_t raw = static_cast<std::int64_t>(value);
        v.VisitInteger(name, raw, kMin, kMax);
        // Visitors hand back only values of the range (a reader refuses the others); one
        // outside it is no value of T and leaves the field as it was.
        if (raw >= kMin && raw <= kMax) value = static_cast<T>(raw);
    } else if constexpr (std::is_enum_v<T>) {
        int raw = static_cast<int>(value);
        v.VisitEnum(name, raw, std::span<const std::string_view>(EnumNames<T>::names));
        value = static_cast<T>(raw);
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        Handle h = value.handle();
        v.VisitRef(name, ObjectRefField{&h, &detail::Accepts<Target>, typeid(Target).name()});
        value = T::FromHandle(h);
    } else if constexpr (std::is_pointer_v<T> && std::is_same_v<T, const ObjectTemplate*>) {
        v.VisitTemplate(name, value);
    } else if constexpr (std::is_pointer_v<T>) {
        using Target = std::remove_const_t<std::remove_pointer_t<T>>;
        void* raw = const_cast<Target*>(value);
        v.VisitAsset(name, AssetRefField{&raw, &detail::Accepts<Target>, &detail::CastTo<Target>,
                                             &detail::ToObject<Target>, typeid(Target).name()});
        value = static_cast<T>(raw);
    } else if constexpr (detail::IsVector<T>::value) {
        detail::VectorListField<typename T::value_type> list(value);
        v.VisitList(name, list);
    } else if constexpr (detail::HasFields<T>) {
        detail::MemberStructField<T> fields(value);
        v.VisitStruct(name, fields);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be a data field");
    }
}

}  // namespace engine
