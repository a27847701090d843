/*
 * Update counts frames and time, and when updateInterval is reached turns them into the two
 * figures and starts counting afresh. The figures are averages over the last full interval. The
 * text is rebuilt and shown every frame, in the field or as a label.
 */
#include "game/tools/FPSDisplay.h"

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenLabels.h"
#include "engine/ui/UiText.h"
#include "game/services/Utils.h"

namespace {

float RoundTo2(float value) { return std::round(value * 100.f) / 100.f; }

}  // namespace

// 30 frames in 0.5 s give 60. It needs a running interval: just after Update's reset both counters
// are 0.
float FPSDisplay::GetIntervalFPS() const {
    return static_cast<float>(intervalFrameCount) / elapsedIntervalTime;
}

float FPSDisplay::GetIntervalFrameMS() const {
    // The inverse in milliseconds: 0.5 s over 30 frames gives 16.67.
    return elapsedIntervalTime * 1000.f / static_cast<float>(intervalFrameCount);
}

const std::string& FPSDisplay::GetFPSText() {
    text_.assign("FPS: ");
    text_ += Utils::LimitedFloatWithDot(fps_, 2, true);
    text_ += " (";
    text_ += Utils::LimitedFloatWithDot(frameMS_, 2, true);
    text_ += " ms)";
    return text_;
}

void FPSDisplay::Update() {
    ++intervalFrameCount;
    elapsedIntervalTime += engine::Time::unscaledDeltaTime();
    if (elapsedIntervalTime >= updateInterval) {
        fps_ = RoundTo2(GetIntervalFPS());
        frameMS_ = RoundTo2(GetIntervalFrameMS());
        // The time past updateInterval is already in the figures, so nothing is carried over.
        elapsedIntervalTime = 0.f;
        intervalFrameCount = 0;
    }
    if (engine::UiText* field = textField.Get()) {
        field->SetText(GetFPSText());
        return;
    }
    // The style is set before DrawLabel because right alignment measures the text with it.
    style.fontSize = size;
    style.bold = true;
    style.textColor = colour;
    DrawLabel();
}

engine::Rect FPSDisplay::LabelRect(int screenWidth) {
    float x = position.x;
    // On a screen 1080 wide, with offset 16 and text 150 wide, x is 914, so the text ends 16 from
    // the right edge.
    if (alignment == Alignment::Right)
        x = static_cast<float>(screenWidth) - position.x - style.CalcWidth(GetFPSText());
    return engine::Rect(x, position.y, LABEL_WIDTH, LABEL_HEIGHT);
}

void FPSDisplay::DrawLabel() {
    const engine::Rect rect = LabelRect(engine::Screen::width());
    engine::Engine::Current().Service<engine::ScreenLabels>().Label(rect, GetFPSText(), style);
}

void FPSDisplay::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "size", size);
    engine::Field(v, "position", position);
    engine::Field(v, "alignment", alignment);
    engine::Field(v, "colour", colour);
    engine::Field(v, "updateInterval", updateInterval);
    engine::Field(v, "textField", textField);
}
