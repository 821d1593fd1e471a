// Every test of this program starts from the state a fresh process has, so
// that the program passes run as one process as well as one test at a time.
#include <gtest/gtest.h>

#include "tests/support/meta_app.hpp"

namespace {
class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { metatest::ResetProcessState(); }
};

const bool g_resetRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return true;
}();
}  // namespace
