#pragma once
// LevelTimer: the run's clock. From GameStart it counts whole seconds of game time and
// shows them as minutes and seconds ("01:05"; the minutes wrap after 59); it stops at
// GameEnd or when the component is disabled. Each run has a fresh main scene, so the
// count is never reset.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "rx/Disposable.h"

namespace engine {
class UiText;
}

namespace GameAssets::Scripts::UI {

class LevelTimer final : public engine::Component {
public:
    engine::Ref<engine::UiText> timeTextField;

    int elapsedSeconds() const { return seconds; }

    // A new ticker replaces the handle of any earlier one without stopping it.
    void StartTimer();
    void StopTimer();

    // "mm:ss" of a count of seconds, into `out` (its storage is reused).
    static void FormatTime(int count, std::string& out);

    void Awake() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Tick();

    int seconds = 0;  // whole seconds since the start
    rx::Disposable timer;
    std::string text_;
};

}  // namespace GameAssets::Scripts::UI
