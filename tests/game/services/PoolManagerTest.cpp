/*
 * Checks how a pool manager fills its pools from templates, hands members out, grows and takes
 * them back. Most tests build a manager in code through the fixture, whose templates are small
 * classes that count lifecycle calls or carry a life timer; one loads the same setup from JSON
 * files instead. A member counts as free while it is inactive in the hierarchy, so switching an
 * object or its parent off is enough to make it available again. Timed returns need frames to
 * pass, which is why those tests step the harness between a call and its check.
 */
#include "game/services/PoolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "harness/GameHarness.h"
#include "game/services/PooledObject.h"
#include "game/services/RegisterServicesTypes.h"
#include "support/TempFolder.h"

namespace {

using GameAssets::Scripts::PooledObject;
using GameAssets::Scripts::PoolManager;

// Counts the lifecycle calls a pooled copy gets.
class Lifecycle final : public engine::Component {
public:
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// A one-object template built in code, at a pose of its own.
class CodeTemplate final : public engine::ObjectTemplate {
public:
    // With pooled set, each copy also carries a PooledObject, which the life timer test needs.
    explicit CodeTemplate(std::string name, engine::Vector3 position = {}, bool pooled = false)
        : name_(std::move(name)), position_(position), pooled_(pooled) {}
    const std::string& name() const override { return name_; }
    engine::SceneObject* Build(engine::Scene& scene, engine::Transform* parent) const override {
        engine::SceneObject& o = scene.CreateObject(name_, parent);
        // The position is local, so it is also the world position only when the copy is built
        // without a parent or under one at the origin.
        o.transform().SetLocalPosition(position_);
        o.AddComponent<Lifecycle>();
        if (pooled_) o.AddComponent<PooledObject>();
        return &o;
    }

private:
    std::string name_;
    engine::Vector3 position_;
    bool pooled_;
};

// The harness is declared before the scene because the scene reference is taken from it. Pools
// hold plain pointers to the templates, so the templates live in the fixture and last as long as
// the test body.
class PoolManagerTest : public ::testing::Test {
protected:
    // The manager's object is switched off while its pools are set, as a scene loader
    // sets every field before the manager is created.
    PoolManager& MakeManager(std::vector<PoolManager::Pool> pools, engine::Vector3 at = {}) {
        engine::SceneObject& object = scene.CreateObject("Pools");
        // The place is set before activation, so the copies join a manager that already stands
        // there.
        object.transform().SetPosition(at);
        object.SetActive(false);
        PoolManager& manager = object.AddComponent<PoolManager>();
        manager.pools = std::move(pools);
        // Switching the object on fills the pools, so pooledItems is complete when this returns
        // and tests can read it without stepping a frame.
        object.SetActive(true);
        return manager;
    }
    // pooledItems runs parallel to the pools list, so the index is the pool's place in the list
    // given to MakeManager.
    std::size_t Members(const PoolManager& m, std::size_t pool) const { return m.pooledItems()[pool].size(); }

    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene("Game");
    CodeTemplate bullet{"Bullet", {0, 0, 5}};
    CodeTemplate shell{"Shell"};
    CodeTemplate pooled{"Pooled", {}, true};
};

TEST_F(PoolManagerTest, FillsEachPoolWithInactiveCopiesUnderTheManager) {
    // Sizes of 0 and -2 both fall back to the default amount, giving 3 + 10 + 10 + 1 copies. The
    // manager stands at x = 10 so that a copy's world pose can be told from its local one.
    PoolManager& m = MakeManager({{"Bullet", 3, &bullet}, {"Zero", 0, &shell}, {"Negative", -2, &shell},
                                  {"One", 1, &shell}},
                                 {10, 0, 0});
    ASSERT_EQ(m.pooledItems().size(), 4u);
    EXPECT_EQ(Members(m, 0), 3u);
    EXPECT_EQ(Members(m, 1), 10u);  // Size below 1: defaultPoolAmount
    EXPECT_EQ(Members(m, 2), 10u);
    EXPECT_EQ(Members(m, 3), 1u);
    for (const auto& pool : m.pooledItems())
        for (const auto& member : pool) {
            // Members are held through references that can be empty, so each is checked before it
            // is used.
            ASSERT_TRUE(member);
            EXPECT_FALSE(member->activeSelf());
            EXPECT_EQ(member->transform().parent(), &m.transform());
        }
    // Each copy was made active (created and enabled) and switched off at once.
    const Lifecycle* life = m.pooledItems()[0][0]->GetComponent<Lifecycle>();
    EXPECT_EQ(life->awakes, 1);
    EXPECT_EQ(life->enables, 1);
    EXPECT_EQ(life->disables, 1);
    // A copy keeps the template's own world pose when it joins the manager.
    EXPECT_EQ(m.pooledItems()[0][0]->transform().position(), engine::Vector3(0, 0, 5));
}

TEST_F(PoolManagerTest, HandsOutTheEarliestFreeMemberAndGrowsByOneWhenDry) {
    PoolManager& m = MakeManager({{"Bullet", 2, &bullet}});
    engine::SceneObject* a = m.GetFromPool("Bullet", {1, 2, 3});
    engine::SceneObject* b = m.GetFromPool("Bullet", {4, 5, 6});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Both members start free, so the first request gets index 0.
    EXPECT_EQ(a, m.pooledItems()[0][0].Get());
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().position(), engine::Vector3(1, 2, 3));

