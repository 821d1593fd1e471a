#pragma once
// The camera behaviour of the map and level scenes: sizing to the screen,
// the safe top edge the HUD compares the board with, camera shakes, and the
// victory sequence of a won level.
//
// Sizing (orthographic size = half the visible height, world units):
//   map   (isMain) 5.4 / aspect            the visible width is always 10.8
//   level          max(10, 5.625 / aspect) at least 11.25 across and 20 high
// so a 9:16 level screen gets 10 and a 9:20 one 12.5.
// On a screen with a notch (or a home bar) the level's world y −S..S, with S
// that size for the safe area's height, fills the safe area, and the view
// reaches on behind the insets: size = S × screen height ÷ safe height, the
// camera's y = S × (top inset − bottom inset) ÷ safe height. So the HUD's
// header, laid out in the safe area, keeps clear of the board's top row.
//
// save_top: the world y, relative to the camera, one unit below the top of
// the safe area: size × (safe height / screen height) − 1.
//
// ShakeCamera (payload: the strength, a float): the running shake is
// completed, then the camera shakes for 1.3 s (vibrato 10, randomness 90,
// fading out).
//
// Victory (GameCompleted_UpCamera): the camera rises to 2 × the background's
// offset in 0.75 s (less its notch shift, so the picture's top edge still
// meets the screen's); CompleteEff puts the balloon under the camera, opens the
// success panel after 1 s with the victory fanfare, then sends two fireworks
// ten times 0.5 s apart and removes the balloon; CompleteAudio plays seven
// random firework bangs 0.3 to 0.6 s apart, starting after 1 s.
#include "engine/render/camera.hpp"
#include "engine/render/rect.hpp"
#include "engine/tween/tween.hpp"
#include "src/core/event_behaviour.hpp"

class BGControl;

class MyCamera : public EventBehaviour {
public:
    static constexpr float kMapHalfWidth = 5.4f;
    static constexpr float kLevelHalfWidth = 5.625f;
    static constexpr float kLevelMinSize = 10.0f;
    static constexpr float kShakeSeconds = 1.3f;

    bool isMain = false;        // the map scene's sizing
    engine::Ref<BGControl> bg;  // the level's background; its offset sets the victory rise
    static float save_top;
    engine::Tween shaker_tweener;
    float view_y = 0;  // the level camera's height from Resize (world units)

    void Start() override;
    void ResizeMain();
    void Resize();
    void SaveTop();
    void ShakeCamera(const EventArg& delay);
    void GameCompleted();
    engine::Routine CompleteEff();
    engine::Routine CompleteAudio();

    // The orthographic sizes for a screen of this many pixels.
    static float MainSize(int width, int height);
    static float LevelSize(int width, int height);
    // The level camera on a screen with this safe area (pixels, y up).
    struct View {
        float size = 0;  // orthographic size, world units
        float y = 0;     // the camera's height, world units
    };
    static View LevelView(int width, int height, engine::Rect safe);

private:
    engine::Camera* Cam() const { return GetComponent<engine::Camera>(); }
};
