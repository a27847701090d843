/*
 * Fills a registry with the component and asset types the engine side offers to data files,
 * including those of the tween and spline namespaces. Each call names a C++ type and the string
 * files use for it; the Register templates work out at compile time whether a factory can be made.
 * Since a later registration under the same name replaces the earlier one, code that swaps an
 * engine type's entry has to run after this function.
 */
#include "data/EngineComponents.h"

#include "data/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiText.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"
#include "tween/TweenAnimation.h"

namespace data {

// The strings are the lookup keys for type names in content, so changing one stops files that use
// the old name from resolving. Running this twice on one registry replaces the entries in place
// and adds no duplicates.
void RegisterEngineComponents(ComponentRegistry& registry) {
    // Bases and the transform are named only (for messages about reference fields):
    // nothing creates them from a file; every object has exactly one transform, set by
    // its "transform" key.
    registry.Register<engine::Transform>("Transform");
    // Unlike Transform, which Register excludes by type, these bases go without a factory only
    // while they are abstract or lack a default constructor. Making one constructible would let
    // files create it. Each still carries a type test, so ComponentTest("Collider") accepts
    // objects of any class derived from engine::Collider.
    registry.Register<engine::Collider>("Collider");
    registry.Register<engine::Renderer>("Renderer");
    registry.Register<engine::Graphic>("Graphic");

    // The order of these calls carries no meaning: lookups go by key, and ComponentNames sorts its
    // result.
    registry.Register<engine::Rigidbody>("Rigidbody");
    registry.Register<engine::BoxCollider>("BoxCollider");
    registry.Register<engine::SphereCollider>("SphereCollider");
    registry.Register<engine::CapsuleCollider>("CapsuleCollider");
    registry.Register<engine::MeshCollider>("MeshCollider");

    registry.Register<engine::MeshRenderer>("MeshRenderer");
    registry.Register<engine::BlobShadow>("BlobShadow");
    registry.Register<engine::TrailRenderer>("TrailRenderer");
    registry.Register<engine::ParticleSystem>("ParticleSystem");
    registry.Register<engine::ParticleSystemRenderer>("ParticleSystemRenderer");
    registry.Register<engine::Animator>("Animator");
    registry.Register<engine::Camera>("Camera");
    registry.Register<engine::CameraBrain>("CameraBrain");
    registry.Register<engine::VirtualCamera>("VirtualCamera");
    registry.Register<engine::Light>("Light");
    registry.Register<engine::TextLabel>("TextLabel");
    registry.Register<engine::SceneRenderSettings>("SceneRenderSettings");

    registry.Register<engine::Canvas>("Canvas");
    registry.Register<engine::CanvasGroup>("CanvasGroup");
    // Register's exclusion compares with engine::Transform exactly, so it does not apply to this
    // type.
    registry.Register<engine::RectTransform>("RectTransform");
    registry.Register<engine::Image>("Image");
    registry.Register<engine::UiText>("UiText");
    registry.Register<engine::Slider>("Slider");
    registry.Register<engine::Button>("Button");

    registry.Register<engine::AudioSource>("AudioSource");
    registry.Register<engine::AudioListener>("AudioListener");

    // Types outside the engine namespace need nothing special: Register asks only that they derive
    // from engine::Component.
    registry.Register<tween::TweenAnimation>("TweenAnimation");
    registry.Register<spline::SplinePath>("SplinePath");
    registry.Register<spline::SplineFollower>("SplineFollower");

    // Engine types that live in content/assets like any data asset.
    registry.RegisterAsset<engine::Material>("Material");
    // Asset entries have a field visitor but neither a component factory nor a type test, so
    // IsComponent("AudioClip") is false.
    registry.RegisterAsset<engine::AudioClip>("AudioClip");
}

}  // namespace data
