// Engine benchmarks: one whole frame of a track-shaped scene, and its trigger pass alone,
// the latter also run through two existing broad phases (a dynamic-tree broad phase with
// its pair cache, and a 2D tree broad phase on the x-z plane) and through our every-pair
// oracle. All rows report time per frame or per pass.
//
// The scene: 1,000 active objects; 300 moving trigger spheres (shots, 5 to 40 m/s along
// +z, wrapping at the end of the track) and 300 static boxes (gates and obstacles, half
// of them triggers, a fifth turned about y), spread over z in [0, 600) and x in [-4, 4];
// the other 400 objects only have an Update.
#include <benchmark/benchmark.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <btBulletCollisionCommon.h>
#include <box2d/b2_broad_phase.h>
#pragma GCC diagnostic pop

#include <memory>
#include <random>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kMoving = 300;
constexpr int kStatic = 300;
constexpr int kPlain = 400;
constexpr float kTrackLength = 600.f;
constexpr float kStep = 0.02f;

// Moves a shot along the track every frame, as a bullet does.
class Shot : public Component {
public:
    void Update() override { Advance(Time::deltaTime()); }
    void Advance(float dt) {
        Transform& t = transform();
        Vector3 p = t.localPosition() + velocity * dt;
        if (p.z >= kTrackLength) p.z -= kTrackLength;
        t.SetLocalPosition(p);
    }
    void OnTriggerEnter(Collider&) override { ++hits; }
    void OnTriggerStay(Collider&) override { ++hits; }
    void OnTriggerExit(Collider&) override { ++hits; }
    Vector3 velocity;
    long hits = 0;
};

class Target : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++hits; }
    void OnTriggerExit(Collider&) override { ++hits; }
    void OnCollisionEnter(Collision&) override { ++hits; }
    long hits = 0;
};

class Idle : public Component {
public:
    void Update() override { ++frames; }
    long frames = 0;
};

struct Track {
    Track() : scene(engine.scenes().CreateScene("Track")) {
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> u(0.f, 1.f);
        for (int i = 0; i < kStatic; ++i) {
            SceneObject& o = scene.CreateObject("obstacle");
            o.transform().SetPosition({-4.f + 8.f * u(rng), 1.f, kTrackLength * u(rng)});
            if (u(rng) < 0.2f) o.transform().SetEulerAngles({0.f, 90.f * u(rng), 0.f});
            o.AddComponent<Target>();
            auto& box = o.AddComponent<BoxCollider>();
            box.size = {0.5f + 2.5f * u(rng), 1.f + u(rng), 0.3f + 0.7f * u(rng)};
            box.isTrigger = i % 2 == 0;
            statics.push_back(&box);
        }
        for (int i = 0; i < kMoving; ++i) {
            SceneObject& o = scene.CreateObject("shot");
            o.transform().SetPosition({-4.f + 8.f * u(rng), 1.f, kTrackLength * u(rng)});
            Shot& shot = o.AddComponent<Shot>();
            shot.velocity = {0.f, 0.f, 5.f + 35.f * u(rng)};
            auto& sphere = o.AddComponent<SphereCollider>();
            sphere.radius = 0.2f + 0.3f * u(rng);
            sphere.isTrigger = true;
            shots.push_back(&shot);
            spheres.push_back(&sphere);
        }
        for (int i = 0; i < kPlain; ++i) scene.CreateObject("prop").AddComponent<Idle>();
        world = &engine.Service<PhysicsWorld>();
        world->UpdateContacts();  // settle the first contacts outside the timing
    }
    void MoveShots() {
        for (Shot* s : shots) s->Advance(kStep);
    }

    Engine engine;
    Scene& scene;
    PhysicsWorld* world = nullptr;
    std::vector<Shot*> shots;
    std::vector<SphereCollider*> spheres;
    std::vector<BoxCollider*> statics;
};

void Report(benchmark::State& state, const char* label, double pairs) {
    state.SetLabel(label);
    state.counters["pairs"] = pairs;
}

