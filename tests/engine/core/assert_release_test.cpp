// HEXPOP_ASSERT as the release build compiles it: the condition's value,
// the call site's fallback taken, each failing site logged once.
#undef HEXPOP_ASSERTS
#include "engine/core/assert.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace {
struct LogLines {
    std::vector<std::string> lines;
    int token = 0;
    LogLines() {
        engine::Log::SetEcho(false);
        token = engine::Log::AddListener(
            [this](std::string_view text, std::string_view, engine::LogType) { lines.emplace_back(text); });
    }
    ~LogLines() {
        engine::Log::RemoveListener(token);
        engine::Log::SetEcho(true);
    }
};

// The neutral fallback of a caller: -1 when the invariant does not hold.
int Checked(int value) {
    if (!HEXPOP_ASSERT(value > 0)) return -1;
    return value;
}
}  // namespace

TEST(AssertReleaseTest, AFailingSiteTakesItsFallbackEveryTimeAndIsLoggedOnce) {
    LogLines log;
    int evaluated = 0;
    EXPECT_FALSE(HEXPOP_ASSERT(++evaluated == 0));
    EXPECT_EQ(evaluated, 1);
    EXPECT_EQ(Checked(4), 4);
    EXPECT_EQ(Checked(0), -1);
    EXPECT_EQ(Checked(-2), -1);
    EXPECT_EQ(Checked(7), 7);
    ASSERT_EQ(log.lines.size(), 2u) << "one line for each failing site";
    EXPECT_NE(log.lines[0].find("assert_release_test.cpp:"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("assertion failed: ++evaluated == 0"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("assertion failed: value > 0"), std::string::npos) << log.lines[1];
}
