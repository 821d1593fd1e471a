#pragma once
// The device's vibration motor. Desktop machines have none: a request is
// recorded in the run trace and otherwise does nothing.
#include "engine/core/trace.hpp"

namespace engine {

struct Handheld {
    static void Vibrate() { Trace::Write("vibrate", {{"source", "handheld"}}); }
};

}  // namespace engine
