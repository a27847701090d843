/*
 * Fills the two tables that let data files use the framework by name. One maps a type name to a
 * C++ component or asset class, the other maps a type name plus a method name to a small function
 * that makes the call. RegisterFrameworkTypes fills the registry it is given and then has
 * RegisterFrameworkMethods fill the global method table. The typed events, variables and
 * collections enter both tables through the value type groups, once per family, instead of being
 * written out here.
 */
#include "game/framework/raisers/RegisterFrameworkTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/raisers/CollisionEnter.h"
#include "game/framework/raisers/CollisionExit.h"
#include "game/framework/raisers/CollisionStay.h"
#include "game/framework/raisers/CreatedRaiser.h"
#include "game/framework/raisers/DestroyAfter.h"
#include "game/framework/raisers/DestroyComponent.h"
#include "game/framework/raisers/DestroySceneObject.h"
#include "game/framework/raisers/DisabledRaiser.h"
#include "game/framework/raisers/EnabledRaiser.h"
#include "game/framework/raisers/GameEventRaiser.h"
#include "game/framework/raisers/OnClick.h"
#include "game/framework/raisers/RandomGameEventProxy.h"
#include "game/framework/raisers/RandomTextEventRaiser.h"
#include "game/framework/raisers/SceneLoaded.h"
#include "game/framework/raisers/StartAfter.h"
#include "game/framework/raisers/StartRaiser.h"
#include "game/framework/raisers/Text.h"
#include "game/framework/raisers/TriggerEnter.h"
#include "game/framework/raisers/TriggerExit.h"
#include "game/framework/raisers/TriggerStay.h"
#include "game/framework/raisers/ValueTypeGroups.h"
#include "game/framework/signalry/GameEvent.h"
#include "game/framework/signalry/GameEventListener.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/framework/signalry/SignalryBehaviour.h"

namespace {

using namespace Signalry;
namespace Raisers = CorvelFramework::EventRaisers;
namespace Utilities = CorvelFramework::Game::Utilities;
using FrameworkRegistration::EventValueGroups;
using FrameworkRegistration::Families;
using FrameworkRegistration::StoreOnlyValueGroup;

// EnableEvent and DisableEvent of one contact raiser type (named exactly, so a call finds
// that raiser and not a sister on the same object).
template <class R>
void AddSwitches(MethodRegistry& methods, std::string_view type) {
    // The unary plus turns the captureless lambda into a plain function pointer, whose signature
    // carries the receiver type R.
    methods.Add(type, "EnableEvent", +[](R& r) { r.EnableEvent(); });
    methods.Add(type, "DisableEvent", +[](R& r) { r.DisableEvent(); });
}

}  // namespace

// Each type name is a string written apart from the lambda's receiver type, and the compiler does
// not compare them. A misspelled name still builds, but the entry then sits under a name that no
// data file uses.
void RegisterFrameworkMethods(MethodRegistry& methods) {
    methods.Add("SceneObject", "SetActive", +[](engine::SceneObject& o, bool on) { o.SetActive(on); });

    // Raise is entered under both names, the same two that RegisterFrameworkTypes gives the event
    // assets.
    methods.Add("GameEventBase", "Raise", +[](GameEventBase& e) { e.Raise(); });
    methods.Add("GameEvent", "Raise", +[](GameEvent& e) { e.Raise(); });
    methods.Add("GameEventListener", "OnEventRaised", +[](GameEventListener& l) { l.OnEventRaised(); });
    // One call walks the five event groups in order, 5 + 4 + 4 + 4 + 3 = 20 value types. A new
    // value type therefore belongs in a group, not here.
    EventValueGroups::RegisterMethods(methods, Families::Events);
    EventValueGroups::RegisterMethods(methods, Families::Stores);
    // Stores only, since these value types have no events.
    StoreOnlyValueGroup::RegisterMethods(methods, Families::Stores);

    methods.Add("GameEventRaiser", "Raise", +[](Raisers::GameEventRaiser& r) { r.Raise(); });
    // The template argument and the string must name the same raiser. All six raisers offer both
    // switches, so a mismatched pair would compile.
    AddSwitches<Raisers::TriggerEventRaisers::TriggerEnter>(methods, "TriggerEnter");
    AddSwitches<Raisers::TriggerEventRaisers::TriggerStay>(methods, "TriggerStay");
    AddSwitches<Raisers::TriggerEventRaisers::TriggerExit>(methods, "TriggerExit");
    AddSwitches<Raisers::CollisionEventRaisers::CollisionEnter>(methods, "CollisionEnter");
    AddSwitches<Raisers::CollisionEventRaisers::CollisionStay>(methods, "CollisionStay");
    AddSwitches<Raisers::CollisionEventRaisers::CollisionExit>(methods, "CollisionExit");
    methods.Add("RandomGameEventProxy", "RaiseRandomResponse",
                +[](Raisers::Callbacks::RandomGameEventProxy& p) { p.RaiseRandomResponse(); });
    methods.Add("DestroyComponent", "Destroy", +[](Utilities::DestroyComponent& d) { d.Destroy(); });
    // Shares its method name with the entry above; the type name keeps the two apart.
    methods.Add("DestroySceneObject", "Destroy", +[](Utilities::DestroySceneObject& d) { d.Destroy(); });
    // The text overload first: a call without a value to pass takes its constant from the
    // data, and a fixed label is text.
    methods.Add("Text", "SetText", +[](CorvelFramework::Game::UI::Text& t, std::string value) { t.SetText(value); });
    // Told apart from the text entry by its argument type: the int 42 comes here and is written as
    // "42".
    methods.Add("Text", "SetText", +[](CorvelFramework::Game::UI::Text& t, int number) { t.SetText(number); });
}

