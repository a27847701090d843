/*
 * Turns game events and a look at the scene after every tick into one LevelResult per level.
 * OnEvent only sets flags; Sample acts on them, opening a run with Begin, adding up shots, gates
 * and knocks while started_ holds, and closing it with End. End fixes the outcome, time and
 * distance, then endFrame_ marks a wait before Finish reads the money and stores the result.
 * GiveUp cuts this short for a level that does not end.
 */
#include "app/autoplay/LevelRecorder.h"

#include <cmath>
#include <limits>

#include "app/autoplay/TrackView.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/economy/Currency.h"
#include "game/levels/GameLevelSystem.h"
#include "game/levels/LevelManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UpgradePart.h"
#include "game/services/PoolManager.h"
#include "game/shop/UpgradeButton.h"
#include "game/track/Gate.h"

namespace app {
namespace {

constexpr int kPanelDelayFrames = 60;  // the end panel shows a second after the end
constexpr float kNearUnits = 3.f;      // a loss is put down to what lies this close

}  // namespace

void LevelRecorder::OnEvent(GameEventType type, void* context) {
    auto* self = static_cast<LevelRecorder*>(context);
    // Noted now, acted on in Sample: the scene is mid-frame while the bus raises.
    switch (type) {
        case GameEventType::GameStart: self->pendingStart_ = true; break;
        // The sign carries the outcome and 0 means no end is waiting; if both events come before
        // the next Sample, the later one stands.
        case GameEventType::GameWon: self->pendingEnd_ = 1; break;
        case GameEventType::GameLost: self->pendingEnd_ = -1; break;
        case GameEventType::LevelLoaded: ++self->levelsLoaded_; break;
        default: break;
    }
}

// Counts from the last stored result, not from the run's start, so time spent in the menu and on
// the end panel uses up PlayLevels' frame cap too.
int LevelRecorder::framesSinceLastEnd() const { return engine_.time().frameCount - lastEndFrame_; }

float LevelRecorder::Balance() const {
    const auto* currency = GameAssets::Scripts::Currency::Instance();
    return currency ? currency->CurrentCurrency() : 0.f;
}

float LevelRecorder::CharacterZ() const {
    const PlayerMovement* c = character_.Get();
    return c && c->root ? c->root->position().z : 0.f;
}

// The order matters: a start is handled first so that an end noted in the same frame still has a
// run to close, and the counters run before End so the last frame's shots, gates and knocks are
// included. An end with no run open is dropped.
void LevelRecorder::Sample(const TrackView* track) {
    track_ = track;
    if (pendingStart_) {
        pendingStart_ = false;
        Begin();
    }
    if (started_) {
        CountShots();
        CountGates();
        CountKnocks();
    }
    if (pendingEnd_ != 0) {
        const bool won = pendingEnd_ > 0;
        pendingEnd_ = 0;
        if (started_) End(won);
    }
    // An end at frame 500 is stored at frame 560, so money credited in between still counts
    // towards the level.
    if (endFrame_ >= 0 && engine_.time().frameCount - endFrame_ >= kPanelDelayFrames) Finish();
}

// Chapters are counted from 1 for the player, as levels are.
void LevelRecorder::Place() {
    if (const auto* manager = engine_.FindObjectOfType<GameAssets::Scripts::Level::LevelManager>()) {
        if (const auto* system = manager->levelSystem) {
            current_.level = system->VirtualLevelIndexForUI() + 1;
            current_.chapter = system->CurrentChapterIndex() + 1;
        }
    }
}

void LevelRecorder::Begin() {
    current_ = LevelResult{};
    Place();
    started_ = true;
    endFrame_ = -1;
    startFrame_ = engine_.time().frameCount;
    character_ = engine::Ref<PlayerMovement>(engine_.FindObjectOfType<PlayerMovement>());
    wasKnocked_ = false;
    // Needs character_ set just above, since CharacterZ reads through it.
    startZ_ = CharacterZ();
    startMoney_ = Balance();
    bullets_.clear();
    bulletWasActive_.clear();
    gates_.clear();
    gateWasUsed_.clear();
    pools_ = engine::Ref<GameAssets::Scripts::PoolManager>(engine_.FindObjectOfType<GameAssets::Scripts::PoolManager>());
    if (const auto* pools = pools_.Get()) {
        for (std::size_t i = 0; i < pools->pools.size() && i < pools->pooledItems().size(); ++i)
            if (pools->pools[i].Name == "Bullet") bullets_ = pools->pooledItems()[i];
    }
    // All flags start at 0, so a bullet already in flight now is counted by the CountShots that
    // follows in the same Sample.
    bulletWasActive_.assign(bullets_.size(), 0);
    std::vector<Gate*> gates;
    engine_.FindObjectsOfType(gates);
    for (Gate* g : gates) gates_.emplace_back(g);
    gateWasUsed_.assign(gates_.size(), 0);
}

// A bullet counts when it is seen in flight for the first time since it was last seen
// back in its pool (one taken back and fired again within one frame counts once).
void LevelRecorder::CountShots() {
    if (const auto* pools = pools_.Get()) {
        for (std::size_t i = 0; i < pools->pools.size() && i < pools->pooledItems().size(); ++i)
            if (pools->pools[i].Name == "Bullet" && pools->pooledItems()[i].size() != bullets_.size()) {
                bullets_ = pools->pooledItems()[i];  // the pool grew
                // Flags stay matched to bullets by index; added entries start at 0, so one fired
                // in the very frame the pool grew still counts.
                bulletWasActive_.resize(bullets_.size(), 0);
            }
    }
    for (std::size_t i = 0; i < bullets_.size(); ++i) {
        const engine::SceneObject* o = bullets_[i].Get();
        const bool active = o && o->activeSelf();
        // Only the change from inactive to active counts: seen as off, on, on, off, on, a bullet
        // makes two shots.
        if (active && !bulletWasActive_[i]) ++current_.shots;
        bulletWasActive_[i] = active;
    }
}

// A gate the character runs through hides its centre; its neighbours only shut.
void LevelRecorder::CountGates() {
    for (std::size_t i = 0; i < gates_.size(); ++i) {
        const Gate* g = gates_[i].Get();
        if (!g || gateWasUsed_[i]) continue;
        const engine::SceneObject* center = g->center.Get();
        if (center && !center->activeSelf()) {
            // Unlike a bullet's flag this one is not cleared during the run, so a gate counts once
            // at most.
            gateWasUsed_[i] = 1;
            ++current_.gates;
        }
    }
}

// Counts the moment a knock begins, however many frames it lasts; a missing character reads as not
// knocked.
void LevelRecorder::CountKnocks() {
    const PlayerMovement* c = character_.Get();
    const bool knocked = c && c->isObstacleHit;
    if (knocked && !wasKnocked_) ++current_.knocks;
    wasKnocked_ = knocked;
}

void LevelRecorder::End(bool won) {
    current_.won = won;
    // Frames become seconds at the fixed step PlayLevels ticks with: 1800 frames give 30 s.
    current_.seconds = static_cast<float>(engine_.time().frameCount - startFrame_) * (1.f / 60.f);
    current_.distance = CharacterZ() - startZ_;
    if (!won) {
        current_.where = "track";
        float nearest = std::numeric_limits<float>::max();
        if (track_) {
            std::vector<TrackThing> near;
            track_->LookAround(kNearUnits, kNearUnits, near);
            const float z = track_->characterZ();
            for (const TrackThing& t : near) {
                // Distance along the track to the thing's closer end, whatever its lane: for a
                // thing from z 10 to 12 and a character at 11.5 it is 0.5. On a tie the first one
                // found is kept.
                const float dz = std::fmin(std::fabs(t.zMin - z), std::fabs(t.zMax - z));
                if (dz < nearest) {
                    nearest = dz;
                    current_.where = std::string(KindName(t.kind));
                }
            }
        }
    }
    started_ = false;
    endFrame_ = engine_.time().frameCount;
}

// Gives 0 when no button has an upgrade part.
float LevelRecorder::CheapestUpgrade() const {
    std::vector<UpgradeButton*> shop;
    engine_.FindObjectsOfType(shop, true);  // the shop hides during a run
    float cheapest = 0;
    for (UpgradeButton* b : shop)
        if (b->upgradePart) {
            const float price = b->upgradePart->CurrentPrice();
            if (cheapest == 0 || price < cheapest) cheapest = price;
        }
    return cheapest;
}

void LevelRecorder::Finish() {
    current_.money = Balance() - startMoney_;
    current_.cheapestUpgrade = CheapestUpgrade();
    // PlayLevels watches the size of this list, so the result must be complete before it is added.
    results_.push_back(current_);
    endFrame_ = -1;
    lastEndFrame_ = engine_.time().frameCount;
}

// Stores exactly one result on every path, without the panel wait, because PlayLevels reads the
// last result straight afterwards. A level that has already ended keeps its own outcome and the
// reason is not used.
void LevelRecorder::GiveUp(const TrackView* track, std::string why) {
    track_ = track;
    if (endFrame_ >= 0) {
        Finish();
        return;
    }
    if (started_) {
        End(false);
    } else {
        current_ = LevelResult{};
        Place();
        current_.seconds = static_cast<float>(framesSinceLastEnd()) * (1.f / 60.f);
        // No run was open, so the balance is taken now and Finish works out a money change of 0.
        startMoney_ = Balance();
    }
    // Set after End, which writes its own guess at the place of the loss.
    current_.where = std::move(why);
    Finish();
}

}  // namespace app
