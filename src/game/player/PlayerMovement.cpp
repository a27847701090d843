/*
 * Moves the runner and turns finger drags into a gliding sideways offset and a roll. Start sets
 * the speed and then calls Move, which builds a frame stream that calls Step. Step advances the
 * component's own transform, lets Translate place the drag's request on the root, replaces that
 * with a damped share, and finally tilts the model. Bus events and outside callers change
 * currentSpeed between steps, while the two flags tested in the stream hold the steps back without
 * ending it.
 */
#include "game/player/PlayerMovement.h"

#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "rx/FrameScheduler.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using GameAssets::Scripts::GameConfig;

namespace {

// With a ForwardSpeed of 10, entering takes 5 off whatever the current speed is.
constexpr float MINIGAME_SPEED_FACTOR = -0.5f;  // of ForwardSpeed, added on entering a minigame
constexpr float FINISH_SPEED_BONUS = 1.2f;      // over ForwardSpeed after the finish line
// Compared with a squared length, so it stands for a drag of 0.00001 pixels.
constexpr float MIN_DRAG_SQR = 1e-10f;          // squared pixels below which a frame has no drag

}  // namespace

void PlayerMovement::OnEnable() {
    // Steady frames must not grow the finger buffer.
    fingers_.reserve(engine::InputScript::kMaxFingers);
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    engine::Ref<PlayerMovement> self(this);
    bus->SubscribeEvent(GameEventType::MinigameEnter, [self] {
        const GameConfig* config = GameConfig::Instance();
        if (PlayerMovement* movement = self.Get(); movement && config)
            movement->currentSpeed += MINIGAME_SPEED_FACTOR * config->ForwardSpeed;
    });
    // Leaving returns to the plain ForwardSpeed, so other changes made to the speed during the
    // minigame are dropped as well.
    bus->SubscribeEvent(GameEventType::MinigameExit, [self] {
        if (PlayerMovement* movement = self.Get()) movement->ResetSpeed();
    });
}

void PlayerMovement::Start() {
    ResetSpeed();
    Move();
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    engine::Ref<PlayerMovement> self(this);
    // An assignment, not an addition: earlier bonuses and penalties are discarded, and a
    // ForwardSpeed of 10 gives 11.2.
    bus->SubscribeEvent(GameEventType::ReachedFinish, [self] {
        const GameConfig* config = GameConfig::Instance();
        if (PlayerMovement* movement = self.Get(); movement && config)
            movement->currentSpeed = config->ForwardSpeed + FINISH_SPEED_BONUS;
    });
}

void PlayerMovement::Move() {
    // Ends the previous stream first; with two alive, a frame would run Step twice and double the
    // forward speed. If an event source is missing below, the old stream is still gone and no new
    // one begins.
    moveDisposable.Dispose();
    EventManager* bus = EventManager::Instance();
    rx::Subject<rx::Unit>* started = bus ? bus->GetEvent(GameEventType::GameStart) : nullptr;
    rx::Subject<rx::Unit>* ended = bus ? bus->GetEvent(GameEventType::GameEnd) : nullptr;
    if (!started || !ended) return;
    // Built once: the ticks themselves allocate nothing. The lifetime gate completes in
    // OnDisable, so the step never runs on a component that is going.
    moveDisposable = rx::EveryUpdate()
                         .SkipUntil(*started)
                         .TakeUntil(*ended)
                         .TakeUntilDisable(*this)
                         .Where([this](long) { return !isObstacleHit && moveEnable; })
                         .Subscribe([this] { Step(); });
}

