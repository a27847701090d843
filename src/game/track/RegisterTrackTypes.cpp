#include "game/track/RegisterTrackTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/track/BandAnimation.h"
#include "game/track/BandManager.h"
#include "game/track/BandObject.h"
#include "game/track/BulletObject.h"
#include "game/track/CheckEnemyMovement.h"
#include "game/track/CountHit.h"
#include "game/track/Enemy.h"
#include "game/track/EnemyLeftRightMovement.h"
#include "game/track/EvolveHit.h"
#include "game/track/FillObject.h"
#include "game/track/FillStation.h"
#include "game/track/Gate.h"
#include "game/track/LeftRightMovement.h"
#include "game/track/Obstacle.h"
#include "game/track/ObstacleHitHandler.h"
#include "game/track/PlankFX.h"
#include "game/track/PunchEffect.h"
#include "game/track/SetPiece.h"
#include "game/track/SizeUpdate.h"
#include "game/track/SpeedObstacle.h"
#include "game/track/StackController.h"

void RegisterTrackTypes(data::ComponentRegistry& registry) {
    registry.Register<StackController>("StackController");
    registry.Register<Obstacle>("Obstacle");
    registry.Register<ObstacleHitHandler>("ObstacleHitHandler");
    registry.Register<SpeedObstacle>("SpeedObstacle");
    registry.Register<LeftRightMovement>("LeftRightMovement");
    registry.Register<PlankFX>("PlankFX");
    registry.Register<PunchEffect>("PunchEffect");
    registry.Register<SetPiece>("SetPiece");
    registry.Register<SizeUpdate>("SizeUpdate");
    registry.Register<Enemy>("Enemy");
    registry.Register<EnemyLeftRightMovement>("EnemyLeftRightMovement");
    registry.Register<CheckEnemyMovement>("CheckEnemyMovement");
    registry.Register<FillStation>("FillStation");  // by name only: abstract
    registry.Register<CountHit>("CountHit");
    registry.Register<EvolveHit>("EvolveHit");
    registry.Register<FillObject>("FillObject");
    registry.Register<BandManager>("BandManager");
    registry.Register<BandObject>("BandObject");
    registry.Register<BandAnimation>("BandAnimation");
    registry.Register<BulletObject>("BulletObject");
    registry.Register<Gate>("Gate");

    // Without callers in code: scene wiring ends in these.
    auto& methods = Signalry::MethodRegistry::Global();
    methods.Add("StackController", "DisableControls", +[](StackController& s) { s.DisableControls(); });
    methods.Add("SizeUpdate", "UpdateSize", +[](SizeUpdate& s, float size) { s.UpdateSize(size); });
    methods.Add("CheckEnemyMovement", "EnemyMovement", +[](CheckEnemyMovement& c) { c.EnemyMovement(); });
    methods.Add("PlankFX", "SetPositions", +[](PlankFX& p) { p.SetPositions(); });
    methods.Add("CountHit", "LevelUp", +[](CountHit& c) { c.LevelUp(); });
    methods.Add("CountHit", "ResetLevel", +[](CountHit& c) { c.ResetLevel(); });
    methods.Add("CountHit", "KillDecrease", +[](CountHit& c) { c.KillDecrease(); });
    methods.Add("EvolveHit", "LevelUp", +[](EvolveHit& e) { e.LevelUp(); });
    methods.Add("EvolveHit", "ResetLevel", +[](EvolveHit& e) { e.ResetLevel(); });
    methods.Add("EvolveHit", "KillDecrease", +[](EvolveHit& e) { e.KillDecrease(); });
    methods.Add("FillObject", "DisableCanvas", +[](FillObject& f) { f.DisableCanvas(); });
}
