#pragma once
// ReferenceFields: the references among the declared fields of a component or asset
// (scene objects and components, assets, templates), each with its field path as load
// errors name it ("valueText", "planks[2]", "pools[3].Template") and whether it is set.
// Lists and structs are walked through; plain values are skipped.
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace app {

class ReferenceFields final : public engine::SkipFieldVisitor {
public:
    struct Reference {
        std::string path;
        bool set = false;
        bool inList = false;                           // an element of a list field
        const engine::ObjectTemplate* tmpl = nullptr;  // a set template field
    };

    // Fields() takes a mutable target; nothing is written back but what was read.
    template <class T>
    static std::vector<Reference> Of(T& target) {
        ReferenceFields walk;
        target.Fields(walk);
        return std::move(walk.found_);
    }

    void VisitRef(std::string_view name, engine::ObjectRefField field) override;
    void VisitAsset(std::string_view name, engine::AssetRefField field) override;
    void VisitTemplate(std::string_view name, const engine::ObjectTemplate*& value) override;
    void VisitList(std::string_view name, engine::ListField& list) override;
    void VisitStruct(std::string_view name, engine::StructField& fields) override;

private:
    ReferenceFields() = default;
    // A list element arrives without a name: its path is the element's.
    std::string PathOf(std::string_view name) const;
    void Add(std::string_view name, bool set, const engine::ObjectTemplate* tmpl = nullptr);

    std::string prefix_;   // the struct being walked
    std::string element_;  // the list element being walked, "" outside one
    std::vector<Reference> found_;
};

}  // namespace app
