/*
 * Checks that the handler sets the Run trigger on its animator once, on GameStart, and not merely
 * because a frame has passed.
 */
#include "game/player/CharacterAnimationHandler.h"

#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "harness/ShippedContent.h"

namespace playertest {
namespace {

using harness::ShippedContent;

TEST(CharacterAnimationHandlerTest, TheRunAnimationStartsWithTheRun) {
    ShippedContent content;
    engine::SceneObject& body = content.scene.CreateObject("Body");
    const engine::Animator& animator = body.AddComponent<engine::Animator>();
    body.AddComponent<CharacterAnimationHandler>().animator = body.GetComponent<engine::Animator>();
    content.h.Step();
    // The count is zero after a full frame, so the call counted below can only come from the
    // event.
    EXPECT_EQ(animator.CountCalls(engine::AnimatorCallKind::SetTrigger, "Run"), 0);
    content.bus->RaiseEvent(GameEventType::GameStart);
    EXPECT_EQ(animator.CountCalls(engine::AnimatorCallKind::SetTrigger, "Run"), 1);
    EXPECT_TRUE(animator.GetTrigger("Run"));
}

}  // namespace
}  // namespace playertest
