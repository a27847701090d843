/*
 * Fills two lookup tables that let data reach code by name. Component classes go into the registry
 * the caller passes in, each under its class name as a string. Four methods go into the registry
 * that MethodRegistry::Global() returns, keyed by class name and method name, so they outlast the
 * call without the caller holding them.
 */
#include "game/track/RegisterTrackTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/track/CheckEnemyMovement.h"
#include "game/track/Enemy.h"
#include "game/track/EnemyLeftRightMovement.h"
#include "game/track/Gate.h"
#include "game/track/LeftRightMovement.h"
#include "game/track/Obstacle.h"
#include "game/track/ObstacleHitHandler.h"
#include "game/track/PlankFX.h"
#include "game/track/PunchEffect.h"
#include "game/track/SizeUpdate.h"
#include "game/track/SpeedObstacle.h"
#include "game/track/Spin.h"
#include "game/track/StackController.h"
#include "game/track/WalkCycle.h"
#include "game/track/Wall.h"

void RegisterTrackTypes(data::ComponentRegistry& registry) {
    // The string is the key and the template argument the type behind it. The compiler can't check
    // one against the other, so renaming a class leaves its key as it was.
    registry.Register<StackController>("StackController");
    registry.Register<Obstacle>("Obstacle");
    registry.Register<ObstacleHitHandler>("ObstacleHitHandler");
    registry.Register<SpeedObstacle>("SpeedObstacle");
    registry.Register<LeftRightMovement>("LeftRightMovement");
    registry.Register<PlankFX>("PlankFX");
    registry.Register<PunchEffect>("PunchEffect");
    registry.Register<SizeUpdate>("SizeUpdate");
    registry.Register<Enemy>("Enemy");
    registry.Register<EnemyLeftRightMovement>("EnemyLeftRightMovement");
    registry.Register<CheckEnemyMovement>("CheckEnemyMovement");
    registry.Register<Gate>("Gate");
    registry.Register<Wall>("Wall");
    registry.Register<WalkCycle>("WalkCycle");
    registry.Register<Spin>("Spin");

    // Without callers in code: scene wiring ends in these.
    auto& methods = Signalry::MethodRegistry::Global();
    // The unary plus turns a lambda without captures into a plain function pointer, so Add
    // receives no closure object.
    methods.Add("StackController", "DisableControls", +[](StackController& s) { s.DisableControls(); });
    methods.Add("SizeUpdate", "UpdateSize", +[](SizeUpdate& s, float size) { s.UpdateSize(size); });
    methods.Add("CheckEnemyMovement", "EnemyMovement", +[](CheckEnemyMovement& c) { c.EnemyMovement(); });
    methods.Add("PlankFX", "SetPositions", +[](PlankFX& p) { p.SetPositions(); });
}
