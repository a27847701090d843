#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physics_test::ContactRecorder;
using physics_test::Journal;
using physics_test::PhysicsScene;

// --- Enter, Stay, Exit as a ball passes through a box --------------------------------

struct PassCase {
    const char* name;
    bool boxTrigger, ballTrigger;
    const char* kind;  // which callbacks the pair gets
};

class PassThrough : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassThrough, EnterOnFirstTouchStayWhileTouchingExitOnFirstStepApart) {
    const PassCase& c = GetParam();
    PhysicsScene s;
    s.Place<BoxCollider>("box", Vector3::zero(), c.boxTrigger);  // unit box
    SphereCollider& ball = s.Place<SphereCollider>("ball", {-3.f, 0.f, 0.f}, c.ballTrigger);
    const std::string k = c.kind;
    auto both = [&](const char* what) {
        return Journal{"box." + k + what + "(ball)", "ball." + k + what + "(box)"};
    };
    // The ball (radius 0.5) moves 0.5 per step; it touches the box from x = -1 to x = +1.
    std::vector<Journal> expected;
    for (float x = -3.f; x <= 2.f; x += 0.5f) {
        if (x < -1.f || x > 1.5f) expected.push_back({});
        else if (x == -1.f) expected.push_back(both("Enter"));
        else if (x == 1.5f) expected.push_back(both("Exit"));
        else expected.push_back(both("Stay"));
    }
    std::vector<Journal> got;
    for (float x = -3.f; x <= 2.f; x += 0.5f) {
        ball.transform().SetPosition({x, 0.f, 0.f});
        s.Step();
        got.push_back(s.Take());
    }
    EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PassThrough,
                         ::testing::Values(PassCase{"TriggerBall", false, true, "Trigger"},
                                           PassCase{"TriggerBox", true, false, "Trigger"},
                                           PassCase{"BothTriggers", true, true, "Trigger"},
                                           PassCase{"Solid", false, false, "Collision"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- leaving the world mid-overlap -----------------------------------------------------

enum class Leave { DisableCollider, DeactivateObject };

class LeavingMidOverlap : public ::testing::TestWithParam<std::tuple<Leave, Journal>> {};

TEST_P(LeavingMidOverlap, EndsWithAnExitOnTheNextStepThenSilence) {
    const auto& [how, exitStep] = GetParam();
    PhysicsScene s;
    s.Place<BoxCollider>("gate", Vector3::zero(), true);
    SphereCollider& ball = s.Place<SphereCollider>("ball", Vector3::zero());
    s.Step();
    ASSERT_EQ(s.Take(), (Journal{"gate.TriggerEnter(ball)", "ball.TriggerEnter(gate)"}));

    switch (how) {
        case Leave::DisableCollider: ball.SetEnabled(false); break;
        case Leave::DeactivateObject: ball.gameObject().SetActive(false); break;
    }
    s.Step();
    EXPECT_EQ(s.Take(), exitStep);
    for (int i = 0; i < 3; ++i) s.Step();
    EXPECT_EQ(s.Take(), Journal{});
    EXPECT_EQ(s.world().contactCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingMidOverlap,
    ::testing::Values(
        // The disabled collider's object is still active: its components hear the Exit.
        std::tuple{Leave::DisableCollider, Journal{"gate.TriggerExit(ball)", "ball.TriggerExit(gate)"}},
        std::tuple{Leave::DeactivateObject, Journal{"gate.TriggerExit(ball)"}}));

// --- destruction mid-overlap -----------------------------------------------------------

// The gate is a root of the test scene; the ball is the child of "holder", a root of the
// scene "Level". The way of destruction is run from game code after the frame's step.
enum class Doom { GateObject, BallObject, BallCollider, BallParent, BallScene, BallDisabledThenDestroyed,
                  BallToggledThenDestroyed, BothObjects, GateObjectAndBallCollider, SceneOfBoth };

struct DoomCase {
    const char* name;
    Doom how;
    bool solid;
    const char* exit;  // the one Exit of the destruction; null when nobody stays
    int exitFrame;     // 0: the frame that asked for it; an unload happens at the next one
};

class DestroyedMidOverlap : public ::testing::TestWithParam<DoomCase> {};

TEST_P(DestroyedMidOverlap, WhoeverStaysHearsOneExitInTheFrameOfTheDestruction) {
    const DoomCase& c = GetParam();
    PhysicsScene s;
    Scene& level = s.engine.scenes().CreateScene("Level");
    SceneObject& gateObject = (c.how == Doom::SceneOfBoth ? level : s.scene).CreateObject("gate");
    gateObject.AddComponent<ContactRecorder>(&s.journal);
    BoxCollider& gate = gateObject.AddComponent<BoxCollider>();
    gate.isTrigger = !c.solid;
    SceneObject& holder = level.CreateObject("holder");
    SceneObject& ballObject = level.CreateObject("ball", &holder.transform());
    ballObject.AddComponent<ContactRecorder>(&s.journal);
    SphereCollider& ball = ballObject.AddComponent<SphereCollider>();
    s.Step();
    const std::string k = c.solid ? "Collision" : "Trigger";
    ASSERT_EQ(s.Take(), (Journal{"gate." + k + "Enter(ball)", "ball." + k + "Enter(gate)"}));

    // The argument must be the collider that goes, still whole when it is handed over.
    Collider* const leaving = c.how == Doom::GateObject ? static_cast<Collider*>(&gate) : &ball;
    for (Collider* side : {static_cast<Collider*>(&gate), static_cast<Collider*>(&ball)})
        side->GetComponent<ContactRecorder>()->onExit = [leaving](Collider& other) {
            EXPECT_EQ(&other, leaving);
            EXPECT_TRUE(Ref<Collider>(&other));
        };
    bool armed = true;
    const int hook = s.engine.AddPhaseHook(FramePhase::AfterUpdate, [&] {
        if (!std::exchange(armed, false)) return;
        switch (c.how) {
            case Doom::GateObject: s.engine.Destroy(gateObject); break;
            case Doom::BallObject: s.engine.Destroy(ballObject); break;
            case Doom::BallCollider: s.engine.Destroy(ball); break;
            case Doom::BallParent: s.engine.Destroy(holder); break;
            case Doom::BallScene: s.engine.scenes().UnloadSceneAsync(level); break;
            case Doom::BallDisabledThenDestroyed:
                ball.SetEnabled(false);  // after the step: no step comes between this and the end
                s.engine.Destroy(ballObject);
                break;
            case Doom::BallToggledThenDestroyed:
                ball.SetEnabled(false);  // the slot holding the pair is not its last one
                ball.SetEnabled(true);
                s.engine.Destroy(ballObject);
                break;
            case Doom::BothObjects:
                s.engine.Destroy(gateObject);
                s.engine.Destroy(ballObject);
                break;
            case Doom::GateObjectAndBallCollider:
                s.engine.Destroy(gateObject);
                s.engine.Destroy(ball);
                break;
            case Doom::SceneOfBoth: s.engine.scenes().UnloadSceneAsync(level); break;
        }
    });
    std::vector<Journal> expected(5);
    expected[0] = {"gate." + k + "Stay(ball)", "ball." + k + "Stay(gate)"};  // the step came first
    if (c.exit) expected[c.exitFrame].push_back(c.exit);
    std::vector<Journal> got;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        s.Step();
        got.push_back(s.Take());
    }
    s.engine.RemovePhaseHook(hook);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(s.world().contactCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DestroyedMidOverlap,
    ::testing::Values(DoomCase{"TriggerObject", Doom::GateObject, false, "ball.TriggerExit(gate)", 0},
                      DoomCase{"OtherObject", Doom::BallObject, false, "gate.TriggerExit(ball)", 0},
                      DoomCase{"OtherObjectSolid", Doom::BallObject, true, "gate.CollisionExit(ball)", 0},
                      // The ball's recorder stays, but the pair ends with its collider: it hears nothing.
                      DoomCase{"ColliderOnly", Doom::BallCollider, false, "gate.TriggerExit(ball)", 0},
                      DoomCase{"ParentOfCollider", Doom::BallParent, false, "gate.TriggerExit(ball)", 0},
                      DoomCase{"SceneUnloaded", Doom::BallScene, false, "gate.TriggerExit(ball)", 1},
                      DoomCase{"DisabledThenDestroyed", Doom::BallDisabledThenDestroyed, false,
                               "gate.TriggerExit(ball)", 0},
                      DoomCase{"ToggledThenDestroyed", Doom::BallToggledThenDestroyed, false, "gate.TriggerExit(ball)",
                               0},
                      DoomCase{"BothObjects", Doom::BothObjects, false, nullptr, 0},
                      DoomCase{"ObjectAndOtherCollider", Doom::GateObjectAndBallCollider, false, nullptr, 0},
                      // Each side is a root of its own: the unload switches off all of them first.
                      DoomCase{"SceneOfBoth", Doom::SceneOfBoth, false, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorldTest, UnloadingASceneEndsEachOfItsPairsOnceForThePartnersThatStay) {
    PhysicsScene s;
    Scene& level = s.engine.scenes().CreateScene("Level");
    auto place = [&](Scene& scene, const std::string& name, Vector3 at, bool sphere) -> Collider& {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<ContactRecorder>(&s.journal);
        if (sphere) return o.AddComponent<SphereCollider>();
        return o.AddComponent<BoxCollider>();
    };
    // Slots in order: a staying gate, level balls touching it, a level box, staying balls
    // touching that box; and two level balls touching each other only.
    place(s.scene, "gate", {0.f, 0.f, 0.f}, false).isTrigger = true;
    for (int i = 0; i < 3; ++i) place(level, "ball" + std::to_string(i), {0.f, 0.f, 0.3f * i - 0.3f}, true);
    place(level, "wall", {10.f, 0.f, 0.f}, false);
    for (int i = 0; i < 2; ++i) place(s.scene, "stay" + std::to_string(i), {10.f, 0.f, 1.1f * i - 0.55f}, true);
    place(level, "pairA", {20.f, 0.f, 0.f}, true);
    place(level, "pairB", {20.f, 0.f, 0.5f}, true);
    s.Step();
    s.Take();
    s.engine.scenes().UnloadSceneAsync(level);
    s.Step();
    Journal got = s.Take();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Journal{"gate.TriggerExit(ball0)", "gate.TriggerExit(ball1)", "gate.TriggerExit(ball2)",
                            "stay0.CollisionExit(wall)", "stay1.CollisionExit(wall)"}));
    for (int i = 0; i < 3; ++i) s.Step();
    EXPECT_EQ(s.Take(), Journal{});
    EXPECT_EQ(s.world().contactCount(), 0);
    EXPECT_EQ(s.world().colliderCount(), 3);
}

TEST(PhysicsWorldTest, ExitOfADestroyedColliderMayPutAwayAndAddColliders) {
    PhysicsScene s;
    SceneObject& gate = s.Place<BoxCollider>("gate", Vector3::zero(), true).gameObject();
    SphereCollider& first = s.Place<SphereCollider>("first", {0.f, 0.f, 0.6f});
    SphereCollider& second = s.Place<SphereCollider>("second", {0.f, 0.f, -0.6f});
    s.Step();
    s.Take();
    // The first to hear it switches the other listener off, destroys itself and brings in
    // colliders enough to move the world's arrays.
    first.GetComponent<ContactRecorder>()->onExit = [&](Collider&) {
        second.gameObject().SetActive(false);
        s.engine.Destroy(first.gameObject());
        for (int i = 0; i < 40; ++i) s.Place<SphereCollider>("far", {100.f, 0.f, 10.f * i}, false, false);
    };
    s.engine.Destroy(gate);
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"gate.TriggerStay(first)", "first.TriggerStay(gate)", "gate.TriggerStay(second)",
                                 "second.TriggerStay(gate)", "first.TriggerExit(gate)"}));
    second.gameObject().SetActive(true);
    for (int i = 0; i < 3; ++i) s.Step();
    EXPECT_EQ(s.Take(), Journal{});
    EXPECT_EQ(s.world().contactCount(), 0);
    EXPECT_EQ(s.world().colliderCount(), 41);
}

TEST(PhysicsWorldTest, ReenabledColliderExitsThenEntersAgain) {
    PhysicsScene s;
    s.Place<BoxCollider>("gate", Vector3::zero(), true);
    SphereCollider& ball = s.Place<SphereCollider>("ball", Vector3::zero());
    s.Step();
    s.Take();
    ball.SetEnabled(false);
    ball.SetEnabled(true);
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"gate.TriggerExit(ball)", "ball.TriggerExit(gate)", "gate.TriggerEnter(ball)",
                                 "ball.TriggerEnter(gate)"}));
}

