#pragma once
// The behaviour behind Input::InstallFrameHook: while enabled it keeps a
// begin-frame hook on the Runtime that turns the fed pointer events into the
// frame's. Lives on the persistent object "[Input]".
#include "engine/core/component.hpp"

namespace engine {

class InputFrameDriver : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // While a driver is installed: its instance id (never reused in the
    // process, so it tells Runtimes apart) and the Runtime's frame count.
    static bool CurrentFrameKey(int32_t& driverId, int64_t& frame);

private:
    int hookToken_ = 0;
};

}  // namespace engine
