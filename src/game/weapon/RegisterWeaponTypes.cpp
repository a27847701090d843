/*
 * Fills two tables that let weapon code be reached by name. Component classes go into the registry
 * passed in, and selected methods go into the global MethodRegistry, keyed by class name and
 * method name. The second table outlives the call and is shared, while the first belongs to the
 * caller.
 */
#include "game/weapon/RegisterWeaponTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/DummyPiece.h"
#include "game/weapon/EmptyShell.h"
#include "game/weapon/GatheredBullet.h"
#include "game/weapon/GunManager.h"
#include "game/weapon/LoaderDrum.h"
#include "game/weapon/PathBullet.h"
#include "game/weapon/PlayerEvolutionHandler.h"
#include "game/weapon/PlayerShootHandler.h"
#include "game/weapon/WeaponEvolveObject.h"

void RegisterWeaponTypes(data::ComponentRegistry& registry) {
    // The string is the key, separate from the C++ name: renaming a class must leave it unchanged,
    // or data using the old name no longer matches.
    registry.Register<Bullet>("Bullet");
    registry.Register<EmptyShell>("EmptyShell");
    registry.Register<GunManager>("GunManager");
    registry.Register<LoaderDrum>("LoaderDrum");
    registry.Register<PathBullet>("PathBullet");
    registry.Register<PlayerShootHandler>("PlayerShootHandler");
    registry.Register<PlayerEvolutionHandler>("PlayerEvolutionHandler");
    registry.Register<WeaponEvolveObject>("WeaponEvolveObject");
    registry.Register<DummyPiece>("DummyPiece");
    registry.Register<GatheredBullet>("GatheredBullet");  // by name only: abstract

    // Entry points for scene wiring: a shell template throws itself when taken.
    auto& methods = Signalry::MethodRegistry::Global();
    // The unary plus turns a lambda without captures into a plain function pointer, whose
    // component and argument types a template can deduce. A capturing lambda would not compile
    // here.
    methods.Add("EmptyShell", "ThrowShell", +[](EmptyShell& s) { s.ThrowShell(); });
    methods.Add("EmptyShell", "SetModel", +[](EmptyShell& s, int index) { s.SetModel(index); });
    methods.Add("Bullet", "DisableCollider", +[](Bullet& b) { b.DisableCollider(); });
    methods.Add("PathBullet", "ResetBullet", +[](PathBullet& b) { b.ResetBullet(); });
    methods.Add("GunManager", "ReverseList", +[](GunManager& g) { g.ReverseList(); });
    methods.Add("DummyPiece", "FindRigidbodies", +[](DummyPiece& p) { p.FindRigidbodies(); });
}