TEST(PhysicsWorldTest, CallbackDestroyingTheOtherSideMidPass) {
    PhysicsScene s;
    BoxCollider& target = s.Place<BoxCollider>("target", Vector3::zero(), true);
    s.Place<SphereCollider>("bullet", Vector3::zero(), true);
    target.GetComponent<ContactRecorder>()->onEnter = [&](Collider& other) { s.engine.Destroy(other.gameObject()); };
    s.Step();
    // Destruction is deferred: the bullet still hears its own Enter in this pass, and the
    // target hears it go at the end of the frame.
    EXPECT_EQ(s.Take(), (Journal{"target.TriggerEnter(bullet)", "bullet.TriggerEnter(target)",
                                 "target.TriggerExit(bullet)"}));
    for (int i = 0; i < 3; ++i) s.Step();
    EXPECT_EQ(s.Take(), Journal{});
    EXPECT_EQ(s.world().colliderCount(), 1);
}

TEST(PhysicsWorldTest, CallbackDeactivatingTheOtherSideSkipsItsRemainingContactsOnly) {
    PhysicsScene s;
    // The bullet reaches two gates in one step; the first gate puts it away.
    s.Place<BoxCollider>("gateA", Vector3::zero(), true);
    s.Place<BoxCollider>("gateB", {1.5f, 0.f, 0.f}, true);
    SphereCollider& bullet = s.Place<SphereCollider>("bullet", {0.75f, 0.f, 0.f}, true);
    s.Place<SphereCollider>("marker", {2.4f, 0.f, 0.f});  // touches gateB only
    for (const char* gate : {"gateA", "gateB"})
        s.scene.rootObjects()[gate[4] - 'A']->GetComponent<ContactRecorder>()->onEnter = [&](Collider& other) {
            if (other.gameObject().name() == "bullet") other.gameObject().SetActive(false);
        };
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"gateA.TriggerEnter(bullet)", "gateB.TriggerEnter(marker)",
                                 "marker.TriggerEnter(gateB)"}));
    s.Step();
    // Only gateA heard the bullet arrive, so only gateA hears it leave.
    EXPECT_EQ(s.Take(), (Journal{"gateA.TriggerExit(bullet)", "gateB.TriggerStay(marker)", "marker.TriggerStay(gateB)"}));
    bullet.gameObject().SetActive(true);
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"gateA.TriggerEnter(bullet)", "gateB.TriggerStay(marker)",
                                 "marker.TriggerStay(gateB)"}));
}

