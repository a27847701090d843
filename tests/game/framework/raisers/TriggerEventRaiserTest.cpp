// Contact raisers: which contacts they answer (tag filter, enable switch), the message,
// the delay, and the argument their response gets.
#include "game/framework/raisers/TriggerEventRaiser.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/framework/raisers/CollisionEnter.h"
#include "game/framework/raisers/TriggerEnter.h"
#include "game/framework/raisers/TriggerExit.h"
#include "game/framework/raisers/TriggerStay.h"
#include "game/framework/signalry/SignalryTestSupport.h"
#include "harness/GameHarness.h"

namespace {

namespace Triggers = CorvelFramework::EventRaisers::TriggerEventRaisers;

// Moves tagged balls into a trigger volume or against a solid wall and checks what the raiser
// there answers. Ball() parks a ball at z 10, out of reach, and MoveTo() brings it in; the contact
// comes from the physics steps the harness then runs. A raiser compares the tag, logs a line at
// the contact and invokes its response after startDuration, where Answers records the other
// party's name or "null". The delay tests therefore take the logged line as the moment of contact.
struct Answers {
    fwtest::CallLog log;
    void Collider(engine::Collider* c) { log.Add("answer", c ? c->gameObject().name() : "null"); }
    void Collision(const engine::Collision* c) { log.Add("answer", c ? c->gameObject().name() : "null"); }
};

// Counts the physics steps its trigger volume has a stay in.
class StayCounter : public engine::Component {
public:
    int stays = 0;
    void OnTriggerStay(engine::Collider&) override { ++stays; }
};

class ContactRaiserTest : public ::testing::Test {
protected:
    harness::GameHarness h;
    engine::Scene& scene = h.CodeScene();
    Answers answers;

    // A trigger volume at the origin with raiser R on it.
    template <class R>
    R& Volume(const std::string& tag, float startDuration) {
        engine::SceneObject& o = scene.CreateObject("Volume");
        o.AddComponent<engine::BoxCollider>().isTrigger = true;
        o.AddComponent<StayCounter>();
        R& r = o.AddComponent<R>();
        r.tag = tag;
        r.startDuration = startDuration;
        // The enter, stay and exit raisers share one response signature, so this listener fits
        // whichever R is asked for.
        r.AddListener(Signalry::Action<engine::Collider*>::Of<&Answers::Collider>(answers));
        return r;
    }
    // A ball far from the volume.
    engine::SceneObject& Ball(const std::string& name, const std::string& tag) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.SetTag(tag);
        o.AddComponent<engine::SphereCollider>();
        o.transform().SetPosition({0, 0, 10});
        return o;
    }
    static void MoveTo(engine::SceneObject& o, float z) { o.transform().SetPosition({0, 0, z}); }
};

// One row of the table. The raiser text picks the component type and also completes the expected
// log line; name becomes the test's suffix.
struct ContactCase {
    const char* name;
    const char* raiser;  // Enter, Stay, Exit
    const char* filter;  // the raiser's tag
    const char* ballTag;
    bool answers;
};

class ContactCaseTest : public ContactRaiserTest, public ::testing::WithParamInterface<ContactCase> {};

// The ball goes into the volume for a while and out again; the raiser answers its kind
// of contact (a stay once per physics step) when the tags match, and logs each time.
TEST_P(ContactCaseTest, AnswersItsKindOfContactWhenTheTagMatches) {
    const ContactCase& c = GetParam();
    const std::string kind = c.raiser;
    Triggers::TriggerEventRaiser* raiser = nullptr;
    if (kind == "Enter") raiser = &Volume<Triggers::TriggerEnter>(c.filter, 0.f);
    else if (kind == "Stay") raiser = &Volume<Triggers::TriggerStay>(c.filter, 0.f);
    else raiser = &Volume<Triggers::TriggerExit>(c.filter, 0.f);
    engine::SceneObject& ball = Ball("Ball", c.ballTag);
    // Runs with the ball still outside, so that the move below is a real entry and not an overlap
    // present from the start.
    h.Step(3);
    MoveTo(ball, 0.f);
    h.RunFor(0.2f);
    MoveTo(ball, 10.f);
    h.RunFor(0.2f);

    const int stays = raiser->GetComponent<StayCounter>()->stays;
    // Proves that the ball was in the volume for several physics steps. Without it, the rows that
    // expect silence would pass even if no contact had happened.
    ASSERT_GT(stays, 3);
    // The stay count comes from a second component on the same object, so it needs no assumption
    // about the physics rate: if StayCounter saw 9 steps, a matching stay raiser must answer 9
    // times, an enter or exit raiser once, and a raiser with another tag 0 times.
    const int expected = !c.answers ? 0 : kind == "Stay" ? stays : 1;
    EXPECT_EQ(static_cast<int>(answers.log.size()), expected);
    for (const auto& e : answers.log.entries) EXPECT_EQ(e.value, "Ball");
    // The log line ends in the raiser's type name, TriggerStay for "Stay". Its count equals the
    // number of answers, so a contact turned away by the tag is not logged either.
    EXPECT_EQ(h.CountLogged("[TriggerEventRaiser]: CorvelFramework.EventRaisers.TriggerEventRaisers.Trigger" + kind),
              expected);
}

