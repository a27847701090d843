/*
 * Moves declared field values between two instances through a temporary flat list, without knowing
 * their type. Both public entry points wrap the two Fields calls in lambdas and meet in CopyWith,
 * which owns the list and runs the recording visitor before the writing one. Field names are
 * ignored by both, so order and type alone pair a value with its target. Scene references pass
 * through the remap, while assets and templates are copied as pointers and stay shared.
 */
#include "data/FieldCopier.h"

// Two walks over the same declaration: the first records every value in visiting order,
// the second writes them back in that order. A type visits its fields the same way each
// time, so the n-th value read is the n-th value written; lists record their length
// first so the copy can be resized before its elements are visited.
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace data {
namespace {

// A list's length, kept apart from the uint64_t values (std::size_t may be the same type).
struct ListLength {
    std::size_t n = 0;
};

using Value = std::variant<bool, int, std::int64_t, std::uint64_t, float, double, std::string, engine::Vector2,
                           engine::Vector3, engine::Vector4, engine::Quaternion, engine::Color, engine::Handle, void*,
                           const engine::ObjectTemplate*, ListLength>;

// Reads the source fields and leaves them unchanged, although the visitor interface passes them as
// mutable references. The stored alternative follows from the field's type, so a new kind of field
// needs an entry in Value and an override in both visitors.
class Recorder final : public engine::FieldVisitor {
public:
    explicit Recorder(std::vector<Value>& out) : out_(out) {}
    void Visit(std::string_view, bool& v) override { out_.emplace_back(v); }
    void Visit(std::string_view, int& v) override { out_.emplace_back(v); }
    void Visit(std::string_view, std::int64_t& v) override { out_.emplace_back(v); }
    void Visit(std::string_view, std::uint64_t& v) override { out_.emplace_back(v); }
    void Visit(std::string_view, float& v) override { out_.emplace_back(v); }
    void Visit(std::string_view, double& v) override { out_.emplace_back(v); }
    void Visit(std::string_view, std::string& v) override { out_.emplace_back(v); }
    void Visit(std::string_view, engine::Vector2& v) override { out_.emplace_back(v); }
    void Visit(std::string_view, engine::Vector3& v) override { out_.emplace_back(v); }
    void Visit(std::string_view, engine::Vector4& v) override { out_.emplace_back(v); }
    void Visit(std::string_view, engine::Quaternion& v) override { out_.emplace_back(v); }
    void Visit(std::string_view, engine::Color& v) override { out_.emplace_back(v); }
    // Enums travel as plain ints; the names matter only for reading text.
    void VisitEnum(std::string_view, int& v, std::span<const std::string_view>) override { out_.emplace_back(v); }
    // The source's handle is stored as it is, because the remap is applied when writing.
    void VisitRef(std::string_view, engine::ObjectRefField f) override { out_.emplace_back(*f.handle); }
    void VisitAsset(std::string_view, engine::AssetRefField f) override { out_.emplace_back(*f.slot); }
    void VisitTemplate(std::string_view, const engine::ObjectTemplate*& v) override { out_.emplace_back(v); }
    void VisitList(std::string_view, engine::ListField& list) override {
        // A list of ints holding 5 and 7 becomes three entries: ListLength 2, then 5, then 7.
        out_.emplace_back(ListLength{list.Size()});
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
    }
    // A struct adds no entry of its own; its fields simply follow in sequence.
    void VisitStruct(std::string_view, engine::StructField& fields) override { fields.VisitFields(*this); }

private:
    std::vector<Value>& out_;
};

// Consumes the recorded values from front to back. The position is not reset, so each copy needs a
// new instance.
class Player final : public engine::FieldVisitor {
public:
    Player(const std::vector<Value>& in, const FieldCopier::Remap& remap) : in_(in), remap_(remap) {}
    void Visit(std::string_view, bool& v) override { Next(v); }
    void Visit(std::string_view, int& v) override { Next(v); }
    void Visit(std::string_view, std::int64_t& v) override { Next(v); }
    void Visit(std::string_view, std::uint64_t& v) override { Next(v); }
    void Visit(std::string_view, float& v) override { Next(v); }
    void Visit(std::string_view, double& v) override { Next(v); }
    void Visit(std::string_view, std::string& v) override { Next(v); }
    void Visit(std::string_view, engine::Vector2& v) override { Next(v); }
    void Visit(std::string_view, engine::Vector3& v) override { Next(v); }
    void Visit(std::string_view, engine::Vector4& v) override { Next(v); }
    void Visit(std::string_view, engine::Quaternion& v) override { Next(v); }
    void Visit(std::string_view, engine::Color& v) override { Next(v); }
    void VisitEnum(std::string_view, int& v, std::span<const std::string_view>) override { Next(v); }
    void VisitRef(std::string_view, engine::ObjectRefField f) override {
        // Read into a local first, so a mismatch leaves the target's handle alone. With an empty
        // remap the copy refers to the same object as the source.
        engine::Handle h;
        if (Next(h)) *f.handle = remap_ ? remap_(h) : h;
    }
    void VisitAsset(std::string_view, engine::AssetRefField f) override { Next(*f.slot); }
    void VisitTemplate(std::string_view, const engine::ObjectTemplate*& v) override { Next(v); }
    void VisitList(std::string_view, engine::ListField& list) override {
        ListLength length;
        // Without a recorded length the list keeps its size and its elements are not visited.
        if (!Next(length)) return;
        list.Resize(length.n);
        for (std::size_t i = 0; i < length.n; ++i) list.VisitElement(i, *this);
    }
    void VisitStruct(std::string_view, engine::StructField& fields) override { fields.VisitFields(*this); }

private:
    // False (and the value untouched) if the two walks disagree, which only a type whose
    // Fields depends on its state could cause.
    template <class T>
    bool Next(T& out) {
        // A failed match does not advance the position. If the next value is an int and the target
        // asks for a bool, the bool is skipped and the int waits for the next int field.
        if (at_ >= in_.size()) return false;
        const T* v = std::get_if<T>(&in_[at_]);
        if (!v) return false;
        ++at_;
        out = *v;
        return true;
    }

    const std::vector<Value>& in_;
    // Holding a reference is enough even for the default argument: that temporary lives until the
    // public copy call returns, longer than this visitor.
    const FieldCopier::Remap& remap_;
    std::size_t at_ = 0;
};

}  // namespace

void FieldCopier::Copy(engine::Component& from, engine::Component& to, const Remap& remap) {
    CopyWith([&](engine::FieldVisitor& v) { from.Fields(v); }, [&](engine::FieldVisitor& v) { to.Fields(v); },
             remap);
}

// The source is read completely before the first write, so writing to the target cannot affect
// what is recorded.
void FieldCopier::CopyWith(const std::function<void(engine::FieldVisitor&)>& visitFrom,
                           const std::function<void(engine::FieldVisitor&)>& visitTo, const Remap& remap) {
    std::vector<Value> values;
    Recorder recorder(values);
    visitFrom(recorder);
    Player player(values, remap);
    visitTo(player);
}

}  // namespace data