TEST(PhysicsWorldTest, DisabledComponentsHearNothingButOthersOnTheObjectDo) {
    PhysicsScene s;
    BoxCollider& box = s.Place<BoxCollider>("box", Vector3::zero(), true);
    s.Place<SphereCollider>("ball", Vector3::zero());
    box.gameObject().AddComponent<ContactRecorder>(&s.journal).SetEnabled(false);
    ContactRecorder& second = box.gameObject().AddComponent<ContactRecorder>(&s.journal);
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"box.TriggerEnter(ball)", "box.TriggerEnter(ball)", "ball.TriggerEnter(box)"}));
    second.SetEnabled(false);
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"box.TriggerStay(ball)", "ball.TriggerStay(box)"}));
}

TEST(PhysicsWorldTest, RigidbodyParentHearsItsChildrensContactsAndOwnCollidersNeverTouch) {
    PhysicsScene s;
    SceneObject& body = s.scene.CreateObject("body");
    body.AddComponent<ContactRecorder>(&s.journal);
    Rigidbody& rb = body.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    body.AddComponent<SphereCollider>();
    SceneObject& child = s.scene.CreateObject("child", &body.transform());
    child.AddComponent<ContactRecorder>(&s.journal);
    BoxCollider& box = child.AddComponent<BoxCollider>();  // overlaps the body's own sphere
    box.isTrigger = true;
    box.size = {1.f, 1.f, 2.f};
    s.Place<SphereCollider>("wall", {0.f, 0.f, 1.3f});  // touches the child's box only
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"child.TriggerEnter(wall)", "body.TriggerEnter(wall)", "wall.TriggerEnter(child)"}));

    box.isTrigger = false;
    s.Step();  // the pair goes on as a collision
    EXPECT_EQ(s.Take(), (Journal{"child.CollisionStay(wall)", "body.CollisionStay(wall)", "wall.CollisionStay(child)"}));
}

