/*
 * Creates triggers shared between the group's list and the caller, and exposes the group's data,
 * wrapping the trigger list in SharedListField so that a visitor can resize it and finds an object
 * in each slot it visits.
 */
#include "spline/TriggerGroup.h"

#include <utility>

namespace spline {

std::shared_ptr<SplineTrigger> TriggerGroup::AddTrigger(double position, TriggerType type, std::string triggerName,
                                                        SplineTrigger::Callback callback) {
    auto trigger = std::make_shared<SplineTrigger>(std::move(triggerName), position, type);
    if (callback) trigger->AddListener(std::move(callback));
    triggers.push_back(trigger);
    return trigger;
}

void TriggerGroup::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "name", name);
    engine::Field(v, "enabled", enabled);
    detail::SharedListField<SplineTrigger> list(triggers);
    v.VisitList("triggers", list);
}

}  // namespace spline
