// Engine benchmarks: one whole frame of a track-shaped scene; its trigger pass alone for
// tracks of 256 to 16,384 colliders, laid along z and turned along x, also run through two
// existing broad phases (a dynamic-tree broad phase with its pair cache, and a 2D tree
// broad phase on the x-z plane) and through our every-pair oracle; and the unload of a
// scene holding such a track, for 256 to 32,768 colliders (its time per collider should
// not grow with the track). All rows report time per frame, per pass or per unload.
//
// A track of N colliders: N/2 moving trigger spheres (shots, 5 to 40 m/s along the track,
// wrapping at its end) and N/2 static boxes (gates and obstacles, half of them triggers, a
// fifth turned about y), spread over N m along the track and 8 m across it. The frame's
// scene is the track of 600 with 400 more objects that only have an Update.
#include <benchmark/benchmark.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <btBulletCollisionCommon.h>
#include <box2d/b2_broad_phase.h>
#pragma GCC diagnostic pop

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kFrameColliders = 600;
constexpr int kPlain = 400;
constexpr float kMetresPerCollider = 1.f;
constexpr float kStep = 0.02f;

// How the track lies: along z, or the same track turned a quarter about y so it runs
// along x (world (x, y, z) = track (z, y, -x)).
enum class Heading { AlongZ, AlongX };

Vector3 ToWorld(Heading h, Vector3 t) { return h == Heading::AlongZ ? t : Vector3{t.z, t.y, -t.x}; }

