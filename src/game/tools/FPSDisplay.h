#pragma once
// FPSDisplay: the frames-per-second read-out. It counts frames and real (unscaled) time
// over half-second intervals and shows the last interval's figures as
// "FPS: 60 (16.67 ms)", in its text field when it has one, otherwise as a label drawn
// straight on the screen at an offset from the top-left (or top-right) corner.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GuiStyle.h"

namespace engine {
class UiText;
}

class FPSDisplay final : public engine::Component {
public:
    enum class Alignment { Left = 0, Right = 1 };

    static constexpr float LABEL_WIDTH = 200.f;
    static constexpr float LABEL_HEIGHT = 100.f;

    float fps() const { return fps_; }
    void set_fps(float value) { fps_ = value; }
    float frameMS() const { return frameMS_; }
    void set_frameMS(float value) { frameMS_ = value; }

    engine::GuiStyle style;
    int size = 16;
    engine::Vector2 position = engine::Vector2(16.f, 16.f);
    Alignment alignment = Alignment::Left;
    engine::Color colour = engine::Color(0.f, 1.f, 0.f, 1.f);
    float updateInterval = 0.5f;  // seconds of real time
    float elapsedIntervalTime = 0.f;
    int intervalFrameCount = 0;
    engine::Ref<engine::UiText> textField;

    float GetIntervalFPS() const;
    float GetIntervalFrameMS() const;
    // The read-out's text; the returned string is reused by the next call.
    const std::string& GetFPSText();
    // Where the on-screen label goes, in screen pixels from the top-left corner.
    engine::Rect LabelRect(int screenWidth);

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // The on-screen pass, for a read-out without a text field.
    void DrawLabel();

    float fps_ = 0.f;
    float frameMS_ = 0.f;
    std::string text_;
};

template <>
struct engine::EnumNames<FPSDisplay::Alignment> {
    static constexpr std::array<std::string_view, 2> names = {"Left", "Right"};
};
