#pragma once
// Aiming and firing without a pointer: the keyboard and a game controller do
// what a drag and its release do (BulletControl::AimAt, then Shoot), with the
// aim held as an angle at the launcher:
//
//   Left, Right              turn the aim, kTurnSpeed degrees a second while held
//   Shift + Left, Right      one fine step of kFineStep (0.25°) a press, repeating while held
//   Space, Enter             fire along the aim (the keypad's Enter too)
//   Tab                      swap, as the swap button does (ShiftBullet)
//   left stick               points the aim, once pushed past kDeadZone
//   left, right trigger      fine steps to the left, to the right, as Shift with the arrows
//   A                        fire
//   X                        swap
//   (Esc and B are the back key: BackKey)
//
// The first turn, push or press takes the aim from the pointer; from then on
// the guide line shows whenever a shot can be taken, as while dragging, until
// the pointer is pressed again. Nothing happens while a panel or a button
// covers the shooter's input surface: the keys are the panel's then.
//
// Works in the begin-frame phase, right after the UI's pointer events, so a
// shot leaves at the point of the frame where a released drag's does (and the
// landing preview, forecast for that moment, holds for it too).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class BulletControl;

class KeyAim : public engine::Behaviour {
public:
    static constexpr float kTurnSpeed = 60;       // degrees per second
    static constexpr float kFineStep = 0.25f;     // degrees
    static constexpr float kRepeatDelay = 0.35f;  // seconds a fine step is held before it repeats
    static constexpr float kRepeatEvery = 0.05f;  // seconds between repeated fine steps
    static constexpr float kMinAngle = 10;        // degrees from +x: the flattest aim to the right
    static constexpr float kMaxAngle = 170;       // and to the left
    static constexpr float kDeadZone = 0.35f;     // stick deflection that starts aiming
    static constexpr float kTriggerPressed = 0.5f;
    static constexpr float kReach = 10;  // world units: the aimed point lies this far along the aim

    float angle = 90;     // degrees from +x, counter-clockwise
    bool active = false;  // the keys or the controller hold the aim

    void OnEnable() override;
    void OnDisable() override;
    // One frame's keys and controller (the begin-frame hook calls it; dt in game seconds).
    void Poll(float dt);
    // Whether the shooter takes the keys now: a press above the launcher would
    // reach its input surface (no panel or button covers it).
    static bool TakesKeys(const BulletControl& shooter);

private:
    void HideLine(BulletControl& shooter);

    int hook_ = 0;
    int fineDir_ = 0;     // the fine step held: +1 left, -1 right
    float fineHeld_ = 0;  // seconds it has been held
    float fineNext_ = 0;  // when it repeats next
    bool shown_ = false;  // the line is drawn for shownAngle_ from shownOrigin_
    float shownAngle_ = 0;
    engine::Vec3 shownOrigin_;
};
