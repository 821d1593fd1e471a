/*
 * Gathers input events as they arrive and turns them into a stable picture for one frame. The
 * feeding calls update the live state, append to the pending sets and note each accepted event in
 * the log. BeginFrame then moves the pending data into the frame's data, which the getters read,
 * except GetKey, which reads the live keys. Everything sits in one static State, so feeding,
 * BeginFrame and reading must follow each other in that order.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/app/runtime.hpp"
#include "engine/input/input_frame_driver.hpp"
#include "engine/input/input_log.hpp"

namespace engine {

namespace {
// Does nothing unless recording, so events fed by a replay are not noted again.
void Log(InputRecord::Kind kind, Vec2 position = {}, int32_t code = 0, float value = 0) {
    if (!InputLog::recording()) return;
    InputRecord r;
    r.kind = kind;
    r.position = position;
    r.code = code;
    r.value = value;
    InputLog::Note(std::move(r));
}

struct State {
    std::vector<PointerEvent> pending, frame;
    std::set<int32_t> keysHeld, keysDownPending, keysDownFrame;
    std::set<int> buttonsHeld, buttonsPending, buttonsDownPending, buttonsFrame, buttonsDownFrame;
    std::map<int, float> axesPending, axesFrame;
    bool held = false, heldAtFrame = false, downFrame = false, upFrame = false;
    Vec2 pos{}, framePos{};
    uint64_t serial = 0;
    int32_t driverId = 0;  // the frame key of the last BeginFrame (see InputFrameDriver)
    int64_t driverFrame = -1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Input::PointerDown(Vec2 p) {
    auto& s = S();
    if (s.held) return;  // only one pointer is tracked
    // Logged after the check, so that a replay holds only the presses that were accepted.
    Log(InputRecord::Kind::Down, p);
    s.held = true;
    s.pos = p;
    s.pending.push_back({PointerPhase::Down, p});
}
void Input::PointerMove(Vec2 p) {
    auto& s = S();
    Log(InputRecord::Kind::Move, p);
    s.pos = p;
    s.pending.push_back({PointerPhase::Move, p});
}
void Input::PointerUp(Vec2 p) {
    auto& s = S();
    // A release without a tracked press is dropped, such as that of a second finger after the
    // first was lifted.
    if (!s.held) return;
    Log(InputRecord::Kind::Up, p);
    s.held = false;
    s.pos = p;
    s.pending.push_back({PointerPhase::Up, p});
}
void Input::KeyDown(int32_t k) {
    Log(InputRecord::Kind::KeyDown, {}, k);
    S().keysHeld.insert(k);
    S().keysDownPending.insert(k);
}
void Input::KeyUp(int32_t k) {
    Log(InputRecord::Kind::KeyUp, {}, k);
    // The pending press is left alone, so a key tapped between two frames still shows in
    // GetKeyDown.
    S().keysHeld.erase(k);
}
void Input::ControllerButtonDown(int b) {
    Log(InputRecord::Kind::ButtonDown, {}, b);
    S().buttonsHeld.insert(b);
    S().buttonsDownPending.insert(b);
}
void Input::ControllerButtonUp(int b) {
    Log(InputRecord::Kind::ButtonUp, {}, b);
    S().buttonsHeld.erase(b);
}
void Input::ControllerAxis(int axis, float value) {
    // clamp would let a NaN through, so values that are not finite become 0 first. An input of 1.5
    // is stored and logged as 1.
    const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    Log(InputRecord::Kind::Axis, {}, axis, v);
    S().axesPending[axis] = v;
}

void Input::BeginFrame() {
    auto& s = S();
    int32_t id = 0;
    int64_t frame = -1;
    bool keyed = InputFrameDriver::CurrentFrameKey(id, frame);
    // Both parts must match: a new Runtime can reach the same frame count, but its driver has
    // another id. Without a key, each call starts a new frame.
    bool sameFrame = keyed && id == s.driverId && frame == s.driverFrame;
    s.driverId = keyed ? id : 0;
    s.driverFrame = keyed ? frame : -1;
    if (sameFrame) {
        // A later call in the same frame adds to the events, so what an earlier call gathered is
        // not lost.
        s.frame.insert(s.frame.end(), s.pending.begin(), s.pending.end());
        s.keysDownFrame.insert(s.keysDownPending.begin(), s.keysDownPending.end());
        s.buttonsDownFrame.insert(s.buttonsDownPending.begin(), s.buttonsDownPending.end());
    } else {
        s.frame = std::move(s.pending);
        s.keysDownFrame = std::move(s.keysDownPending);
        s.buttonsDownFrame = std::move(s.buttonsDownPending);
        ++s.serial;
    }
    // What was fed for this frame is the frame's, for a replay of it (a replay
    // feeds it all before the frame's first BeginFrame: the same frame's input).
    if (InputLog::recording() && Runtime::HasCurrent()) InputLog::Stamp(Runtime::Current().frameCount());
    // The pending containers may have been moved from, which leaves their contents unspecified, or
    // only copied, so they are emptied in both cases.
    s.pending.clear();
    s.keysDownPending.clear();
    s.buttonsDownPending.clear();
    // A press and release between two frames still holds the button for this one.
    s.buttonsFrame = s.buttonsHeld;
    s.buttonsFrame.insert(s.buttonsDownFrame.begin(), s.buttonsDownFrame.end());
    // Axes are updated, not replaced: a stick that sends nothing new keeps its last value.
    for (const auto& [axis, value] : s.axesPending) s.axesFrame[axis] = value;
    s.axesPending.clear();
    // Worked out again from the whole event list, so presses merged from an earlier call of this
    // frame count too.
    s.downFrame = s.upFrame = false;
    for (auto& e : s.frame) {
        if (e.phase == PointerPhase::Down) s.downFrame = true;
        if (e.phase == PointerPhase::Up) s.upFrame = true;
    }
    // A pointer tap that starts and ends within one frame reports down and up, but not held.
    s.heldAtFrame = s.held || (s.downFrame && !s.upFrame);
    s.framePos = s.pos;
}

uint64_t Input::frameSerial() { return S().serial; }

bool Input::GetMouseButton(int button) { return button == 0 && S().heldAtFrame; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().downFrame; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().upFrame; }
Vec2 Input::mousePosition() { return S().framePos; }
int Input::touchCount() { return S().heldAtFrame ? 1 : 0; }
bool Input::GetKeyDown(int32_t k) { return S().keysDownFrame.count(k) != 0; }
// Looks at the keys held right now, while GetButton uses the copy made by BeginFrame.
bool Input::GetKey(int32_t k) { return S().keysHeld.count(k) != 0; }
bool Input::GetButton(int b) { return S().buttonsFrame.count(b) != 0; }
bool Input::GetButtonDown(int b) { return S().buttonsDownFrame.count(b) != 0; }
float Input::GetAxis(int axis) {
    auto it = S().axesFrame.find(axis);
    return it == S().axesFrame.end() ? 0.0f : it->second;
}
const std::vector<PointerEvent>& Input::FrameEvents() { return S().frame; }
// The serial moves on instead of returning to 0, so a reader that remembers serial 7 sees 8 and
// knows that the frame changed.
void Input::Reset() {
    uint64_t serial = S().serial;
    S() = State{};
    S().serial = serial + 1;
}

}  // namespace engine
