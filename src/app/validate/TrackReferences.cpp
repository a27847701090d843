#include "app/validate/TrackReferences.h"

#include <string_view>

#include "app/validate/ReferenceFields.h"
#include "data/LoadError.h"
#include "data/SceneReview.h"
#include "game/finish/FinishManager.h"
#include "game/finish/FinishObject.h"
#include "game/finish/Money.h"
#include "game/minigame/BandAnimation.h"
#include "game/minigame/BandManager.h"
#include "game/minigame/BandObject.h"
#include "game/minigame/BulletObject.h"
#include "game/minigame/FillObject.h"
#include "game/minigame/FillStation.h"
#include "game/minigame/MiniGameArea.h"
#include "game/minigame/MinigameManager.h"
#include "game/minigame/SetPiece.h"
#include "game/shop/UpgradeObject.h"
#include "game/track/CheckEnemyMovement.h"
#include "game/track/Enemy.h"
#include "game/track/EnemyLeftRightMovement.h"
#include "game/track/Gate.h"
#include "game/track/LeftRightMovement.h"
#include "game/track/Obstacle.h"
#include "game/track/PlankFX.h"
#include "game/track/PunchEffect.h"
#include "game/track/SizeUpdate.h"
#include "game/track/SpeedObstacle.h"
#include "game/track/StackController.h"
#include "game/weapon/DummyPiece.h"
#include "game/weapon/WeaponEvolveObject.h"

namespace app {
namespace {

template <class... Types>
struct TypeList {
    static bool Holds(const engine::Component& c) { return ((dynamic_cast<const Types*>(&c) != nullptr) || ...); }
};

// The components of the track's set pieces: gates, obstacles, stations, the domino
// stack, the band, enemies, the finish and minigame areas, dummies and upgrade objects.
using TrackComponents =
    TypeList<Gate, Obstacle, SpeedObstacle, LeftRightMovement, PlankFX, PunchEffect, SetPiece, SizeUpdate, Enemy,
             EnemyLeftRightMovement, CheckEnemyMovement, FillStation, FillObject, BandManager, BandObject,
             BandAnimation, BulletObject, StackController, MinigameManager, MiniGameArea, FinishObject, Money,
             FinishManager, WeaponEvolveObject, DummyPiece, UpgradeObject>;

// Filled while playing: a broken dummy piece gets its rigid body and its collider then.
bool FilledWhilePlaying(const engine::Component& c, std::string_view field) {
    return dynamic_cast<const DummyPiece*>(&c) && (field == "rb" || field == "col");
}

}  // namespace

void TrackReferences::Review(data::SceneReview& review) {
    for (engine::Component* c : review.Components<engine::Component>(false)) {
        if (!TrackComponents::Holds(*c)) continue;
        for (const ReferenceFields::Reference& field : ReferenceFields::Of(*c)) {
            if (field.set || FilledWhilePlaying(*c, field.path)) continue;
            // The component may be written in a template: the scene says where it plays.
            review.Fail(*c, field.path,
                        std::string(field.inList ? "this entry of the list is " : "") + "not set (in scene " +
                            data::Quoted(review.sceneName()) + "); the track object uses it without checking");
        }
    }
}

}  // namespace app
