/*
 * Keeps a process-wide stack of handlers and offers a press to them from the newest to the oldest
 * until one returns true. Push hands out the token that Remove needs. DispatchFrame reads the key
 * and button presses that Input has gathered for the current frame, so it must run after they are
 * gathered.
 */
#include "engine/input/back_key.hpp"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <utility>
#include <vector>

#include "engine/core/trace.hpp"
#include "engine/input/input.hpp"

namespace engine {

namespace {
struct BackState {
    std::vector<std::pair<int, BackKey::Handler>> handlers;  // oldest first
    int nextToken = 1;
};
BackState& Back() {
    static BackState s;
    return s;
}
}  // namespace

int BackKey::Push(Handler handler) {
    auto& s = Back();
    int token = s.nextToken++;
    s.handlers.emplace_back(token, std::move(handler));
    return token;
}

// A token that is unknown or already removed changes nothing.
void BackKey::Remove(int token) {
    std::erase_if(Back().handlers, [token](const auto& h) { return h.first == token; });
}

size_t BackKey::handlerCount() { return Back().handlers.size(); }

bool BackKey::IsBackKey(int32_t keycode) { return keycode == SDLK_ESCAPE || keycode == SDLK_AC_BACK; }

BackKey::Press BackKey::DispatchFrame() {
    if (!Input::GetKeyDown(SDLK_ESCAPE) && !Input::GetKeyDown(SDLK_AC_BACK) &&
        !Input::GetButtonDown(SDL_CONTROLLER_BUTTON_B))
        return Press::None;
    // A handler may push or remove handlers: walk a copy, newest first.
    auto handlers = Back().handlers;
    // Empty handlers are passed over. A handler removed by a newer one during this walk is still
    // in the copy and can still be called.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (it->second && it->second()) {
            Trace::Write("back", {{"claimed", true}});
            return Press::Claimed;
        }
    Trace::Write("back", {{"claimed", false}});
    return Press::Unclaimed;
}

// nextToken is kept, so a token from before the reset cannot match a later handler.
void BackKey::Reset() { Back().handlers.clear(); }

}  // namespace engine
