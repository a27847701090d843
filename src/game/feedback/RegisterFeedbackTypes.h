#pragma once
// Makes the sound and vibration services known to data files by class name, with the
// entry points their buttons call.
namespace data {
class ComponentRegistry;
}

void RegisterFeedbackTypes(data::ComponentRegistry& registry);