    // Both members are active now, so the pool is dry. A third copy is appended at index 2 and
    // handed out by the same call.
    engine::SceneObject* c = m.GetFromPool("Bullet", {});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Members(m, 0), 3u);
    EXPECT_EQ(c, m.pooledItems()[0][2].Get());
    EXPECT_EQ(c->transform().parent(), &m.transform());

    // Freed members are handed out again, earliest first; the pool never shrinks.
    c->SetActive(false);
    // The third member was freed before the first, yet the first comes out first: the order is the
    // place in the pool, not the time of release.
    a->SetActive(false);
    EXPECT_EQ(m.GetFromPool("Bullet", {}), a);
    EXPECT_EQ(m.GetFromPool("Bullet", {}), c);
    EXPECT_EQ(Members(m, 0), 3u);
    // All three members are active again at this point, so this request has to grow the pool to
    // four.
    engine::SceneObject* grown = m.GetPooledItem("Bullet");
    ASSERT_EQ(Members(m, 0), 4u);
    EXPECT_EQ(grown, m.pooledItems()[0][3].Get());
    EXPECT_FALSE(grown->activeSelf());  // GetPooledItem leaves it inactive
}

TEST_F(PoolManagerTest, NamesMatchExactlyAndTheFirstPoolOfANameWins) {
    // The two pools share a name but differ in size and template, so a member taken from the wrong
    // one would show in the counts.
    PoolManager& m = MakeManager({{"Bullet", 1, &bullet}, {"Bullet", 4, &shell}});
    const std::size_t before = scene.objectCount();
    // The three misses cover a difference in case, an unknown name and a mere prefix, and they
    // call GetFromPool with two, three and one arguments.
    EXPECT_EQ(m.GetFromPool("bullet", {}), nullptr);
    EXPECT_EQ(m.GetFromPool("Missing", {}, {}), nullptr);
    EXPECT_EQ(m.GetFromPool("Bulle"), nullptr);
    EXPECT_EQ(scene.objectCount(), before);  // nothing created for a missing name
    // A miss is silent: the caller gets null and nothing is logged.
    EXPECT_TRUE(h.log().empty());

    m.GetFromPool("Bullet", {});
    // The first pool's only member is already out, so this call grows that pool from 1 to 2 even
    // though four free members wait in the second pool of the same name.
    m.GetFromPool("Bullet", {});
    EXPECT_EQ(Members(m, 0), 2u);
    EXPECT_EQ(Members(m, 1), 4u);
    for (const auto& member : m.pooledItems()[1]) EXPECT_FALSE(member->activeSelf());
}

TEST_F(PoolManagerTest, VariantsSetPoseAndOnlyTheParentVariantMovesIt) {
    PoolManager& m = MakeManager({{"Shell", 1, &shell}});
    engine::SceneObject& holder = scene.CreateObject("Holder");
    // Raising the holder to y = 10 makes world and local positions differ, which the checks below
    // rely on.
    holder.transform().SetPosition({0, 10, 0});
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);

    engine::SceneObject* s = m.GetFromPool("Shell", {1, 0, 0}, turn, &holder.transform());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transform().parent(), &holder.transform());
    // Had the pose been applied as a local one, y would read 10 here and not 0. The tolerances
    // allow for rounding when the pose is converted between parents.
    EXPECT_NEAR(s->transform().position().x, 1, 1e-5f);
    EXPECT_NEAR(s->transform().position().y, 0, 1e-5f);  // world pose kept on re-parenting
    EXPECT_NEAR(engine::Quaternion::Angle(s->transform().rotation(), turn), 0, 1e-3f);

    // Freed while parented elsewhere: handed out again under that parent.
    s->SetActive(false);
    // Without a parent argument the member stays where it is. It is not moved back under the
    // manager, only ReturnToPool does that.
    engine::SceneObject* again = m.GetFromPool("Shell", {2, 0, 0});
    EXPECT_EQ(again, s);
    EXPECT_EQ(again->transform().parent(), &holder.transform());
    // A member whose parent is switched off is free too.
    holder.SetActive(false);
    // The member is still active itself, but not in the hierarchy, so it counts as free and no new
    // copy is made.
    EXPECT_EQ(m.GetPooledItem("Shell"), s);
}

