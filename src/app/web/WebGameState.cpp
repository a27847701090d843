/*
 * Keeps a small record of the running game and writes it out as JSON on request. Two inputs feed
 * the record: raised game events set the phase through a static observer, and FrameDrawn updates
 * the frame counters. Describe joins that record with values looked up at the moment of the call,
 * such as the saved level, the labels and the buttons.
 */
#include "app/web/WebGameState.h"

#include <vector>

#include "app/JsonText.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"
#include "game/economy/Currency.h"
#include "game/levels/LevelSystem.h"
#include "game/services/Utils.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/PauseOverlay.h"

namespace app {

namespace {
// Expects `out` to start with its opening brace: a length above 1 means a field is already there
// and a comma is due. The value is appended as it stands, so text must go through Quoted first,
// while numbers, true, false and nested objects go in bare.
void AppendField(std::string& out, std::string_view name, std::string_view quoted) {
    if (out.size() > 1) out += ',';
    AppendJsonString(out, name);
    out += ':';
    out += quoted;
}

std::string Number(double value, int digits) { return Utils::LimitedFloatWithDot(static_cast<float>(value), digits, true); }

std::string Quoted(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

std::string LabelText(const engine::Ref<engine::UiText>& label) {
    const engine::UiText* text = label.Get();
    return text ? text->text() : std::string();
}
}  // namespace

WebGameState::WebGameState(engine::Engine& engine) : engine_(engine) {
    EventManager::SetRaiseObserver([](GameEventType type, void* self) { Observe(static_cast<int>(type), self); },
                                   this);
}

// The observer holds a raw pointer to this object, so it must be cleared before the object goes;
// an event raised later would otherwise reach freed memory.
WebGameState::~WebGameState() { EventManager::SetRaiseObserver(nullptr, nullptr); }

// `context` is the pointer given at registration. Events not listed here leave the phase as it
// was.
void WebGameState::Observe(int type, void* context) {
    auto& self = *static_cast<WebGameState*>(context);
    switch (static_cast<GameEventType>(type)) {
        case GameEventType::LevelLoaded: self.phase_ = Phase::Menu; break;
        case GameEventType::GameStart: self.phase_ = Phase::Run; break;
        case GameEventType::GameWon: self.phase_ = Phase::Won; break;
        case GameEventType::GameLost: self.phase_ = Phase::Lost; break;
        default: break;
    }
}

void WebGameState::FrameDrawn(double nowMs) {
    ++frames_;
    if (firstFrameMs_ < 0.0) firstFrameMs_ = nowMs;
    lastFrameMs_ = nowMs;
    if (windowStartMs_ < 0.0) windowStartMs_ = nowMs;
    ++windowFrames_;
    // The window closes on the first frame at or past 1000 ms, and the count is divided by the
    // real length: 30 frames over 1200 ms give 25. Until a window closes, fps_ keeps its previous
    // value, 0 at the start.
    if (nowMs - windowStartMs_ >= 1000.0) {
        fps_ = windowFrames_ * 1000.0 / (nowMs - windowStartMs_);
        windowStartMs_ = nowMs;
        windowFrames_ = 0;
    }
}

// {"Name":[x,y],...}: pressable buttons' centres, origin at the canvas' top-left.
std::string WebGameState::Buttons(engine::Vector2 cssSize) const {
    std::vector<engine::Button*> buttons;
    engine_.FindObjectsOfType<engine::Button>(buttons);
    const float sx = cssSize.x / static_cast<float>(engine::Screen::width());
    const float sy = cssSize.y / static_cast<float>(engine::Screen::height());
    std::string out = "{";
    for (const engine::Button* button : buttons) {
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        if (!rect || !button->IsInteractable()) continue;
        const engine::Vector2 centre = rect->worldRect().center();
        // The y axis is flipped because the screen's origin is at the bottom. On a 1080 by 1920
        // screen shown at 360 by 640, a centre of (540, 1500) becomes x 540 / 3 = 180 and y (1920
        // - 1500) / 3 = 140.
        AppendField(out, button->gameObject().name(),
                    "[" + Number(centre.x * sx, 1) + "," +
                        Number((static_cast<float>(engine::Screen::height()) - centre.y) * sy, 1) + "]");
    }
    out += '}';
    return out;
}

// The result refers to text_, which the next call rewrites; a caller that needs it longer must
// copy it.
const std::string& WebGameState::Describe(engine::Vector2 cssSize, bool soundPlaying) {
    // Indexed by the value of Phase, so the names must stay in the order of that enum.
    static constexpr const char* kPhases[] = {"loading", "menu", "run", "won", "lost"};
    std::string levelText;
    if (auto* panel = engine_.FindObjectOfType<GameAssets::Scripts::UI::InGamePanel>(true))
        levelText = LabelText(panel->levelText);
    const double seconds = frames_ > 1 ? (lastFrameMs_ - firstFrameMs_) / 1000.0 : 0.0;

    text_ = "{";
    AppendField(text_, "phase", Quoted(kPhases[static_cast<int>(phase_)]));
    AppendField(text_, "paused", engine_.applicationEvents().paused() ? "true" : "false");
    const auto* pause = engine_.FindObjectOfType<GameAssets::Scripts::UI::PauseOverlay>(true);
    AppendField(text_, "runPaused", pause && pause->paused() ? "true" : "false");
    AppendField(text_, "sound", soundPlaying ? "true" : "false");
    AppendField(text_, "levelText", Quoted(levelText));
    AppendField(text_, "savedLevel", Number(engine::Prefs::GetInt(CorvelFramework::Game::LevelSystem::LevelSystem::levelKey, 0), 0));
    AppendField(text_, "savedMoney",
                Number(engine::Prefs::GetFloat(GameAssets::Scripts::Currency::currencyKey, 0.f), 2));
    AppendField(text_, "buttons", Buttons(cssSize));
    AppendField(text_, "frames", Number(static_cast<double>(frames_), 0));
    AppendField(text_, "fps", Number(fps_, 1));
    AppendField(text_, "seconds", Number(seconds, 3));
    // Frames are counted but time runs between them, hence the minus one: 61 frames spanning 1
    // second average 60. With fewer than two frames `seconds` is 0 and the division is skipped.
    AppendField(text_, "averageFps", Number(seconds > 0.0 ? (frames_ - 1) / seconds : 0.0, 1));
    text_ += '}';
    return text_;
}

}  // namespace app