TEST(PhysicsWorldTest, ChildPuttingTheOtherSideAwayKeepsItFromItsBody) {
    PhysicsScene s;
    SceneObject& body = s.scene.CreateObject("body");
    body.AddComponent<ContactRecorder>(&s.journal);
    body.AddComponent<Rigidbody>().isKinematic = true;
    SceneObject& child = s.scene.CreateObject("child", &body.transform());
    child.AddComponent<ContactRecorder>(&s.journal).onEnter = [](Collider& other) {
        other.gameObject().SetActive(false);
    };
    child.AddComponent<BoxCollider>().isTrigger = true;
    s.Place<SphereCollider>("bullet", Vector3::zero());
    s.Step();
    EXPECT_EQ(s.Take(), (Journal{"child.TriggerEnter(bullet)"}));
}

TEST(PhysicsWorldTest, CollisionCarriesTheOtherBodyAndRelativeVelocity) {
    PhysicsScene s;
    BoxCollider& box = s.Place<BoxCollider>("box", Vector3::zero());
    SphereCollider& ball = s.Place<SphereCollider>("ball", {0.9f, 0.f, 0.f});
    Rigidbody& rb = ball.gameObject().AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.isKinematic = true;
    rb.velocity = {-3.f, 0.f, 0.f};
    struct Seen : Component {
        void OnCollisionEnter(Collision& c) override {
            body = c.rigidbody();
            relative = c.relativeVelocity();
            point = c.point();
        }
        Rigidbody* body = nullptr;
        Vector3 relative, point;
    };
    Seen& seen = box.gameObject().AddComponent<Seen>();
    s.Step();
    EXPECT_EQ(seen.body, &rb);
    EXPECT_EQ(seen.relative, Vector3(3.f, 0.f, 0.f));  // the box is still; the ball comes at it
    // Inside both: between the ball's surface (0.4) and the box's face (0.5).
    EXPECT_GE(seen.point.x, 0.4f);
    EXPECT_LE(seen.point.x, 0.5f);
}