TEST_F(PoolManagerTest, ReturnToPoolHappensInALaterFrame) {
    PoolManager& m = MakeManager({{"Shell", 1, &shell}});
    engine::SceneObject& holder = scene.CreateObject("Holder");
    engine::SceneObject* s = m.GetFromPool("Shell", {3, 0, 0}, {}, &holder.transform());

    // Even a delay of zero waits for a frame, so a caller can go on using the object until its own
    // code ends.
    m.ReturnToPool(*s, 0);
    EXPECT_TRUE(s->activeSelf());  // not inside the call
    h.Step();
    EXPECT_FALSE(s->activeSelf());
    EXPECT_EQ(s->transform().parent(), &m.transform());
    // Joining the manager again keeps the world position. The member is not reset to the
    // template's pose.
    EXPECT_EQ(s->transform().position(), engine::Vector3(3, 0, 0));

    // The pool has a single member and it is free, so this hands out the same object and the
    // pointer held by the test stays right.
    m.GetFromPool("Shell", {});
    m.ReturnToPool(*s, 0.5f);
    // 0.4 s falls short of the 0.5 s delay and 0.4 + 0.2 = 0.6 s is past it, leaving 0.1 s on
    // either side for frame rounding.
    h.RunFor(0.4f);
    EXPECT_TRUE(s->activeSelf());
    h.RunFor(0.2f);
    EXPECT_FALSE(s->activeSelf());
}

TEST_F(PoolManagerTest, PendingReturnIsDroppedWithTheManager) {
    PoolManager& m = MakeManager({{"Shell", 1, &shell}});
    engine::SceneObject& holder = scene.CreateObject("Holder");
    // Parenting the member to the holder keeps it out of the manager's own hierarchy, so its state
    // after the manager is destroyed depends only on the pending return.
    engine::SceneObject* s = m.GetFromPool("Shell", {}, {}, &holder.transform());
    m.ReturnToPool(*s, 0.1f);
    h.engine().Destroy(m);
    // Five times the delay passes, so a return that had outlived the manager would have switched
    // the member off by now.
    h.RunFor(0.5f);
    EXPECT_TRUE(s->activeSelf());
}

TEST_F(PoolManagerTest, PooledObjectLifeTimerReturnsItUnlessDisabledFirst) {
    PoolManager& m = MakeManager({{"Pooled", 2, &pooled}});
    auto* first = m.pooledItems()[0][0]->GetComponent<PooledObject>();
    auto* second = m.pooledItems()[0][1]->GetComponent<PooledObject>();
    // The life times are set while both members are still inactive, before Spawn starts their
    // timers.
    first->lifeTime = 0.5f;
    second->lifeTime = 0.5f;

    first->Spawn("Pooled", {1, 1, 1}, {});
    second->Spawn("Pooled", {2, 2, 2}, {});
    EXPECT_EQ(first->poolName, "Pooled");
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().position(), engine::Vector3(1, 1, 1));

    h.RunFor(0.3f);
    second->SetEnabled(false);  // cancels its timer
    // Enabling the component again does not start a new timer: the second object is still active
    // 1.4 s later, though its life time is 0.5 s.
    second->SetEnabled(true);
    // 0.3 + 0.4 = 0.7 s since spawning, past the 0.5 s life time of the first object.
    h.RunFor(0.4f);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
    h.RunFor(1.f);
    EXPECT_TRUE(second->gameObject().activeSelf());

    // Kill is deferred in the same way as a return with no delay: the object stays active within
    // the call and goes off in the next frame.
    second->Kill();
    EXPECT_TRUE(second->gameObject().activeSelf());
    h.Step();
    EXPECT_FALSE(second->gameObject().activeSelf());
}

