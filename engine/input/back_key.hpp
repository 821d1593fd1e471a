#pragma once
// The back key: Esc on a desktop, the back button of a phone (AC Back) and
// B on a game controller.
// At the start of each frame the runners offer a press to the handlers, the
// newest first; the first that returns true has claimed it. A scene or panel
// that answers the key (a quit dialog, a panel that closes) pushes a handler
// when it opens and removes it when it closes; a handler that finds its owner
// gone returns false. A press that nobody claims quits the program: the runner
// quits after that frame, as for the window's close button.
#include <cstdint>
#include <functional>

namespace engine {

class BackKey {
public:
    using Handler = std::function<bool()>;
    enum class Press { None, Claimed, Unclaimed };

    // Returns a token for Remove.
    static int Push(Handler handler);
    static void Remove(int token);
    static size_t handlerCount();
    static bool IsBackKey(int32_t keycode);

    // The runners call it after Input::BeginFrame. A press of this frame goes
    // to the handlers; the result says what became of it (traced as "back").
    static Press DispatchFrame();
    static void Reset();  // tests
};

}  // namespace engine
