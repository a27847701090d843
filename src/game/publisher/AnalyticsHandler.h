#pragma once
// AnalyticsHandler: hands the run's start, loss and win on the event bus to the
// reporter the build wires in. Subscribes each time it is enabled; the subscriptions
// last as long as the main scene's bus.
#include "engine/scene/Component.h"

class Reporter;

class AnalyticsHandler final : public engine::Component {
public:
    Reporter* reporter = nullptr;

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;
};
