#include "game/ui/LevelTimer.h"

#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"
#include "game/services/Utils.h"
#include "rx/FrameScheduler.h"

namespace GameAssets::Scripts::UI {

namespace {

void AppendTwoDigits(std::string& out, int value) {
    // One zero is enough padding for the remainders 0 to 59 that the clock passes in.
    if (value < 10) out += '0';
    out += Utils::LimitedFloatWithDot(static_cast<float>(value), 1, true);
}

}  // namespace

void LevelTimer::Awake() { ReserveWatchers(1); }  // the ticking, bound at the start

void LevelTimer::OnEnable() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    engine::Ref<LevelTimer> self(this);
    bus->SubscribeEvent(GameEventType::GameStart, [self] {
        if (LevelTimer* t = self.Get()) t->StartTimer();
    });
    bus->SubscribeEvent(GameEventType::GameEnd, [self] {
        if (LevelTimer* t = self.Get()) t->StopTimer();
    });
}

void LevelTimer::StartTimer() {
    // Ticks at 1, 2, 3 ... s after the start, as a one-second timer restarted at every
    // tick would, without subscribing anew (and allocating) once a second.
    engine::Ref<LevelTimer> self(this);
    timer = rx::Interval(1.f).TakeUntilDisable(*this).Subscribe([self] {
        if (LevelTimer* t = self.Get()) t->Tick();
    });
}

// Only the ticker ends here; the count stays, so elapsedSeconds still answers after the run.
void LevelTimer::StopTimer() { timer.Dispose(); }

void LevelTimer::Tick() {
    ++seconds;
    FormatTime(seconds, text_);
    if (engine::UiText* field = timeTextField.Get()) field->SetText(text_);
}

void LevelTimer::FormatTime(int count, std::string& out) {
    out.clear();
    // For 3725 s, 3725 / 60 = 62 and 62 % 60 = 2, while 3725 % 60 = 5, which gives 02:05.
    AppendTwoDigits(out, (count / 60) % 60);
    out += ':';
    AppendTwoDigits(out, count % 60);
}

void LevelTimer::Fields(engine::FieldVisitor& v) { engine::Field(v, "timeTextField", timeTextField); }

}  // namespace GameAssets::Scripts::UI
