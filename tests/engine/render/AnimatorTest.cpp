/*
 * Drives an Animator by its setters and checks two separate results: the current parameter values
 * and a log of the calls made. The log is bounded and can be cleared without touching the
 * parameters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Engine.h"
#include "engine/render/Animator.h"

namespace engine {
namespace {

TEST(AnimatorTest, RecordsRequestsInOrderAndKeepsParameters) {
    Engine engine;
    Animator& anim = engine.CreateObject("figure").AddComponent<Animator>();
    {
        std::string name = "WalkLeft";  // the log must not keep the caller's string
        anim.SetBool(name, true);
    }
    anim.SetTrigger("Hit");
    anim.SetFloat("Speed", 2.5f);
    anim.SetInteger("Level", 3);
    anim.Play("Shoot");
    anim.ResetTrigger("Hit");

    const auto calls = anim.calls();
    // Must stop here on a mismatch, because the loop below indexes expected with the log's size.
    ASSERT_EQ(calls.size(), 6u);
    // The log keeps each argument as a float: true becomes 1, the integer 3 becomes 3.0, and
    // triggers and Play record 0.
    struct Expected {
        AnimatorCallKind kind;
        const char* name;
        float value;
    };
    const Expected expected[] = {
        {AnimatorCallKind::SetBool, "WalkLeft", 1.f}, {AnimatorCallKind::SetTrigger, "Hit", 0.f},
        {AnimatorCallKind::SetFloat, "Speed", 2.5f},  {AnimatorCallKind::SetInteger, "Level", 3.f},
        {AnimatorCallKind::Play, "Shoot", 0.f},       {AnimatorCallKind::ResetTrigger, "Hit", 0.f},
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, expected[i].kind) << i;
        EXPECT_EQ(calls[i].name, expected[i].name) << i;
        EXPECT_EQ(calls[i].value, expected[i].value) << i;
    }

    EXPECT_TRUE(anim.GetBool("WalkLeft"));
    EXPECT_FALSE(anim.GetTrigger("Hit")) << "reset";
    EXPECT_EQ(anim.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(anim.GetInteger("Level"), 3);
    EXPECT_EQ(anim.currentState(), "Shoot");
    EXPECT_FALSE(anim.HasParameter("Die"));
    EXPECT_FALSE(anim.GetBool("Die")) << "unknown parameters read as false";

    // Setting a trigger twice leaves one state, set, but two log entries.
    anim.SetTrigger("Left");
    anim.SetTrigger("Left");
    EXPECT_TRUE(anim.GetTrigger("Left"));
    EXPECT_EQ(anim.CountCalls(AnimatorCallKind::SetTrigger, "Left"), 2);

    anim.ClearCalls();
    EXPECT_TRUE(anim.calls().empty());
    EXPECT_TRUE(anim.GetTrigger("Left")) << "clearing the log keeps the parameters";
}

TEST(AnimatorTest, LogKeepsTheMostRecentCalls) {
    Engine engine;
    Animator& anim = engine.CreateObject("figure").AddComponent<Animator>();
    // Ten calls more than the log holds: the values 0 to 9 must drop out, so the oldest one left
    // is 10 and the newest is total - 1.
    const int total = static_cast<int>(Animator::kCallLogCapacity) + 10;
    for (int i = 0; i < total; ++i) anim.SetInteger("n", i);
    const auto calls = anim.calls();
    ASSERT_EQ(calls.size(), Animator::kCallLogCapacity);
    EXPECT_EQ(calls.front().value, 10.f);
    EXPECT_EQ(calls.back().value, static_cast<float>(total - 1));
}

}  // namespace
}  // namespace engine
