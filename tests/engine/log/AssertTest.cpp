// CHAMBER_ASSERT itself: armed, a false condition ends the process with the file, the
// line and the condition; disarmed, the condition is not even evaluated.
#include "engine/log/Assert.h"

#include <gtest/gtest.h>

namespace {

TEST(AssertTest, AFalseConditionAbortsNamingItsPlaceArmedAndCostsNothingDisarmed) {
    int evaluations = 0;
    auto broken = [&] {
        ++evaluations;
        return false;
    };
    CHAMBER_ASSERT(evaluations == 0);  // a true one passes either way
#if defined(CHAMBER_ASSERTS)
    EXPECT_DEATH(CHAMBER_ASSERT(broken() && "the caller's promise"),
                 "AssertTest\\.cpp:[0-9]+: assertion failed: broken\\(\\) && \"the caller's promise\"");
#else
    CHAMBER_ASSERT(broken() && "the caller's promise");
    EXPECT_EQ(evaluations, 0);
#endif
}

}  // namespace
