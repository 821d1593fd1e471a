/*
 * Sizes the camera to the screen at start, then reacts to two events: a shake request and the end
 * of a won level. LevelView holds the level's sizing arithmetic as a pure function, so the HUD can
 * convert heights with the same numbers. Resize stores the notch shift in view_y, which the
 * victory rise later subtracts. The victory effects and sounds run as two separate coroutines.
 */
#include "src/hud/my_camera.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/visual_random.hpp"
#include "engine/render/screen.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/eventcenter.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/bg_control.hpp"
#include "src/meta/ui_manager.hpp"

float MyCamera::save_top = 0;

namespace {
constexpr float kCameraRiseSeconds = 0.75f;
constexpr int kFireworkRounds = 10;  // two fireworks each
constexpr float kFireworkGap = 0.5f;
constexpr int kBangs = 7;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

// A screen without a size counts as 9:16, which keeps the callers from dividing by zero.
float Aspect(int width, int height) {
    return width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 9.0f / 16.0f;
}
}  // namespace

float MyCamera::MainSize(int width, int height) { return kMapHalfWidth / Aspect(width, height); }

float MyCamera::LevelSize(int width, int height) {
    return std::max(kLevelMinSize, kLevelHalfWidth / Aspect(width, height));
}

MyCamera::View MyCamera::LevelView(int width, int height, engine::Rect safe) {
    const float h = static_cast<float>(height);
    // An empty safe area, or one as tall as the screen, means no insets to allow for, so the
    // camera stays at height 0.
    if (safe.height <= 0 || safe.height >= h) return {LevelSize(width, height), 0};
    const float s = LevelSize(width, static_cast<int>(safe.height));
    // Example: 1080 x 2400 with 240 pixels cut off at the top. The safe height of 2160 gives s =
    // 11.25, so the size is 11.25 x 2400 / 2160 = 12.5 and y is 11.25 x 240 / 2160 = 1.25. The
    // safe area then spans -11.25 to 11.25.
    const float top = h - (safe.y + safe.height), bottom = safe.y;
    return {s * h / safe.height, s * (top - bottom) / safe.height};
}

// The sizing comes first because SaveTop reads the camera's orthographic size.
void MyCamera::Start() {
    if (isMain) ResizeMain();
    else Resize();
    AddEvent(EventKey::ShakeCamera,
             std::function<void(const EventArg&)>([this](const EventArg& a) { ShakeCamera(a); }));
    AddEvent(EventKey::GameCompleted_UpCamera, std::function<void()>([this] { GameCompleted(); }));
    SaveTop();
}

void MyCamera::ResizeMain() {
    if (engine::Camera* cam = Cam())
        cam->orthographicSize = MainSize(engine::Screen::width(), engine::Screen::height());
}

void MyCamera::Resize() {
    engine::Camera* cam = Cam();
    if (!cam) return;
    const View v = LevelView(engine::Screen::width(), engine::Screen::height(), engine::Screen::safeArea());
    cam->orthographicSize = v.size;
    const engine::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, v.y, p.z});
    view_y = v.y;
}

void MyCamera::SaveTop() {
    engine::Camera* cam = Cam();
    const float height = static_cast<float>(engine::Screen::height());
    if (!cam || height <= 0) return;
    // With size 12.5 and 2160 of 2400 pixels safe this is 12.5 x 0.9 - 1 = 10.25.
    save_top = cam->orthographicSize * (engine::Screen::safeArea().height / height) - 1;
    ZelDebug::Log(fmt::format("save_top: {}", save_top), "FFCC00");
}

void MyCamera::ShakeCamera(const EventArg& delay) {
    const float* strength = EventArgAs<float>(delay);
    // A payload that is not a float is dropped before the running shake is touched.
    if (!strength) return;
    // Completing the old shake puts the camera back at rest; otherwise the new one would start
    // from a displaced position and leave the camera there.
    shaker_tweener.Kill(true);
    shaker_tweener = engine::Tweens::ShakePosition(transform(), kShakeSeconds, *strength, kShakeVibrato,
                                                   kShakeRandomness, false, true)
                         .SetLink(gameObject(), engine::LinkBehaviour::KillOnDisable);
}

void MyCamera::GameCompleted() {
    // A shake still running would pull the camera back to where it started.
    shaker_tweener.Kill(true);
    const float offset = bg ? bg->offset : 0;
    // With an offset of 1.5 and a view_y of 1.25 the camera goes to 1.75.
    engine::Tweens::LocalMoveY(transform(), 2 * offset - view_y, kCameraRiseSeconds).SetLink(gameObject());
    StartCoroutine(CompleteEff());
    StartCoroutine(CompleteAudio());
}

engine::Routine MyCamera::CompleteEff() {
    // Held as a Ref because it is used again after several waits, by which time the balloon may be
    // gone.
    engine::Ref<engine::GameObject> balloon = EffTemplates::Instantiate("eff_气球", &transform());
    if (balloon) balloon->transform().SetLocalPosition({0, 0, 10});
    co_await engine::WaitForSeconds{1.0f};
    UIManager::Show(PanelKey::SuccessPanel);
    if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->ac_游戏胜利);
    for (int i = 0; i < kFireworkRounds; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int a = engine::VisualRandom::Range(-5, 5);
            const int b = engine::VisualRandom::Range(-7, 7);
            if (engine::GameObject* f = EffTemplates::Instantiate("eff_yanhua", &transform()))
                f->transform().SetLocalPosition({static_cast<float>(a), static_cast<float>(-2 - b), 10});
        }
        // The wait also follows the last round, so the balloon is removed about 6 seconds after it
        // appeared.
        co_await engine::WaitForSeconds{kFireworkGap};
    }
    if (balloon) engine::Object::Destroy(balloon.Get());
}

engine::Routine MyCamera::CompleteAudio() {
    co_await engine::WaitForSeconds{1.0f};
    AudioCenter* audio = AudioCenter::self();
    for (int i = 0; i < kBangs; ++i) {
        if (audio) {
            const AudioCenter::Clip* clips[3] = {&audio->ac_胜利烟花_1, &audio->ac_胜利烟花_2, &audio->ac_胜利烟花_3};
            // The integer Range has to leave out its upper bound here, since index 3 would be past
            // the last clip.
            AudioManager::PlaySound(*clips[engine::VisualRandom::Range(0, 3)]);
        }
        co_await engine::WaitForSeconds{engine::VisualRandom::Range(0.3f, 0.6f)};
    }
}
