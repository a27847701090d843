// The frame calls FixedUpdate, Update and LateUpdate only on the components whose class
// has them, in the order the components were enabled, whatever the others do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace frame_hooks_test {

using Journal = std::vector<std::string>;

class Noter : public Component {
public:
    Noter(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

protected:
    void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }

private:
    Journal& journal_;
    std::string label_;
};

class AllHooks : public Noter {
public:
    using Noter::Noter;
    void FixedUpdate() override { Note("F"); }
    void Update() override {
        Note("U");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override { Note("L"); }
    std::function<void()> onUpdate;  // runs once, in the next Update
};
class NoHooks : public Noter {
public:
    using Noter::Noter;
};
class UpdateOnly : public Noter {
public:
    using Noter::Noter;
    void Update() override { Note("U"); }
};
class LateOnly : public Noter {
public:
    using Noter::Noter;
    void LateUpdate() override { Note("L"); }
};
class FixedOnly : public Noter {
public:
    using Noter::Noter;
    void FixedUpdate() override { Note("F"); }
};

class FrameHooksTest : public ::testing::Test {
protected:
    template <class T>
    T& Add(const char* label) {
        return scene.CreateObject(label).AddComponent<T>(journal, label);
    }
    // One frame of one fixed step.
    Journal Frame() {
        engine.Tick(engine.time().fixedDeltaTime);
        return std::exchange(journal, {});
    }
    Journal journal;  // outlives the engine, whose teardown may still reach the noters
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("S");
};

TEST_F(FrameHooksTest, EachHookRunsItsComponentsInEnablingOrderAfterTheOthersLeft) {
    AllHooks& a = Add<AllHooks>("a");
    Add<NoHooks>("b");
    UpdateOnly& c = Add<UpdateOnly>("c");
    Add<LateOnly>("d");
    Add<FixedOnly>("e");
    Add<AllHooks>("f");
    EXPECT_EQ(Frame(), (Journal{"a.U", "c.U", "f.U", "a.L", "d.L", "f.L"}))
        << "no fixed step before Start";
    const Journal second{"a.F", "e.F", "f.F", "a.U", "c.U", "f.U", "a.L", "d.L", "f.L"};
    EXPECT_EQ(Frame(), second);
    EXPECT_EQ(Frame(), second) << "the components without a hook left its list for good";
    EXPECT_EQ(engine.lifecycle().activeCount(), 6u) << "they are still enabled";

    // Enabled again, a joins the end of every list it has a hook in.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(Frame(), (Journal{"e.F", "f.F", "a.F", "c.U", "f.U", "a.U", "d.L", "f.L", "a.L"}));

    // The lists were cleaned since c took its slot: it still leaves its own, and only it.
    a.onUpdate = [&c] { c.SetEnabled(false); };
    EXPECT_EQ(Frame(), (Journal{"e.F", "f.F", "a.F", "c.U", "f.U", "a.U", "d.L", "f.L", "a.L"}));
    EXPECT_EQ(Frame(), (Journal{"e.F", "f.F", "a.F", "f.U", "a.U", "d.L", "f.L", "a.L"}));
    EXPECT_EQ(engine.lifecycle().activeCount(), 5u);
    c.SetEnabled(true);
    EXPECT_EQ(Frame(), (Journal{"e.F", "f.F", "a.F", "f.U", "a.U", "c.U", "d.L", "f.L", "a.L"}));
}

TEST_F(FrameHooksTest, AComponentLeavingOrJoiningDuringAWalkKeepsTheOthersInOrder) {
    AllHooks& first = Add<AllHooks>("first");
    Add<NoHooks>("quiet");
    UpdateOnly& later = Add<UpdateOnly>("later");
    Add<AllHooks>("last");
    Frame();
    // In one walk: quiet has left already, later leaves before its turn, and a new one
    // joins (its Start comes next frame).
    first.onUpdate = [&] {
        later.SetEnabled(false);
        Add<UpdateOnly>("new");
    };
    EXPECT_EQ(Frame(), (Journal{"first.F", "last.F", "first.U", "last.U", "first.L", "last.L"}));
    EXPECT_EQ(Frame(), (Journal{"first.F", "last.F", "first.U", "last.U", "new.U", "first.L", "last.L"}));
    // Destroyed at the end of a frame, a component leaves every list it is in.
    Destroy(first);
    Frame();
    EXPECT_EQ(Frame(), (Journal{"last.F", "last.U", "new.U", "last.L"}));
}

}  // namespace frame_hooks_test
}  // namespace engine
