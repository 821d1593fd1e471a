#include <gtest/gtest.h>

#include <vector>

#include "engine/app/runtime.hpp"

using namespace engine;

// A hook that removes itself, or one run before it in the same phase, must not
// make the loop skip the hook that follows it in that frame.
TEST(RuntimeHooks, RemovingAHookWhileHooksRunSkipsNoOtherHook) {
    for (bool removeSelf : {true, false}) {
        SCOPED_TRACE(removeSelf ? "removes itself" : "removes an earlier hook");
        Runtime rt;
        int earlier = rt.AddHook(Phase::Tween, [](float, float) {});
        int remover = 0;
        remover = rt.AddHook(Phase::Tween, [&](float, float) { rt.RemoveHook(removeSelf ? remover : earlier); });
        int after = 0;
        rt.AddHook(Phase::Tween, [&](float, float) { ++after; });
        rt.Frame(1.0 / 60);
        EXPECT_EQ(after, 1);
        rt.Frame(1.0 / 60);
        EXPECT_EQ(after, 2);
    }
}

// Subsystems register their hooks on first use; their order inside a phase
// must come from their slots, not from which was used first.
TEST(RuntimeHooks, HooksRunInSlotOrderWhateverOrderTheyWereAddedIn) {
    Runtime rt;
    constexpr int kSlots = static_cast<int>(HookSlot::Count);
    std::vector<int> ran, expected;
    for (int s = kSlots - 1; s >= 0; --s)
        rt.AddHook(static_cast<HookSlot>(s), [&ran, s](float, float) { ran.push_back(s); });
    for (int s = 0; s < kSlots; ++s) expected.push_back(s);
    rt.Frame(1.0 / 60);  // one physics step
    EXPECT_EQ(ran, expected);
}