// --- the sweep against the every-pair oracle -------------------------------------------

struct Event {
    int step, self, other;
    std::string what;
    friend bool operator==(const Event&, const Event&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Event& e) {
        return os << "step " << e.step << ": " << e.self << "." << e.what << "(" << e.other << ")";
    }
};

// Notes every callback by object index; every 7th collider that enters a "killer" is
// switched off on the spot, which both passes must handle alike.
class IndexRecorder : public Component {
public:
    IndexRecorder(std::vector<Event>* log, const int* step, int index, bool killer)
        : log_(log), step_(step), index_(index), killer_(killer) {}
    void OnTriggerEnter(Collider& o) override {
        Note(o, "TriggerEnter");
        if (killer_ && Index(o) % 7 == 0) o.SetEnabled(false);
    }
    void OnTriggerStay(Collider& o) override { Note(o, "TriggerStay"); }
    void OnTriggerExit(Collider& o) override { Note(o, "TriggerExit"); }
    void OnCollisionEnter(Collision& c) override { Note(c.collider(), "CollisionEnter"); }
    void OnCollisionStay(Collision& c) override { Note(c.collider(), "CollisionStay"); }
    void OnCollisionExit(Collision& c) override { Note(c.collider(), "CollisionExit"); }

private:
    // From the name ("o<index>"): the components ahead of a destroyed collider read as gone
    // by the time its Exits are delivered.
    static int Index(Collider& c) { return std::stoi(c.gameObject().name().substr(1)); }
    void Note(Collider& o, const char* what) { log_->push_back({*step_, index_, Index(o), what}); }
    std::vector<Event>* log_;
    const int* step_;
    int index_;
    bool killer_;
};

// How the track lies in the world: along z, turned along x, or turning from z to x (about
// y, as a rigid whole) between steps 100 and 200, so the sweep changes axis while pairs go
// on.
enum class Layout { AlongZ, AlongX, Turning };

struct TrackRun {
    std::vector<Event> log;
    std::vector<int> axes;  // the sweep axis after each step
};