TEST_F(PoolManagerTest, WarmLookupAllocatesNothing) {
    PoolManager& m = MakeManager({{"Shell", 2, &shell}, {"Bullet", 4, &bullet}});
    // A frame's worth of spawns and returns, the same every frame; the first frames let
    // the engine's own lists reach their size.
    bool missingFound = false;
    auto frame = [&] {
        // Three of the four members go out and all are freed again in the same frame, so the pool
        // never runs dry. Without the release it would grow, and growing allocates.
        for (int i = 0; i < 3; ++i) m.GetFromPool("Bullet", {0, 0, static_cast<float>(i)}, {});
        for (const auto& member : m.pooledItems()[1]) member->SetActive(false);
        // The result is kept in a flag and checked after the measurement, so no assertion runs
        // inside the counted code. The miss is part of the frame because looking up an unknown
        // name must not allocate either.
        missingFound = missingFound || m.GetPooledItem("Missing") != nullptr;
    };
    EXPECT_EQ(h.AllocationsOf(frame), 0);
    EXPECT_FALSE(missingFound);
}

TEST(PoolManagerDataTest, PoolsLoadFromASceneFileAndFillFromTheirTemplates) {
    support::TempFolder content;
    content.Write("templates/Spark.json", R"({"name": "Spark", "transform": {"position": [0, 1, 0]},
        "components": [{"type": "PooledObject", "lifeTime": 0.5}]})");
    // The Default pool asks for 0 members and so takes the scene's defaultPoolAmount of 3, while
    // SparkFX keeps its own size of 2.
    const std::string path = content.Write("scenes/Game.scene.json", R"({"objects": [{"name": "Pools",
        "components": [{"type": "PoolManager", "defaultPoolAmount": 3, "pools": [
            {"Name": "SparkFX", "Size": 2, "Template": {"template": "Spark"}},
            {"Name": "Default", "Size": 0, "Template": {"template": "Spark"}}]}]}]})");
    harness::GameHarness h;
    auto& resources = h.engine().Service<data::Resources>();
    resources.SetContentRoot(content.root());
    // The types must be registered before loading, as the files name their components by text.
    RegisterServicesTypes(resources.registry());
    engine::Scene& scene = h.CodeScene("Game");
    // Load returns a value only when it fails. The log entry in the message is read only in that
    // case, so an empty log does no harm on success.
    ASSERT_FALSE(data::SceneLoader::Load(scene, path, resources).has_value()) << h.log().front().text;

    PoolManager* pools = PoolManager::Instance();
    ASSERT_NE(pools, nullptr);
    ASSERT_EQ(pools->pooledItems().size(), 2u);
    EXPECT_EQ(pools->pooledItems()[0].size(), 2u);
    EXPECT_EQ(pools->pooledItems()[1].size(), 3u);
    engine::SceneObject* spark = pools->GetFromPool("SparkFX", {5, 0, 0});
    ASSERT_NE(spark, nullptr);
    // The pool is asked for by its own name, SparkFX, while the member keeps the name of its
    // template.
    EXPECT_EQ(spark->name(), "Spark");
    EXPECT_EQ(spark->GetComponent<PooledObject>()->lifeTime, 0.5f);
}

TEST_F(PoolManagerTest, APreparedPoolHandsEachMemberOutForGood) {
    PoolManager& m = MakeManager({{"Shell", 1, &shell}});
    // No pool has this name yet, so Prepare adds one behind the existing pool and fills it.
    m.Prepare("Bullet", bullet, 2);
    ASSERT_EQ(m.pools.size(), 2u);
    EXPECT_EQ(m.pools[1].Name, "Bullet");
    EXPECT_EQ(Members(m, 1), 2u);
    // Prepare tops up to a number of free members. It does not add that many on each call.
    m.Prepare("Bullet", bullet, 2);  // already that many free
    EXPECT_EQ(Members(m, 1), 2u);

    // Taking removes the member from the pool's list, unlike GetFromPool, which leaves it listed
    // and merely active.
    engine::SceneObject* first = m.TakeFromPool("Bullet");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf()) << "the taker places and activates it";
    EXPECT_EQ(Members(m, 1), 1u);
    // Inactive, yet no longer the pool's: never handed out again.
    engine::SceneObject* second = m.TakeFromPool("Bullet");
    EXPECT_NE(second, first);
    engine::SceneObject* grown = m.TakeFromPool("Bullet");  // dry: a new copy, not kept
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, first);
    EXPECT_NE(grown, second);
    // The copy made while dry went straight to the taker, so the list is still empty.
    EXPECT_EQ(Members(m, 1), 0u);
    // The empty pool grows to answer this. The first object is inactive, which would make it free
    // if the pool still listed it.
    EXPECT_NE(m.GetPooledItem("Bullet"), first);
    EXPECT_EQ(m.TakeFromPool("Missing"), nullptr);
}

}  // namespace