void BM_Frame(benchmark::State& state) {
    Track track;
    for (auto _ : state) track.engine.Tick(1.f / 60.f);
    Report(state, "Engine::Tick(1/60), 1000 objects, fixed step 0.02 s", track.world->contactCount());
}

void BM_TriggerPass(benchmark::State& state, BroadPhaseKind kind, const char* label) {
    Track track;
    track.world->SetBroadPhase(kind);
    for (auto _ : state) {
        track.MoveShots();
        track.world->UpdateContacts();
    }
    Report(state, label, track.world->contactCount());
}

void BM_TriggerPass_SweepAndPrune(benchmark::State& state) {
    BM_TriggerPass(state, BroadPhaseKind::SweepAndPrune, "ours: sort and sweep on z, exact shapes, callbacks");
}

void BM_TriggerPass_BruteForce(benchmark::State& state) {
    BM_TriggerPass(state, BroadPhaseKind::BruteForce, "ours: every pair, exact shapes, callbacks");
}

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }

void BM_TriggerPass_BulletDbvt(benchmark::State& state) {
    Track track;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    std::vector<btBroadphaseProxy*> moving;
    auto add = [&](const Bounds& b, int shapeType) {
        return broadphase.createProxy(ToBt(b.min()), ToBt(b.max()), shapeType, nullptr,
                                      btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter, &dispatcher);
    };
    for (BoxCollider* box : track.statics) add(box->bounds(), BOX_SHAPE_PROXYTYPE);
    for (SphereCollider* s : track.spheres) moving.push_back(add(s->bounds(), SPHERE_SHAPE_PROXYTYPE));
    broadphase.calculateOverlappingPairs(&dispatcher);
    for (auto _ : state) {
        track.MoveShots();
        for (int i = 0; i < kMoving; ++i) {
            const SphereCollider& s = *track.spheres[i];
            const Vector3 c = s.transform().localPosition();
            const Vector3 r{s.radius, s.radius, s.radius};
            broadphase.setAabb(moving[i], ToBt(c - r), ToBt(c + r), &dispatcher);
        }
        broadphase.calculateOverlappingPairs(&dispatcher);
    }
    Report(state, "btDbvtBroadphase: setAabb per shot, calculateOverlappingPairs (bounds only)",
           broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

struct PairCounter {
    void AddPair(void*, void*) { ++pairs; }
    long pairs = 0;
};

b2AABB ToB2(const Bounds& b) {
    b2AABB a;
    a.lowerBound = b2Vec2(b.min().x, b.min().z);
    a.upperBound = b2Vec2(b.max().x, b.max().z);
    return a;
}

void BM_TriggerPass_Box2DBroadPhase(benchmark::State& state) {
    Track track;
    b2BroadPhase broadphase;
    std::vector<int32> moving;
    for (BoxCollider* box : track.statics) broadphase.CreateProxy(ToB2(box->bounds()), nullptr);
    for (SphereCollider* s : track.spheres) moving.push_back(broadphase.CreateProxy(ToB2(s->bounds()), nullptr));
    PairCounter counter;
    broadphase.UpdatePairs(&counter);
    for (auto _ : state) {
        counter.pairs = 0;
        track.MoveShots();
        for (int i = 0; i < kMoving; ++i) {
            const SphereCollider& s = *track.spheres[i];
            const Vector3 c = s.transform().localPosition();
            const Vector3 r{s.radius, s.radius, s.radius};
            const Vector3 v = track.shots[i]->velocity * kStep;
            broadphase.MoveProxy(moving[i], ToB2(Bounds::FromCenterExtents(c, r)), b2Vec2(v.x, v.z));
        }
        broadphase.UpdatePairs(&counter);
    }
    Report(state, "b2BroadPhase (x-z): MoveProxy per shot, UpdatePairs (new fat-bounds pairs only)",
           static_cast<double>(counter.pairs));
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_SweepAndPrune)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_BulletDbvt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_Box2DBroadPhase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPass_BruteForce)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
