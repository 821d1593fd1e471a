// HEXPOP_ASSERT in both builds. This file compiles the assert-enabled form
// whatever the preset; assert_release_test.cpp compiles the release form.
#undef HEXPOP_ASSERTS
#define HEXPOP_ASSERTS 1
#include "engine/core/assert.hpp"

#include <gtest/gtest.h>

TEST(AssertDeathTest, AFalseConditionPrintsItWithItsSiteAndAborts) {
    int shots = 2;
    EXPECT_DEATH(HEXPOP_ASSERT(shots == 3), "assert_test\\.cpp:[0-9]+: assertion failed: shots == 3");
}

TEST(AssertDeathTest, ATrueConditionIsEvaluatedOnceAndIsTrue) {
    int evaluated = 0;
    EXPECT_TRUE(HEXPOP_ASSERT(++evaluated == 1));
    EXPECT_EQ(evaluated, 1);
}
