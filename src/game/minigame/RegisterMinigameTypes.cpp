/*
 * Fills two tables that lead from names to code: the given component registry, for types named in
 * data, and the global method registry, for calls wired in a scene. The strings are the contract
 * with that data, so renaming a C++ class or method must leave them as they are.
 */
#include "game/minigame/RegisterMinigameTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/minigame/BandAnimation.h"
#include "game/minigame/BandManager.h"
#include "game/minigame/BandObject.h"
#include "game/minigame/BulletObject.h"
#include "game/minigame/CountHit.h"
#include "game/minigame/EvolveHit.h"
#include "game/minigame/FillStation.h"
#include "game/minigame/FillObject.h"
#include "game/minigame/MiniGameArea.h"
#include "game/minigame/MinigameManager.h"
#include "game/minigame/SetPiece.h"

// Has to run before data that names these types or methods is resolved, as a lookup can only find
// what was added.
void RegisterMinigameTypes(data::ComponentRegistry& registry) {
    registry.Register<SetPiece>("SetPiece");
    registry.Register<FillStation>("FillStation");  // by name only: abstract
    registry.Register<CountHit>("CountHit");
    registry.Register<EvolveHit>("EvolveHit");
    registry.Register<FillObject>("FillObject");
    registry.Register<BandManager>("BandManager");
    registry.Register<BandObject>("BandObject");
    registry.Register<BandAnimation>("BandAnimation");
    registry.Register<BulletObject>("BulletObject");
    registry.Register<MinigameManager>("MinigameManager");
    registry.Register<MiniGameArea>("MiniGameArea");

    // Without callers in code: scene wiring ends in these.
    auto& methods = Signalry::MethodRegistry::Global();
    methods.Add("CountHit", "LevelUp", +[](CountHit& c) { c.LevelUp(); });
    methods.Add("CountHit", "ResetLevel", +[](CountHit& c) { c.ResetLevel(); });
    // KillDecrease is inherited from FillStation, yet it is entered once for each concrete
    // station, under the class name the wiring uses.
    methods.Add("CountHit", "KillDecrease", +[](CountHit& c) { c.KillDecrease(); });
    methods.Add("EvolveHit", "LevelUp", +[](EvolveHit& e) { e.LevelUp(); });
    methods.Add("EvolveHit", "ResetLevel", +[](EvolveHit& e) { e.ResetLevel(); });
    methods.Add("EvolveHit", "KillDecrease", +[](EvolveHit& e) { e.KillDecrease(); });
    methods.Add("FillObject", "DisableCanvas", +[](FillObject& f) { f.DisableCanvas(); });
    // The manager's entry closes the banner of whichever area is current; the area's own entry
    // below acts on that one area.
    methods.Add("MinigameManager", "CloseBanner", +[](MinigameManager& m) { m.CloseBanner(); });
    methods.Add("MiniGameArea", "CloseBanner", +[](MiniGameArea& a) { a.CloseBanner(); });
}
