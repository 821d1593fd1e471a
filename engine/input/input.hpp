#pragma once
// One pointer for mouse and touch (multi-touch off: only the first finger is
// tracked), keys, and one game controller (the first one connected). Runners
// feed it before each frame; game code and the UI event system read it.
// Positions are screen pixels with the origin at the bottom-left, the
// convention the game code assumes.
//
// Controller buttons and axes are SDL's game-controller numbers
// (SDL_GameControllerButton, SDL_GameControllerAxis). Stick axes run from -1
// to 1 with y positive downward, as SDL reports them; triggers from 0 to 1.
// Buttons and axes, like keys, take effect with the next BeginFrame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;  // screen pixels, origin bottom-left
};

class Input {
public:
    // ----- fed by the runners (window events, scripted input) between frames
    static void PointerDown(Vec2 screenPos);
    static void PointerMove(Vec2 screenPos);
    static void PointerUp(Vec2 screenPos);
    static void KeyDown(int32_t keycode);  // SDL keycodes
    static void KeyUp(int32_t keycode);
    static void ControllerButtonDown(int button);
    static void ControllerButtonUp(int button);
    static void ControllerAxis(int axis, float value);  // clamped to -1..1

    // ----- read by the game during a frame
    static bool GetMouseButton(int button);      // pointer held
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    static Vec2 mousePosition();
    static int touchCount();
    static bool GetKeyDown(int32_t keycode);
    static bool GetKey(int32_t keycode);
    static bool GetButton(int button);      // controller button held at this frame
    static bool GetButtonDown(int button);  // pressed since the last frame
    static float GetAxis(int axis);         // its value at this frame, 0 when untouched
    // Pointer events of this frame in arrival order (the UI event system consumes them).
    static const std::vector<PointerEvent>& FrameEvents();

    // Called by the frame loop's begin-frame hook: the events fed since the last
    // frame become this frame's; the previous frame's are dropped. While the
    // frame hook of InstallFrameHook exists, further calls in the same frame
    // (a runner's hook beside it) add what was fed meanwhile to the frame's
    // events instead of starting a new frame.
    static void BeginFrame();
    // Makes the current Runtime call BeginFrame at the start of every frame.
    // Idempotent: the hook lives on a persistent object "[Input]", so it is
    // installed once per Runtime and goes away with it. The UI event system
    // installs it.
    static void InstallFrameHook();
    // Changes each time BeginFrame starts a new frame (not when it adds to one).
    static uint64_t frameSerial();
    static void Reset();
};

}  // namespace engine
