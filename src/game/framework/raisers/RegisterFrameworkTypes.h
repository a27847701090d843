#pragma once
// The framework's types for data files: every event, listener, variable and collection
// asset or component under its class name ("FloatGameEvent", "TriggerEnter"), and the
// entry points responses may call on them ("GameEvent" "Raise", "FloatVariable"
// "Value" ...). Call once per registry; the method entries are process-wide and
// registering them again changes nothing.
namespace data {
class ComponentRegistry;
}

namespace Signalry {
class MethodRegistry;
}

void RegisterFrameworkTypes(data::ComponentRegistry& registry);
// Only the entry points (also done by RegisterFrameworkTypes).
void RegisterFrameworkMethods(Signalry::MethodRegistry& methods);