void PlayerMovement::Step() {
    const GameConfig* config = GameConfig::Instance();
    engine::Transform* lane = root.Get();
    if (!config || !lane) return;
    const float dt = gameObject().engine().time().deltaTime;
    const float limit = config->ClampedXValue;

    MoveForward();
    // Read before Translate touches the root, because the difference between the two positions is
    // how the request is measured.
    currentPosition = lane->localPosition();
    use.GetFingers(gameObject().engine().Service<engine::Input>(), fingers_);
    screenDelta = engine::GetScreenDelta(fingers_);
    if (screenDelta.sqrMagnitude() >= MIN_DRAG_SQR) Translate(screenDelta);
    // Takes the request after Translate's clamp, so a drag against the edge of the lane adds
    // nothing to the pending offset.
    remainingTranslation += lane->localPosition() - currentPosition;

    // The request above is undone here: the root moves only by the share k of all
    // that is pending, which makes it glide on after the finger stops.
    dampening = config->HorizontalMovementDampening * config->HorizontalTranslateSpeed;
    // The upper bound keeps a long frame from overshooting: at 1 the whole pending offset is used
    // up. With k = 0.25 and 0.4 pending, the root moves 0.1 and 0.3 stays; the next frame without
    // a drag moves 0.075 and leaves 0.225.
    const float k = Mathf::Clamp(dampening * dt, 0.f, 1.f);
    newRemainingTranslation = remainingTranslation * (1.f - k);
    position = currentPosition + remainingTranslation - newRemainingTranslation;
    position.x = Mathf::Clamp(position.x, -limit, limit);
    position.y = currentPosition.y;
    position.z = currentPosition.z;
    lane->SetLocalPosition(position);
    remainingTranslation = newRemainingTranslation;

    // Called without a drag too, since a goal of zero is what brings the model back upright.
    if (engine::Transform* rolled = model.Get()) Tilt(*rolled, screenDelta);
}

void PlayerMovement::MoveForward() {
    const float dt = gameObject().engine().time().deltaTime;
    engine::Transform& own = transform();
    own.SetPosition(own.position() + Vector3::forward() * currentSpeed * dt);
}

// Moves the root at once by the full request. The glide comes from Step, which measures this move
// and takes it back, so a call from elsewhere shifts the lane directly.
void PlayerMovement::Translate(Vector2 delta) {
    const GameConfig* config = GameConfig::Instance();
    engine::Transform* lane = root.Get();
    if (!config || !lane) return;
    const float dt = gameObject().engine().time().deltaTime;
    Vector3 p = lane->localPosition();
    p.x = Mathf::Clamp(p.x + delta.x * config->Sensitivity * dt, -config->ClampedXValue, config->ClampedXValue);
    lane->SetLocalPosition(p);
}

void PlayerMovement::Tilt(engine::Transform& target, Vector2 delta) {
    const GameConfig* config = GameConfig::Instance();
    if (!config) return;
    const float dt = gameObject().engine().time().deltaTime;
    // The goal is the raw pixel movement of one frame: 30 pixels or more rolls fully.
    const float goal = Mathf::Clamp(-delta.x, -config->ClampedTiltAngle, config->ClampedTiltAngle) * config->TiltMultiplier;
    const Vector3 euler = target.localEulerAngles();
    // Angles are compared the short way round, which matters when the Euler angle reads 350 and
    // the goal is 10: the roll covers 20 degrees, not 340. tiltVelocity carries over between
    // frames and must not be reset midway, or the motion jerks.
    const float z = Mathf::SmoothDampAngle(euler.z, goal, tiltVelocity, config->TiltDuration, dt);
    target.SetLocalEulerAngles({euler.x, euler.y, z});
}

// The change lasts until ResetSpeed or the finish overwrites currentSpeed; nothing here limits it,
// so a large negative amount makes the runner go backwards.
void PlayerMovement::UpdateSpeed(float amount) { currentSpeed += amount; }

void PlayerMovement::ResetSpeed() {
    if (const GameConfig* config = GameConfig::Instance()) currentSpeed = config->ForwardSpeed;
}

void PlayerMovement::StartMove() { moveEnable = true; }

// Only the flag changes: the stream stays subscribed and remainingTranslation is kept, so after
// StartMove the root finishes the glide it had left.
void PlayerMovement::StopMove() { moveEnable = false; }

void PlayerMovement::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "root", root);
    engine::Field(v, "model", model);
    engine::Field(v, "use", use);
    engine::Field(v, "moveEnable", moveEnable);
}
