#pragma once
// Turns the frame's pointer events (engine::Input::FrameEvents) into UI
// events: at the start of every frame (a begin-frame hook, right after Input
// has taken the fed events) it lays the canvases out, raycasts each event to
// the topmost raycast target and delivers
//   down  -> pointer down (to the first object up the hierarchy that takes it;
//            failing that, the press goes to the click handler), and
//            initialize-potential-drag on the drag handler;
//   move  -> begin drag once the pointer has moved dragThreshold pixels from
//            the press, then drag on every move; a press taken by another
//            object than the drag handler gets its pointer up at that moment
//            and loses its click;
//   up    -> pointer up to the press object, click when the click handler
//            under the pointer is the one found at the press, end drag.
// One EventSystem exists per Runtime, on the persistent object "EventSystem"
// (Canvas creates it). Positions are screen pixels, origin bottom-left.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/ui_renderer.hpp"

namespace engine::ui {

class EventSystem : public Behaviour {
public:
    float dragThreshold = 10;  // pixels

    // The system of the current Runtime (null before any canvas or Ensure).
    static EventSystem* current();
    static EventSystem* Ensure();

    void OnEnable() override;
    void OnDisable() override;
    // Catches up with events a runner's hook added after ours ran.
    void Update() override { Process(); }

    // Processes this frame's pointer events not handled yet (the begin-frame
    // hook calls it; each event is handled once).
    void Process();

    // Whether a UI raycast target lies under the pointer (or a screen point):
    // the game does not aim through buttons and panels.
    bool IsPointerOverGameObject() const;
    static bool IsPointerOverUI(Vec2 screenPoint);
    // The topmost raycast target's object under a screen point, or null.
    static GameObject* RaycastTop(Vec2 screenPoint);

    const PointerEventData& pointer() const { return data_; }
    bool pointerHeld() const { return held_; }

private:
    void OnDown(Vec2 p);
    void OnMove(Vec2 p);
    void OnUp(Vec2 p);
    PointerEventData data_;
    bool held_ = false;
    int hookToken_ = 0;
    uint64_t inputSerial_ = 0;
    size_t handled_ = 0;  // events of the current input frame already processed
};

}  // namespace engine::ui
