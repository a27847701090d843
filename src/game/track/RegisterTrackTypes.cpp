#include "game/track/RegisterTrackTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/track/BandAnimation.h"
#include "game/track/BandManager.h"
#include "game/track/BandObject.h"
#include "game/track/BulletObject.h"
#include "game/track/CountHit.h"
#include "game/track/EvolveHit.h"
#include "game/track/FillObject.h"
#include "game/track/StackController.h"

void RegisterTrackTypes(data::ComponentRegistry& registry) {
    registry.Register<StackController>("StackController");
    registry.Register<CountHit>("CountHit");
    registry.Register<EvolveHit>("EvolveHit");
    registry.Register<FillObject>("FillObject");
    registry.Register<BandManager>("BandManager");
    registry.Register<BandObject>("BandObject");
    registry.Register<BandAnimation>("BandAnimation");
    registry.Register<BulletObject>("BulletObject");

    // Without callers in code: scene wiring ends in these.
    auto& methods = Signalry::MethodRegistry::Global();
    methods.Add("StackController", "DisableControls", +[](StackController& s) { s.DisableControls(); });
    methods.Add("CountHit", "LevelUp", +[](CountHit& c) { c.LevelUp(); });
    methods.Add("CountHit", "ResetLevel", +[](CountHit& c) { c.ResetLevel(); });
    methods.Add("CountHit", "KillDecrease", +[](CountHit& c) { c.KillDecrease(); });
    methods.Add("EvolveHit", "LevelUp", +[](EvolveHit& e) { e.LevelUp(); });
    methods.Add("EvolveHit", "ResetLevel", +[](EvolveHit& e) { e.ResetLevel(); });
    methods.Add("EvolveHit", "KillDecrease", +[](EvolveHit& e) { e.KillDecrease(); });
    methods.Add("FillObject", "DisableCanvas", +[](FillObject& f) { f.DisableCanvas(); });
}
