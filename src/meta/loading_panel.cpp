/*
 * Runs the start-up sequence from the first frame to the press of the start button. LoadRoutine
 * passes two waits in order and then calls Loading, which starts two animations side by side: the
 * progress value (1.2 s) and the background slide (1 s). The end of the slide makes the start
 * button visible, and the end of the progress value makes it pressable. OnStartClick then chooses
 * between the first level and the map.
 */
#include "src/meta/loading_panel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/framework/constant_event.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/platform_component.hpp"
#include "src/hud/eff_center.hpp"
#include "src/hud/fall_center.hpp"
#include "src/meta/change_scene_canvas.hpp"

LoadingPanel::LoadingPanel() {
    // The flags are read at each call of the lambda, not copied here, so the waits see them
    // change. Both conditions are public fields and can be replaced before LoadRoutine uses them.
    waitLoadSDK = [] { return GameEntry::HaveInitCustomComponents; };
    waitLoadSDKFinished = [] { return GameEntry::InitSDKFinished; };
}

void LoadingPanel::Awake() {
    engine::Tweens::SetTweensCapacity(500, 312);
    // The button shows before its action is attached (when the bar has
    // filled): until then it does not look or act pressable.
    if (auto* b = btn_start.Get()) b->SetInteractable(false);
    // The first frames are drawn before the platform answers: they already
    // show the loading state, so nothing appears only to vanish again.
    if (auto* g = obj_jdt.Get()) g->SetActive(true);
    if (auto* g = obj_start.Get()) g->SetActive(false);
    if (auto* g = obj_logo.Get()) g->SetActive(false);
}

void LoadingPanel::Start() {
    StartCoroutine(LoadRoutine());
    if (GameEntry::Platform) GameEntry::Platform->InitBanner();
    EffCenter::PerloadEffObj();
    FallCenter::PerloadFallBall();
}

engine::Routine LoadingPanel::LoadRoutine() {
    // InitSdk must follow this wait, because the platform object is looked up right after it. The
    // second wait applies whether or not there is a platform object.
    co_await engine::WaitUntil(waitLoadSDK);
    if (GameEntry::Platform) GameEntry::Platform->InitSdk(0);
    co_await engine::WaitUntil(waitLoadSDKFinished);
    Loading();
}

void LoadingPanel::Loading() {
    if (auto* g = obj_jdt.Get()) g->SetActive(true);
    if (auto* g = obj_start.Get()) g->SetActive(false);
    if (auto* g = obj_logo.Get()) g->SetActive(false);
    if (GameEntry::Platform) {
        GameEntry::Platform->OnEvent(Constant::Event::Home_Login);
        GameEntry::Platform->OnEvent(Constant::Event::Home_Loading_Start);
    }
    // Called for its effect alone: the table is opened here, while the loading picture is up, and
    // the result is not used.
    LevelManager::Tb_Level();

    engine::Ref<LoadingPanel> self(this);
    if (engine::ui::Slider* s = slider.Get()) {
        engine::Ref<engine::ui::Slider> sr(s);
        // The value rises by 1 per second, so it passes 1.0 after one second and completion
        // follows 0.2 s later.
        engine::Tweens::Value<float>(0.0f, 1.2f, 1.2f,
                                     [sr](float v) {
                                         if (sr) sr->SetValue(v);
                                     })
            .SetEase(engine::Ease::Linear)
            .SetLink(s)
            .OnComplete([self] {
                // The panel may be gone when the animation ends, so it is looked up again before
                // any of its fields are touched.
                LoadingPanel* p = self.Get();
                if (!p) return;
                engine::GameObject* jdt = p->obj_jdt.Get();
                if (jdt) {
                    jdt->SetActive(false);
                    if (auto* rt = jdt->GetComponent<engine::ui::RectTransform>()) {
                        engine::Ref<engine::ui::RectTransform> r(rt);
                        engine::Tweens::To<engine::Vec2>([r] { return r ? r->pivot : engine::Vec2{}; },
                                                         [r](engine::Vec2 v) {
                                                             if (r) r->pivot = v;
                                                         },
                                                         engine::Vec2{0.5f, -1.0f}, 0.2f)
                            .SetDelay(0.1f)
                            .SetLink(rt);
                    }
                }
                // startBound_ keeps a second run of Loading from adding another listener, which
                // would run OnStartClick twice for one press.
                if (engine::ui::Button* b = p->btn_start.Get(); b && !p->startBound_) {
                    p->startBound_ = true;
                    b->SetInteractable(true);  // takes presses from now on
                    b->onClick.AddListener([self] {
                        if (LoadingPanel* q = self.Get()) q->OnStartClick();
                    });
                }
            });
    }
    if (engine::ui::Image* bg = img_bg.Get()) {
        engine::ui::RectTransform* rt = bg->rectTransform();
        // Cast before dividing: as integers, 1080 / 1920 would be 0, and the division by aspect
        // below would fail.
        float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
        float y = bg->transform().localPosition().y;
        // 1080 / aspect is the screen height in units for a width of 1080. On a 1080 x 1920 screen
        // that is 1920, so a picture 2600 high moves up by 680 from its present y, which brings
        // its lower edge to the screen's.
        float to = rt->rect().height - 1080.0f / aspect + y;
        // This ends about 0.2 s before the progress value does, so the start button is visible for
        // a moment before it takes presses.
        engine::Tweens::LocalMoveY(bg->transform(), to, 1.0f).SetLink(bg->gameObject()).OnComplete([self] {
            LoadingPanel* p = self.Get();
            if (!p) return;
            if (GameEntry::Platform) GameEntry::Platform->OnEvent(Constant::Event::Home_Loading_Complete);
            if (auto* g = p->obj_jdt.Get()) g->SetActive(false);
            if (auto* g = p->obj_start.Get()) g->SetActive(true);
            if (auto* g = p->obj_logo.Get()) g->SetActive(true);
        });
    }
}

void LoadingPanel::OnStartClick() {
    // Any value other than 0 counts as a returning player.
    if (engine::Preferences::GetInt(kFirstGame, 0) != 0) {
        ChangeSceneCanvas::LoadScene("1.main");
        return;
    }
    // The level and sub-level are set before LoadLevel so that it starts from 1-1.
    GlobalData::set_level(1);
    GlobalData::set_sub_level(1);
    GlobalData::LoadLevel(true);
    // Written after the LoadLevel call, so a run that ends earlier is still treated as a first
    // game next time.
    engine::Preferences::SetInt(kFirstGame, 1);
}