TrackRun RunRandomTrack(BroadPhaseKind kind, Layout layout) {
    TrackRun run;
    int step = 0;
    PhysicsScene s;
    s.world().SetBroadPhase(kind);
    s.world().IgnoreLayerCollision(3, 4);
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    constexpr int kCount = 320;
    constexpr float kLength = 150.f;
    auto yaw = [&] {
        const float t = layout == Layout::Turning ? std::clamp((step - 100) / 100.f, 0.f, 1.f) : 1.f;
        return Quaternion::Euler(0.f, layout == Layout::AlongZ ? 0.f : 90.f * t, 0.f);
    };
    std::vector<Collider*> colliders;
    std::vector<Vector3> position, velocity;  // on the track: x across, z along
    std::vector<Quaternion> rotation;
    auto place = [&](int i) {
        const Quaternion turn = yaw();
        colliders[i]->transform().SetPositionAndRotation(turn * position[i], turn * rotation[i]);
    };
    for (int i = 0; i < kCount; ++i) {
        SceneObject& o = s.scene.CreateObject("o" + std::to_string(i));
        o.SetLayer(static_cast<int>(unit(rng) * 6));
        position.push_back({unit(rng) * 8.f - 4.f, unit(rng) * 2.f, unit(rng) * kLength});
        rotation.push_back(unit(rng) < 0.3f ? Quaternion::Euler(unit(rng) * 90, unit(rng) * 90, unit(rng) * 90)
                                            : Quaternion::identity());
        o.AddComponent<IndexRecorder>(&run.log, &step, i, i % 5 == 0);
        Collider* c;
        switch (i % 3) {
            case 0: c = &o.AddComponent<BoxCollider>(); break;
            case 1: c = &o.AddComponent<SphereCollider>(); break;
            default: {
                auto& cap = o.AddComponent<CapsuleCollider>();
                cap.direction = i % 4 == 0 ? 2 : 1;
                c = &cap;
            }
        }
        c->isTrigger = unit(rng) < 0.6f;
        colliders.push_back(c);
        place(i);
        const bool moving = i % 2 == 0;
        velocity.push_back(moving ? Vector3(unit(rng) - 0.5f, 0.f, 0.2f + unit(rng) * 1.5f) : Vector3::zero());
    }
    for (step = 0; step < 300; ++step) {
        for (int i = 0; i < kCount; ++i) {
            if (!colliders[i]) continue;
            Vector3 p = position[i] + velocity[i];
            if (p.z > kLength) p.z -= kLength;  // wrap around: a long jump for the sort
            p.x = std::clamp(p.x, -4.f, 4.f);
            position[i] = p;
            place(i);
        }
        // Now and then colliders are switched or objects toggled between steps, and every
        // few steps one is destroyed (its pairs end at the end of the frame).
        for (int k = 0; k < 4; ++k) {
            int i = static_cast<int>(unit(rng) * kCount);
            if (!colliders[i]) continue;
            if (k % 2) colliders[i]->SetEnabled(!colliders[i]->enabled());
            else colliders[i]->gameObject().SetActive(!colliders[i]->gameObject().activeSelf());
        }
        if (step % 6 == 0) {
            const int i = static_cast<int>(unit(rng) * kCount);
            if (Collider* c = std::exchange(colliders[i], nullptr)) {
                if (i % 2) s.engine.Destroy(c->gameObject());
                else s.engine.Destroy(*c);
            }
        }
        s.Step();
        run.axes.push_back(s.world().sweepAxis());
    }
    return run;
}

struct OracleCase {
    const char* name;
    Layout layout;
    int firstAxis, lastAxis;  // of the sweep, after the first and the last step
};

class SweepAgainstOracle : public ::testing::TestWithParam<OracleCase> {};

TEST_P(SweepAgainstOracle, SameEventsInTheSameOrderOnARandomTrack) {
    const OracleCase& c = GetParam();
    const TrackRun sweep = RunRandomTrack(BroadPhaseKind::SweepAndPrune, c.layout);
    const TrackRun oracle = RunRandomTrack(BroadPhaseKind::BruteForce, c.layout);
    ASSERT_EQ(sweep.log.size(), oracle.log.size());
    for (std::size_t i = 0; i < sweep.log.size(); ++i) ASSERT_EQ(sweep.log[i], oracle.log[i]) << "event " << i;
    // The sweep ran on the track's axis, and changed it once at most (while turning).
    EXPECT_EQ(sweep.axes.front(), c.firstAxis);
    EXPECT_EQ(sweep.axes.back(), c.lastAxis);
    int switches = 0;
    for (std::size_t i = 1; i < sweep.axes.size(); ++i) switches += sweep.axes[i] != sweep.axes[i - 1];
    EXPECT_EQ(switches, c.firstAxis != c.lastAxis ? 1 : 0);
    // The scene must actually exercise every kind of event.
    int counts[6] = {};
    const char* kinds[6] = {"TriggerEnter", "TriggerStay", "TriggerExit", "CollisionEnter", "CollisionStay",
                            "CollisionExit"};
    for (const Event& e : sweep.log)
        for (int k = 0; k < 6; ++k) counts[k] += e.what == kinds[k];
    for (int k = 0; k < 6; ++k) EXPECT_GT(counts[k], 50) << kinds[k];
}

INSTANTIATE_TEST_SUITE_P(Layouts, SweepAgainstOracle,
                         ::testing::Values(OracleCase{"AlongZ", Layout::AlongZ, 2, 2},
                                           OracleCase{"AlongX", Layout::AlongX, 0, 0},
                                           OracleCase{"TurningFromZToX", Layout::Turning, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
