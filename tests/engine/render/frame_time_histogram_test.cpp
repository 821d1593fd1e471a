#include <gtest/gtest.h>

#include "engine/platform/frame_time_histogram.hpp"

using engine::FrameTimeHistogram;

TEST(FrameTimeHistogram, QuantilesToTheBucketAndTheLongestFrameExactly) {
    FrameTimeHistogram h;
    EXPECT_EQ(h.Quantile(0.5), 0);
    for (int i = 0; i < 98; ++i) h.Add(2.04);  // bucket 2.0..2.1
    h.Add(7.5);
    h.Add(250);  // beyond the last bucket: counted there, its length kept
    EXPECT_EQ(h.count(), 100);
    EXPECT_NEAR(h.Quantile(0.5), 2.1, 1e-9);
    EXPECT_NEAR(h.Quantile(0.99), 7.6, 1e-9);
    EXPECT_DOUBLE_EQ(h.Quantile(1.0), 250);
    EXPECT_DOUBLE_EQ(h.max(), 250);

    FrameTimeHistogram one;
    one.Add(0.05);  // never above the longest frame
    EXPECT_DOUBLE_EQ(one.Quantile(0.5), 0.05);
}