// Each kind is paired with a matching and a differing tag. StayOtherTag shows that an untagged
// ball does not pass a "Player" filter, and EnterDefaultFilter that an "Untagged" filter accepts
// an untagged ball.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactCaseTest,
    ::testing::Values(ContactCase{"EnterMatching", "Enter", "Player", "Player", true},
                      ContactCase{"EnterOtherTag", "Enter", "Player", "Enemy", false},
                      ContactCase{"EnterDefaultFilter", "Enter", "Untagged", "Untagged", true},
                      ContactCase{"StayMatching", "Stay", "Player", "Player", true},
                      ContactCase{"StayOtherTag", "Stay", "Player", "Untagged", false},
                      ContactCase{"ExitMatching", "Exit", "Player", "Player", true},
                      ContactCase{"ExitOtherTag", "Exit", "Bullet", "Player", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactRaiserTest, DelayedAnswerComesWithTheColliderAndIgnoresOtherTags) {
    auto& raiser = Volume<Triggers::TriggerEnter>("Player", 0.5f);
    EXPECT_EQ(raiser.tag, "Player");
    engine::SceneObject& player = Ball("Hero", "Player");
    engine::SceneObject& enemy = Ball("Enemy", "Enemy");
    h.Step(2);
    MoveTo(player, 0.f);
    // Both balls go in together, so the single answer further down comes from the filter and not
    // from the enemy arriving late.
    MoveTo(enemy, 0.2f);
    ASSERT_TRUE(h.RunUntil([&] { return h.Logged("[TriggerEventRaiser]"); }));
    const float touchedAt = h.engine().time().time;

    // Stops two frames short of the delay, then goes clearly past it. With a frame of 0.02 s the
    // checks fall at 0.46 s and 0.56 s after the contact.
    h.RunFor(0.5f - 2 * h.dt());
    EXPECT_EQ(answers.log.size(), 0u);
    h.RunFor(0.1f);
    ASSERT_EQ(answers.log.size(), 1u);
    EXPECT_EQ(answers.log.entries[0].value, "Hero");
    EXPECT_NEAR(answers.log.entries[0].time - touchedAt, 0.5f, 2 * h.dt());
}

TEST_F(ContactRaiserTest, DisableEventStopsNewAnswersNotScheduledOnes) {
    auto& raiser = Volume<Triggers::TriggerEnter>("Player", 0.3f);
    engine::SceneObject& a = Ball("A", "Player");
    engine::SceneObject& b = Ball("B", "Player");
    h.Step(2);
    MoveTo(a, 0.f);
    ASSERT_TRUE(h.RunUntil([&] { return h.Logged("[TriggerEventRaiser]"); }));
    // A's contact has been accepted and its answer is waiting out the 0.3 s; the switch is read at
    // the contact, not when the answer falls due.
    raiser.DisableEvent();
    // Red while the component itself is still enabled, so the color reports the event switch.
    EXPECT_EQ(raiser.GetColor(), engine::Color(1, 0, 0, 1));
    raiser.SetEnabled(false);  // neither does disabling the component cancel it
    MoveTo(b, 0.f);
    h.RunFor(0.5f);
    EXPECT_EQ(answers.log.Sequence(), "answer(A)");

    raiser.SetEnabled(true);
    raiser.EnableEvent();
    EXPECT_EQ(raiser.GetColor(), engine::Color(0, 1, 0, 1));
}

TEST_F(ContactRaiserTest, ColliderDestroyedBeforeTheAnswerArrivesAsNull) {
    Volume<Triggers::TriggerEnter>("Player", 0.3f);
    engine::SceneObject& ball = Ball("Ball", "Player");
    h.Step(2);
    MoveTo(ball, 0.f);
    ASSERT_TRUE(h.RunUntil([&] { return h.Logged("[TriggerEventRaiser]"); }));
    // Destroyed while the answer is pending. The response still runs, but with a null collider, so
    // a response behind a delay has to accept null.
    h.engine().Destroy(ball);
    h.RunFor(0.5f);
    EXPECT_EQ(answers.log.Sequence(), "answer(null)");
}

TEST_F(ContactRaiserTest, CollisionRaiserAnswersWithTheRecordOfTheOtherParty) {
    namespace Collisions = CorvelFramework::EventRaisers::CollisionEventRaisers;
    engine::SceneObject& wall = scene.CreateObject("Wall");
    // Left solid, since isTrigger is not set, so touching it gives a collision and not a trigger
    // contact.
    wall.AddComponent<engine::BoxCollider>();
    auto& raiser = wall.AddComponent<Collisions::CollisionEnter>();
    raiser.tag = "Player";
    raiser.onHappened.AddListener(Signalry::Action<const engine::Collision*>::Of<&Answers::Collision>(answers));
    engine::SceneObject& ball = Ball("Ball", "Player");
    h.Step(2);
    // Near enough to overlap the wall, but not centred on it.
    MoveTo(ball, 0.4f);
    h.RunFor(0.1f);
    EXPECT_EQ(answers.log.Sequence(), "answer(Ball)");
    EXPECT_EQ(
        h.CountLogged("[CollisionEventRaiser]: CorvelFramework.EventRaisers.CollisionEventRaisers.CollisionEnter"), 1);
}

}  // namespace
