#include "app/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiText.h"
#include "game/core/GameConfig.h"
#include "game/player/PlayerMovement.h"
#include "game/shop/UpgradeButton.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UIManager.h"
#include "game/weapon/PlayerShootHandler.h"

namespace app {
namespace {

using GameAssets::Scripts::GameConfig;
using GameAssets::Scripts::UI::PanelBase;
using GameAssets::Scripts::UI::PanelType;
using GameAssets::Scripts::UI::UIManager;

// Frames a person gives a screen before touching it: the menu's fade and the shop's
// slide are over, a panel's header has landed.
constexpr int kMenuSettle = 45;
constexpr int kPanelSettle = 40;
constexpr int kRetryFrames = 30;     // a tap that changed nothing is tried again
constexpr int kPlanEvery = 3;        // frames between looks at the track
constexpr float kWallSight = 120.f;  // a wall this far ahead already steers the gate choice
constexpr float kMaxDragPx = 120.f;  // a brisk swipe, per frame
constexpr float kDragMargin = 80.f;  // the finger is lifted and put back before the screen's edge

bool Showing(const PanelBase* panel) { return panel && panel->gameObject().activeInHierarchy(); }

// The price a shop button shows ("$12", "$1.5"); buttons without one sort last.
float ShownPrice(const UpgradeButton& b) {
    const engine::UiText* text = b.currencyText.Get();
    // The huge value stands for no price, so such a button is chosen only when no priced one can
    // be tapped.
    if (!text || text->text().size() < 2 || text->text()[0] != '$') return 1e30f;
    // Parsing stops at the first character that is not part of the number: "$1.5K" reads as 1.5.
    return std::strtof(text->text().c_str() + 1, nullptr);
}

bool GreyedOut(const UpgradeButton& b) {
    for (const auto& image : b.disableImages)
        if (const engine::SceneObject* o = image.Get(); o && o->activeInHierarchy()) return true;
    return false;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine, bool buy, BotSkill skill, std::uint64_t seed)
    : engine_(engine), buy_(buy), skill_(std::move(skill)), rng_(seed ^ 0xB07F1A6E5ull) {
    form_ = skill_;
    // The bot is part of the process whose frames are counted: what it looks at each
    // frame goes into storage kept from frame to frame, with room for a level's things.
    track_.Reserve(kThings);
    ahead_.reserve(kThings);
    planner_.Reserve(kThings);
    shop_.reserve(kShopButtons);
    engine_.Service<engine::Input>().AddSource(*this);
}

AutoplayBot::~AutoplayBot() { engine_.Service<engine::Input>().RemoveSource(*this); }

AutoplayBot::Screen AutoplayBot::Look() {
    if (!ui_) ui_ = engine::Ref<UIManager>(engine_.FindObjectOfType<UIManager>());
    const UIManager* ui = ui_.Get();
    if (!ui) return Screen::None;
    // The end panels are tested first, so one shown over the in-game panel decides the screen.
    if (Showing(ui->GetPanel(PanelType::Success))) return Screen::Success;
    if (Showing(ui->GetPanel(PanelType::Fail))) return Screen::Fail;
    if (Showing(ui->GetPanel(PanelType::Main))) return Screen::Menu;
    if (Showing(ui->GetPanel(PanelType::InGame))) return Screen::Run;
    return Screen::None;
}

void AutoplayBot::Feed(engine::Input& input, int) {
    if (releaseNext_) {
        Lift(input);
        return;
    }
    const Screen now = Look();
    if (now != screen_) {
        screen_ = now;
        screenFrames_ = 0;
        cooldown_ = 0;
        if (fingerDown_) {
            Lift(input);
            return;
        }
        if (now == Screen::Run) {
            track_.Scan(engine_);
            ahead_.reserve(track_.size());  // a longer level than any before
            planner_.Reserve(track_.size());
            // A new run: nothing planned or judged yet, and the day's form drawn.
            form_ = skill_;
            if (skill_.spread > 0) {
                auto vary = [&](float v) { return v * rng_.Range(1.f - skill_.spread, 1.f + skill_.spread); };
                form_.reactionSeconds = vary(skill_.reactionSeconds);
                form_.steerHertz = vary(skill_.steerHertz);
                form_.steerDamping = vary(skill_.steerDamping);
            }
            plansKept_ = static_cast<std::size_t>(std::lround(form_.reactionSeconds * 60.f / kPlanEvery));
            targetLane_ = aim_ = track_.pendingX();
            aimSpeed_ = 0;
            plans_.clear();
            rows_.clear();
            shunned_.clear();
        }
    }
    ++screenFrames_;
    if (cooldown_ > 0) {
        --cooldown_;
        if (now != Screen::Run) return;
    }
    const UIManager* ui = ui_.Get();
    switch (now) {
        case Screen::Menu: InMenu(input); break;
        case Screen::Run: InRun(input); break;
        case Screen::Success: OnPanel(input, ui->GetPanel(PanelType::Success)->gameObject()); break;
        case Screen::Fail: OnPanel(input, ui->GetPanel(PanelType::Fail)->gameObject()); break;
        case Screen::None: track_.Clear(); break;
    }
}

void AutoplayBot::InMenu(engine::Input& input) {
    if (screenFrames_ < kMenuSettle) return;
    // Buys one upgrade per call and comes back for the next after the cooldown; the run is started
    // once nothing can be bought.
    if (buy_ && BuyOne(input)) return;
    engine::Vector2 at;
    if (EmptySpot(at)) {
        Tap(input, at);
        cooldown_ = kRetryFrames;
    }
}

bool AutoplayBot::BuyOne(engine::Input& input) {
    std::vector<UpgradeButton*>& shop = shop_;
    shop.clear();
    engine_.FindObjectsOfType(shop);
    UpgradeButton* cheapest = nullptr;
    engine::Vector2 at, best;
    for (UpgradeButton* b : shop) {
        engine::Button* button = b->gameObject().GetComponent<engine::Button>();
        if (GreyedOut(*b) || !button || !TapTarget(*button, at)) continue;
        if (!cheapest || ShownPrice(*b) < ShownPrice(*cheapest)) {
            cheapest = b;
            best = at;
        }
    }
    if (!cheapest) return false;
    Tap(input, best);
    cooldown_ = 3;  // the buttons redraw after a purchase
    return true;
}

void AutoplayBot::InRun(engine::Input& input) {
    const PlayerMovement* character = track_.character();
    const GameConfig* config = GameConfig::Instance();
    if (!character || !config) return;
    if (!fingerDown_) {
        finger_ = engine::Vector2(engine::Screen::kDefaultWidth * 0.5f, engine::Screen::kDefaultHeight * 0.3f);
        input.PressFinger(0, finger_);
        fingerDown_ = true;
        return;
    }
    if (screenFrames_ % kPlanEvery == 1) targetLane_ = Plan(PlayerShootHandler::Instance(), *character, *config);
    // A drag of p pixels asks for p x Sensitivity x dt lane units; ask for what is
    // still missing once the pending glide is counted.
    const float dt = engine_.time().deltaTime;
    const float perPixel = config->Sensitivity * dt;
    if (perPixel <= 0) return;
    const float aim = Aim(targetLane_, config->ClampedXValue, dt);
    float px = (aim - track_.pendingX()) / perPixel;
    px = std::fmax(-kMaxDragPx, std::fmin(kMaxDragPx, px));
    if (std::fabs(px) < 0.5f) return;
    const float x = finger_.x + px;
    if (x < kDragMargin || x > engine::Screen::kDefaultWidth - kDragMargin) {
        Lift(input);  // put back in the middle at the next frame
        return;
    }
    finger_.x = x;
    input.MoveFinger(0, finger_);
}

float AutoplayBot::Plan(const PlayerShootHandler* shooter, const PlayerMovement& character, const GameConfig& config) {
    track_.Look(LanePlanner::kLookBehind, LanePlanner::kLookAhead, ahead_);
    const ShootType shooting = shooter ? shooter->shootType : ShootType::Single;
    Motion motion;
    motion.z = track_.characterZ();
    motion.lane = track_.laneX();
    motion.heading = track_.pendingX();
    motion.speed = character.currentSpeed;
    motion.glidePerSecond = config.HorizontalMovementDampening * config.HorizontalTranslateSpeed;
    motion.limit = config.ClampedXValue;
    motion.wallAhead = track_.WallAhead(kWallSight);
    if (skill_.wrongChoiceShare > 0) JudgeRows(shooting, motion.wallAhead > 0);
    const float planned = planner_.Choose(ahead_, motion, shooting, shunned_);
    if (plansKept_ == 0) return planned;
    // A person acts now on what was seen a reaction time ago; before the first plan has
    // aged that long, the finger keeps where it was going.
    plans_.push_back(planned);
    if (plans_.size() <= plansKept_) return targetLane_;
    const float due = plans_.front();
    plans_.erase(plans_.begin());
    return due;
}

// A row is the gates side by side at one depth; it is judged when it first shows.
void AutoplayBot::JudgeRows(ShootType shooting, bool wallAhead) {
    for (const TrackThing& thing : ahead_) {
        if (thing.kind != ThingKind::Gate || !thing.gate) continue;
        const bool judged = std::any_of(rows_.begin(), rows_.end(),
                                        [&](const Row& r) { return std::fabs(r.z - thing.zMin) < 1.f; });
        if (judged) continue;
        row_.clear();
        for (const TrackThing& other : ahead_)
            if (other.kind == ThingKind::Gate && other.gate && std::fabs(other.zMin - thing.zMin) < 1.f)
                row_.push_back(other);
        std::sort(row_.begin(), row_.end(), [&](const TrackThing& a, const TrackThing& b) {
            return LanePlanner::GateWorth(a, shooting, wallAhead) > LanePlanner::GateWorth(b, shooting, wallAhead);
        });
        Row row{thing.zMin, nullptr};
        if (row_.size() >= 2) {
            const float best = LanePlanner::GateWorth(row_[0], shooting, wallAhead);
            const float next = LanePlanner::GateWorth(row_[1], shooting, wallAhead);
            // Every close row draws, so one misjudged row does not shift the draws of the next.
            const bool close = next > 0 && best - next <= skill_.closeShare * best;
            const bool wrong = rng_.value() < skill_.wrongChoiceShare;
            if (close && wrong) {
                row.shunned = row_[0].gate;
                shunned_.push_back(row.shunned);
            }
        }
        rows_.push_back(row);
    }
}

float AutoplayBot::Aim(float target, float limit, float dt) {
    if (form_.steerHertz <= 0) return target;
    // A damped spring: pulled towards the target, held back by its own speed.
    const float w = 2.f * 3.14159265f * form_.steerHertz;
    aimSpeed_ += (w * w * (target - aim_) - 2.f * form_.steerDamping * w * aimSpeed_) * dt;
    aim_ += aimSpeed_ * dt;
    if (std::fabs(aim_) > limit) {
        aim_ = std::copysign(limit, aim_);
        aimSpeed_ = 0;
    }
    return aim_;
}

void AutoplayBot::OnPanel(engine::Input& input, engine::SceneObject& panel) {
    if (screenFrames_ < kPanelSettle) return;
    buttons_.clear();
    panel.GetComponentsInChildren(buttons_);
    engine::Vector2 at;
    // Taps the first button that can be reached, in the order the search returns them, and tries
    // again after the cooldown if the panel is still up.
    for (engine::Button* b : buttons_) {
        if (!TapTarget(*b, at)) continue;
        Tap(input, at);
        cooldown_ = kRetryFrames;
        return;
    }
}

bool AutoplayBot::TapTarget(engine::Button& button, engine::Vector2& at) const {
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect || !button.IsInteractable()) return false;
    const engine::Rect r = rect->worldRect();
    at = engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // A button covered at its centre by another is refused, since the hit test must return this
    // very one. The point is written even then, so callers use it only on true.
    return engine::UiHitTest::ButtonAt(engine_, at) == &button;
}

// The lower middle of the screen first, where a thumb rests; anything the interface
// covers is left alone.
bool AutoplayBot::EmptySpot(engine::Vector2& at) const {
    const float w = engine::Screen::kDefaultWidth, h = engine::Screen::kDefaultHeight;
    for (float fy : {0.3f, 0.45f, 0.6f, 0.2f, 0.7f})
        for (float fx : {0.5f, 0.3f, 0.7f}) {
            at = engine::Vector2(w * fx, h * fy);
            if (!engine::UiHitTest::IsOverUi(engine_, at)) return true;
        }
    return false;
}

void AutoplayBot::Tap(engine::Input& input, engine::Vector2 at) {
    input.PressFinger(0, at);
    fingerDown_ = true;
    // Makes the next Feed lift the finger before anything else, so press and release reach the
    // game in separate frames.
    releaseNext_ = true;
}

void AutoplayBot::Lift(engine::Input& input) {
    input.ReleaseFinger(0);
    fingerDown_ = false;
    releaseNext_ = false;
}

}  // namespace app
