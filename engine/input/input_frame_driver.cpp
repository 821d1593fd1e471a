/*
 * Keeps Input::BeginFrame running at each frame start through a hook on the current Runtime, added
 * and removed as the installed component is enabled and disabled.
 */
#include "engine/input/input_frame_driver.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"

namespace engine {

namespace {
Ref<InputFrameDriver>& Installed() {
    static Ref<InputFrameDriver> r;
    return r;
}
}  // namespace

void InputFrameDriver::OnEnable() {
    if (hookToken_ == 0)
        hookToken_ = Runtime::Current().AddHook(HookSlot::InputFrame, [](float, float) { Input::BeginFrame(); });
}

void InputFrameDriver::OnDisable() {
    // Without a current Runtime there is nothing to unhook, but the token is still cleared so that
    // a later OnEnable adds a hook again.
    if (hookToken_ != 0 && Runtime::HasCurrent()) Runtime::Current().RemoveHook(hookToken_);
    hookToken_ = 0;
}

// On false both outputs are left untouched.
bool InputFrameDriver::CurrentFrameKey(int32_t& driverId, int64_t& frame) {
    InputFrameDriver* d = Installed().Get();
    if (!d || !Runtime::HasCurrent()) return false;
    driverId = d->GetInstanceID();
    frame = Runtime::Current().frameCount();
    return true;
}

void Input::InstallFrameHook() {
    if (Installed()) return;
    GameObject* go = GameObject::Create("[Input]");
    GameObject::DontDestroyOnLoad(go);
    Installed() = go->AddComponent<InputFrameDriver>();
}

}  // namespace engine
