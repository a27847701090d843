#pragma once
// TriggerGroup: a named set of trigger points on one path. Followers of the path cross
// the triggers of every enabled group. Groups are shared objects like the triggers.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "spline/SplineTrigger.h"

namespace spline {

class TriggerGroup {
public:
    TriggerGroup() = default;
    explicit TriggerGroup(std::string name_) : name(std::move(name_)) {}
    TriggerGroup(const TriggerGroup&) = delete;
    TriggerGroup& operator=(const TriggerGroup&) = delete;

    std::string name;
    bool enabled = true;
    // Order matters only for triggers at the same position: they fire in list order.
    // Null entries are skipped.
    std::vector<std::shared_ptr<SplineTrigger>> triggers;

    // Appends a trigger and returns it.
    std::shared_ptr<SplineTrigger> AddTrigger(double position, TriggerType type, std::string triggerName = {},
                                              SplineTrigger::Callback callback = {});

    // Data: name, enabled, triggers.
    void Fields(engine::FieldVisitor& v);
};

namespace detail {

// A data list of shared objects: resizing makes default objects for new slots.
template <class T>
class SharedListField final : public engine::ListField {
public:
    explicit SharedListField(std::vector<std::shared_ptr<T>>& items) : items_(items) {}
    std::size_t Size() const override { return items_.size(); }
    void Resize(std::size_t n) override {
        items_.resize(n);
        for (auto& item : items_)
            if (!item) item = std::make_shared<T>();
    }
    void VisitElement(std::size_t i, engine::FieldVisitor& v) override {
        if (!items_[i]) items_[i] = std::make_shared<T>();
        engine::Field(v, std::string_view{}, *items_[i]);
    }

private:
    std::vector<std::shared_ptr<T>>& items_;
};

}  // namespace detail

}  // namespace spline
