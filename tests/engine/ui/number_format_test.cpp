/*
 * Checks how integers and decimals become text, with grouping, zero padding and rounding, and how
 * patterns with numbered placeholders are filled.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/number_format.hpp"

using namespace engine::ui;

// The sign doesn't count towards the padded digits, so -5 gives "-05". INT64_MIN is included
// because its magnitude doesn't fit in an int64_t, so plain negation would overflow.
TEST(NumberFormat, ThousandsAndZeroPadding) {
    struct {
        int64_t v;
        const char* n0;
        const char* d2;
    } cases[] = {
        {0, "0", "00"},
        {5, "5", "05"},
        {-5, "-5", "-05"},
        {999, "999", "999"},
        {1000, "1,000", "1000"},
        {1234567, "1,234,567", "1234567"},
        {-1234567, "-1,234,567", "-1234567"},
        {INT64_MIN, "-9,223,372,036,854,775,808", "-9223372036854775808"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(FormatN0(c.v), c.n0) << c.v;
        EXPECT_EQ(FormatD(c.v, 2), c.d2) << c.v;
    }
    EXPECT_EQ(FormatN(1234.5, 0), "1,235");  // half away from zero
    EXPECT_EQ(FormatN(-0.5, 0), "-1");
    // A value that rounds to zero loses its sign.
    EXPECT_EQ(FormatN(-0.4, 0), "0");
    EXPECT_EQ(FormatN(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(FormatN(0.05, 1), "0.1");
}

TEST(NumberFormat, CompositePatterns) {
    EXPECT_EQ(Format("{0:D2}:{1:D2}", 29, 59), "29:59");
    EXPECT_EQ(Format("{0:D2}:{1:D2}", 5, 0), "05:00");
    EXPECT_EQ(Format("{0}/{1}", 3, 10), "3/10");
    // The index picks the argument, whatever the order in the pattern.
    EXPECT_EQ(Format("{1:N0} by {0}", "Zel", 1234567), "1,234,567 by Zel");
    EXPECT_EQ(Format("Only {0} balls left!", "10"), "Only 10 balls left!");
    // Doubled braces stand for literal ones, around an ordinary {0}.
    EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
    // Mistakes in a translated pattern stay visible instead of failing.
    EXPECT_EQ(Format("{2} and {0", 1), "{2} and {0");
    EXPECT_EQ(Format("{0:D2}", "text"), "{0:D2}");
    EXPECT_EQ(Format("{0:Q}", 1), "{0:Q}");
}