// Moves a shot along the track every frame, as a bullet does.
class Shot : public Component {
public:
    void Update() override { Advance(Time::deltaTime()); }
    void Advance(float dt) {
        Transform& t = transform();
        Vector3 p = t.localPosition() + velocity * dt;
        float& along = heading == Heading::AlongZ ? p.z : p.x;
        if (along >= length) along -= length;
        t.SetLocalPosition(p);
    }
    void OnTriggerEnter(Collider&) override { ++hits; }
    void OnTriggerStay(Collider&) override { ++hits; }
    void OnTriggerExit(Collider&) override { ++hits; }
    Vector3 velocity;
    Heading heading = Heading::AlongZ;
    float length = 0.f;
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
    explicit Track(int colliders, Heading heading = Heading::AlongZ, int plain = 0)
        : scene(engine.scenes().CreateScene("Track")) {
        Fill(scene, colliders, heading);
        for (int i = 0; i < plain; ++i) scene.CreateObject("prop").AddComponent<Idle>();
        world = &engine.Service<PhysicsWorld>();
        world->UpdateContacts();  // settle the first contacts outside the timing
    }
    // The same objects for every heading: one seed, the positions turned.
    void Fill(Scene& into, int colliders, Heading heading) {
        const float length = kMetresPerCollider * float(colliders);
        const bool turned = heading == Heading::AlongX;
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> u(0.f, 1.f);
        for (int i = 0; i < colliders / 2; ++i) {
            SceneObject& o = into.CreateObject("obstacle");
            o.transform().SetPosition(ToWorld(heading, {-4.f + 8.f * u(rng), 1.f, length * u(rng)}));
            // Turned: the box's x and z sizes swap, which is the quarter turn of it.
            if (u(rng) < 0.2f) o.transform().SetEulerAngles({0.f, 90.f * u(rng), 0.f});
            o.AddComponent<Target>();
            auto& box = o.AddComponent<BoxCollider>();
            const Vector3 size{0.5f + 2.5f * u(rng), 1.f + u(rng), 0.3f + 0.7f * u(rng)};
            box.size = turned ? Vector3{size.z, size.y, size.x} : size;
            box.isTrigger = i % 2 == 0;
            statics.push_back(&box);
        }
        for (int i = 0; i < colliders / 2; ++i) {
            SceneObject& o = into.CreateObject("shot");
            o.transform().SetPosition(ToWorld(heading, {-4.f + 8.f * u(rng), 1.f, length * u(rng)}));
            Shot& shot = o.AddComponent<Shot>();
            shot.velocity = ToWorld(heading, {0.f, 0.f, 5.f + 35.f * u(rng)});
            shot.heading = heading;
            shot.length = length;
            auto& sphere = o.AddComponent<SphereCollider>();
            sphere.radius = 0.2f + 0.3f * u(rng);
            sphere.isTrigger = true;
            shots.push_back(&shot);
            spheres.push_back(&sphere);
        }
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
    Track track(kFrameColliders, Heading::AlongZ, kPlain);
    for (auto _ : state) track.engine.Tick(1.f / 60.f);
    Report(state, "Engine::Tick(1/60), 1000 objects, fixed step 0.02 s", track.world->contactCount());
}

int Colliders(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void TriggerPass(benchmark::State& state, BroadPhaseKind kind, Heading heading, const char* label) {
    Track track(Colliders(state), heading);
    track.world->SetBroadPhase(kind);
    for (auto _ : state) {
        track.MoveShots();
        track.world->UpdateContacts();
    }
    Report(state, label, track.world->contactCount());
}

void SweepAndPrune(benchmark::State& state, Heading heading) {
    TriggerPass(state, BroadPhaseKind::SweepAndPrune, heading,
                "ours: sort and sweep on the widest axis, exact shapes, callbacks");
}

void BruteForce(benchmark::State& state, Heading heading) {
    TriggerPass(state, BroadPhaseKind::BruteForce, heading, "ours: every pair, exact shapes, callbacks");
}

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }

void BulletDbvt(benchmark::State& state, Heading heading) {
    Track track(Colliders(state), heading);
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
    const std::size_t shots = track.spheres.size();
    for (auto _ : state) {
        track.MoveShots();
        for (std::size_t i = 0; i < shots; ++i) {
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

void Box2DBroadPhase(benchmark::State& state, Heading heading) {
    Track track(Colliders(state), heading);
    b2BroadPhase broadphase;
    std::vector<int32> moving;
    for (BoxCollider* box : track.statics) broadphase.CreateProxy(ToB2(box->bounds()), nullptr);
    for (SphereCollider* s : track.spheres) moving.push_back(broadphase.CreateProxy(ToB2(s->bounds()), nullptr));
    PairCounter counter;
    broadphase.UpdatePairs(&counter);
    const std::size_t shots = track.spheres.size();
    for (auto _ : state) {
        counter.pairs = 0;
        track.MoveShots();
        for (std::size_t i = 0; i < shots; ++i) {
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

void BM_TriggerPass_SweepAndPrune(benchmark::State& state) { SweepAndPrune(state, Heading::AlongZ); }
void BM_TriggerPass_SweepAndPrune_AlongX(benchmark::State& state) { SweepAndPrune(state, Heading::AlongX); }
void BM_TriggerPass_BulletDbvt(benchmark::State& state) { BulletDbvt(state, Heading::AlongZ); }
void BM_TriggerPass_BulletDbvt_AlongX(benchmark::State& state) { BulletDbvt(state, Heading::AlongX); }
void BM_TriggerPass_Box2DBroadPhase(benchmark::State& state) { Box2DBroadPhase(state, Heading::AlongZ); }
void BM_TriggerPass_Box2DBroadPhase_AlongX(benchmark::State& state) { Box2DBroadPhase(state, Heading::AlongX); }
void BM_TriggerPass_BruteForce(benchmark::State& state) { BruteForce(state, Heading::AlongZ); }
void BM_TriggerPass_BruteForce_AlongX(benchmark::State& state) { BruteForce(state, Heading::AlongX); }

// A level scene holding a track is unloaded while a base scene stays; timed: the request
// and the frame that carries it out, every OnDisable and OnDestroy and the physics step
// that frees the slots.
void BM_UnloadColliders(benchmark::State& state) {
    Track base(0);
    long contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Scene& level = base.engine.scenes().CreateScene("Level");
        base.Fill(level, Colliders(state), Heading::AlongZ);
        base.world->UpdateContacts();
        contacts = base.world->contactCount();
        base.shots.clear();
        base.spheres.clear();
        base.statics.clear();
        state.ResumeTiming();
        base.engine.scenes().UnloadSceneAsync(level);
        base.engine.Tick(kStep);
    }
    Report(state, "UnloadSceneAsync and the frame that unloads it", static_cast<double>(contacts));
}

// Colliders per track. The every-pair rows take up to a second a pass at the top size;
// the default minimum time then measures a few passes, so the whole run stays short.
void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {256, 1024, 4096, 16384}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

// The unload's sizes, twice apart from 1k on: its cost per collider should stay flat.
void UnloadSizes(benchmark::internal::Benchmark* b) {
    for (int n : {256, 1024, 2048, 4096, 8192, 16384, 32768}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

// The unload runs before the passes: after them the heap is fragmented enough that the
// allocator's frees, not the unload, would set its time.
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnloadColliders)->Apply(UnloadSizes);
BENCHMARK(BM_TriggerPass_SweepAndPrune)->Apply(Sizes);
BENCHMARK(BM_TriggerPass_BulletDbvt)->Apply(Sizes);
BENCHMARK(BM_TriggerPass_Box2DBroadPhase)->Apply(Sizes);
BENCHMARK(BM_TriggerPass_BruteForce)->Apply(Sizes);
BENCHMARK(BM_TriggerPass_SweepAndPrune_AlongX)->Apply(Sizes);
BENCHMARK(BM_TriggerPass_BulletDbvt_AlongX)->Apply(Sizes);
BENCHMARK(BM_TriggerPass_Box2DBroadPhase_AlongX)->Apply(Sizes);
BENCHMARK(BM_TriggerPass_BruteForce_AlongX)->Apply(Sizes);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
