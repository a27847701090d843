// The engine's asserted preconditions: each broken one aborts, naming the header and the
// condition, where asserts are armed (the sanitizer tree); elsewhere the call still
// handles it (an empty result, nothing changed) instead of reaching freed or foreign
// memory.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WalkList.h"

namespace engine {
namespace {

struct Broken {
    const char* name;
    const char* message;  // what the armed assert prints
    // Breaks the precondition; true when the disarmed build handled it.
    std::function<bool()> breakIt;
};
void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class PreconditionTest : public ::testing::TestWithParam<Broken> {};

TEST_P(PreconditionTest, AbortsArmedAndIsHandledDisarmed) {
#if defined(CHAMBER_ASSERTS)
    EXPECT_DEATH(GetParam().breakIt(), GetParam().message);
#else
    EXPECT_TRUE(GetParam().breakIt());
#endif
}

// A Ref to an object destroyed at the end of the last frame.
Ref<Transform> DeadRef(Engine& engine) {
    SceneObject& doomed = engine.CreateObject("doomed");
    Ref<Transform> ref(&doomed.transform());
    engine.Destroy(doomed);
    engine.Tick(1.f / 60.f);
    return ref;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, PreconditionTest,
    ::testing::Values(
        Broken{"ArrowOnADeadRef", "Ref\\.h:[0-9]+: assertion failed: target && \"dereferenced an empty or dead Ref\"",
               [] {
                   Engine engine;
                   const Ref<Transform> ref = DeadRef(engine);
                   // Asking is no precondition: these read empty in every build.
                   if (ref || ref.Get() || !(ref == nullptr)) return false;
                   return ref.operator->() == nullptr;
               }},
        Broken{"StarOnAnEmptyRef", "Ref\\.h:[0-9]+: assertion failed: target &&",
               [] {
                   Engine engine;
                   const Ref<Transform> ref;
                   // A reference to nothing cannot be handed back: the armed abort is all.
#if defined(CHAMBER_ASSERTS)
                   static_cast<void>(*ref);
#endif
                   return ref.Get() == nullptr;
               }},
        Broken{"ChildPastTheEnd", "Transform\\.h:[0-9]+: assertion failed: inside",
               [] {
                   Engine engine;
                   Transform& parent = engine.CreateObject("parent").transform();
                   engine.CreateObject("child", &parent);
                   return parent.GetChild(1) == nullptr && parent.GetChild(-1) == nullptr;
               }},
        Broken{"RemovingPastTheEndOfAWalkList", "WalkList\\.h:[0-9]+: assertion failed: index < items_\\.size\\(\\)",
               [] {
                   WalkList<int> list;
                   list.Add(1);
                   list.Add(2);
                   list.Remove(2);
                   return list.count() == 2;
               }},
        Broken{"CurrentWithoutAnEngine", "Engine\\.cpp:[0-9]+: assertion failed: g_current && \"no engine is running\"",
               [] {
                   // Nothing to hand back in a disarmed build: TryCurrent is the question.
                   if (Engine::TryCurrent()) return false;
#if defined(CHAMBER_ASSERTS)
                   Engine::Current();
#endif
                   return true;
               }}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