// A second registry gets its own full set of types, while the methods go to the same global table
// again.
void RegisterFrameworkTypes(data::ComponentRegistry& registry) {
    // Events are data assets, so they use RegisterAsset; the components below use Register.
    registry.RegisterAsset<GameEventBase>("GameEventBase");
    registry.RegisterAsset<GameEvent>("GameEvent");
    registry.Register<SignalryBehaviour>("SignalryBehaviour");
    registry.Register<DebuggableGameEventListener>("DebuggableGameEventListener");
    registry.Register<GameEventListener>("GameEventListener");
    EventValueGroups::RegisterTypes(registry, Families::Events);
    EventValueGroups::RegisterTypes(registry, Families::Stores);
    StoreOnlyValueGroup::RegisterTypes(registry, Families::Stores);

    // This base has a protected constructor, so the entry names a type that cannot be created by
    // itself.
    registry.Register<Raisers::EventRaiser>("EventRaiser");
    registry.Register<Raisers::GameEventRaiser>("GameEventRaiser");
    registry.Register<Raisers::Callbacks::CreatedRaiser>("CreatedRaiser");
    registry.Register<Raisers::Callbacks::StartRaiser>("StartRaiser");
    registry.Register<Raisers::Callbacks::EnabledRaiser>("EnabledRaiser");
    registry.Register<Raisers::Callbacks::DisabledRaiser>("DisabledRaiser");
    // Also a base that cannot be created: FullTypeName is pure virtual, and only the concrete
    // raisers define it.
    registry.Register<Raisers::TriggerEventRaisers::TriggerEventRaiser>("TriggerEventRaiser");
    registry.Register<Raisers::TriggerEventRaisers::TriggerEnter>("TriggerEnter");
    registry.Register<Raisers::TriggerEventRaisers::TriggerStay>("TriggerStay");
    registry.Register<Raisers::TriggerEventRaisers::TriggerExit>("TriggerExit");
    registry.Register<Raisers::CollisionEventRaisers::CollisionEventRaiser>("CollisionEventRaiser");
    registry.Register<Raisers::CollisionEventRaisers::CollisionEnter>("CollisionEnter");
    registry.Register<Raisers::CollisionEventRaisers::CollisionStay>("CollisionStay");
    registry.Register<Raisers::CollisionEventRaisers::CollisionExit>("CollisionExit");
    registry.Register<Raisers::SceneEventRaisers::SceneLoaded>("SceneLoaded");
    registry.Register<Raisers::Callbacks::RandomGameEventProxy>("RandomGameEventProxy");
    // Written without the Raisers alias because this class lives in the top-level EventRaisers
    // namespace, not the one inside CorvelFramework.
    registry.Register<EventRaisers::Callbacks::RandomTextEventRaiser>("RandomTextEventRaiser");
    // Likewise in the top-level Game::Utilities, which the Utilities alias does not cover. The
    // registered names carry no namespace, so they have to differ across all of them.
    registry.Register<Game::Utilities::StartAfter>("StartAfter");
    registry.Register<Utilities::DestroyAfter>("DestroyAfter");
    registry.Register<Utilities::DestroyComponent>("DestroyComponent");
    registry.Register<Utilities::DestroySceneObject>("DestroySceneObject");
    registry.Register<CorvelFramework::Game::UI::Text>("Text");
    registry.Register<CorvelFramework::Game::Input::OnClick>("OnClick");

    // Uses the global table whichever registry was passed in.
    RegisterFrameworkMethods(MethodRegistry::Global());
}
