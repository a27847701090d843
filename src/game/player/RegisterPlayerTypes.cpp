/*
 * Ties the names that scene and asset data carry to C++ code: class names go into the registry
 * passed in, method names into the global MethodRegistry.
 */
#include "game/player/RegisterPlayerTypes.h"

#include "data/ComponentRegistry.h"
#include "game/framework/signalry/MethodRegistry.h"
#include "game/player/CameraAspectSetter.h"
#include "game/player/CameraController.h"
#include "game/player/CharacterAnimationHandler.h"
#include "game/player/CharacterPose.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerStats.h"
#include "game/player/UpgradePart.h"

void RegisterPlayerTypes(data::ComponentRegistry& registry) {
    registry.Register<PlayerStats>("PlayerStats");
    // UpgradePart derives from data::Asset rather than Component, so it takes the asset form of
    // registration.
    registry.RegisterAsset<UpgradePart>("UpgradePart");
    registry.Register<PlayerMovement>("PlayerMovement");
    registry.Register<CharacterAnimationHandler>("CharacterAnimationHandler");
    registry.Register<CharacterPose>("CharacterPose");
    registry.Register<CameraController>("CameraController");
    // The registered name drops the namespace, so data gives the bare class name.
    registry.Register<CorvelFramework::Game::AspectSetter::CameraAspectSetter>("CameraAspectSetter");

    // Without callers in code: scene wiring ends in these.
    auto& methods = Signalry::MethodRegistry::Global();
    // The unary plus turns each captureless lambda into a plain function pointer.
    methods.Add("PlayerMovement", "StartMove", +[](PlayerMovement& m) { m.StartMove(); });
    methods.Add("PlayerMovement", "StopMove", +[](PlayerMovement& m) { m.StopMove(); });
    methods.Add("PlayerMovement", "UpdateSpeed", +[](PlayerMovement& m, float amount) { m.UpdateSpeed(amount); });
}
