/*
 * Runs the failure panel: it animates the opening, reports the loss, shows the hearts and spends
 * one, then waits for the player to retry or leave. Both exits share the flag leaving_, so once
 * one has started further presses do nothing. The animations and button callbacks hold Refs and
 * check them, since they can fire after the panel or its widgets are gone.
 */
#include "src/hud/failed_panel.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/global_data.hpp"
#include "src/core/tools.hpp"
#include "src/framework/ad_placements.hpp"
#include "src/framework/constant_event.hpp"
#include "src/hud/level_report.hpp"
#include "src/meta/add_heart_panel.hpp"
#include "src/meta/change_scene_canvas2.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/ui_manager.hpp"

void FailedPanel::CloseAni() {
    if (auto* a = openAni.Get()) a->SetEnabled(false);
}

// Sets the starting state of the opening: root at zero scale, mask clear, text inactive until
// BreakHeartAni turns it on.
void FailedPanel::Start() {
    if (auto* r = trans_root.Get()) r->transform().SetLocalScale({0, 0, 1});
    if (auto* m = img_mask.Get()) {
        m->color = {0, 0, 0, 0};
        engine::Tweens::Fade(*m, 0.5f, 0.4f).SetLink(m);
    }
    if (auto* t = txt_1.Get()) t->gameObject()->SetActive(false);
}

void FailedPanel::Show(const std::any&) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(img_mask);
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(txt_1);
    HEXPOP_ASSERT(btn_back);
    HEXPOP_ASSERT(btn_close);
    HEXPOP_ASSERT(!img_stars.empty());
    for (const auto& field : img_stars) HEXPOP_ASSERT(field);
    engine::Ref<FailedPanel> me(this);
    if (auto* b = btn_back.Get())
        b->onClick.AddListener([me] {
            if (me) me->Retry();
        });
    if (auto* b = btn_close.Get())
        b->onClick.AddListener([me] {
            if (me) me->Close();
        });
    OnEvent();
    if (auto* r = trans_root.Get())
        engine::Tweens::Scale(r->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack).SetLink(r);
    // Read before the heart is spent, so the row first shows the count the player came with. With
    // 3 hearts, slots 0 to 2 are full, slot 2 breaks, and 2 remain in view.
    const int hearts = GlobalData::pData ? GlobalData::pData->heart_num : 0;
    for (size_t i = 0; i < img_stars.size(); ++i)
        if (auto* img = img_stars[i].Get()) img->SetSprite(static_cast<int>(i) < hearts ? fall_heart : empty_heart);
    if (hearts > 0) {
        // With more hearts than slots there is no image to break, but the heart is still spent
        // below.
        if (hearts - 1 < static_cast<int>(img_stars.size()))
            BreakHeartAni(img_stars[static_cast<size_t>(hearts - 1)].Get());
        Tools::BreakOneHeart();
    }
    LevelReport::TutorialStep({"step5_1", "step8_1", "step11_1"});
    LevelReport::MarkTutorialLevels();
}

void FailedPanel::OnEvent() { LevelReport::SendWithResidual(Constant::Event::Game_Lose); }

void FailedPanel::BreakHeartAni(engine::ui::Image* imgStar) {
    if (!imgStar) return;
    engine::Ref<engine::ui::Image> img(imgStar);
    engine::Ref<engine::ui::Text> text = txt_1;
    // Copies a local position, so the text lands on the heart only if both parents share the same
    // local space.
    if (auto* t = text.Get()) t->transform().SetLocalPosition(imgStar->transform().localPosition());
    engine::SpritePtr empty = empty_heart;
    // Starts after 1 s, when the 0.4 s opening is over, and swaps the sprite at full size at 1.3
    // s. The callback captures Refs and the sprite instead of the panel.
    engine::Tweens::Scale(imgStar->transform(), 1.5f, 0.3f)
        .SetDelay(1.0f)
        .SetLink(imgStar->gameObject())
        .OnComplete([img, text, empty] {
            if (auto* i = img.Get()) i->SetSprite(empty);
            if (auto* t = text.Get()) {
                t->gameObject()->SetActive(true);
                t->color.a = 1;
                t->transform().SetLocalScale({1, 1, 1});
                engine::Tweens::Scale(t->transform(), 2.0f, 0.6f).SetLink(t->gameObject());
                engine::Tweens::Fade(*t, 0.0f, 0.6f).SetLink(t);
            }
        });
    // The delay is the first tween's 1.0 + 0.3 s, so shrinking begins as the growing ends; keep
    // the sums equal.
    engine::Tweens::Scale(imgStar->transform(), 1.0f, 0.3f).SetDelay(1.3f).SetLink(imgStar->gameObject());
}

// Static, so the refill panel's callback can run it without a living FailedPanel.
void FailedPanel::RestartStage() {
    Eventcenter::Triggle(EventKey::Restart);
    UIManager::Hide(PanelKey::FailedPanel);
}

void FailedPanel::Retry() {
    if (leaving_) return;
    if (GlobalData::pData && GlobalData::pData->heart_num > 0) {
        // Set only on this branch. With no hearts the panel stays usable, so the player can
        // dismiss the refill and press again.
        leaving_ = true;
        RestartStage();
        return;
    }
    AddHeartCallBackData data;
    data.successCallBack = [] { RestartStage(); };
    UIManager::Show(PanelKey::AddHeartPanel, data);
}

void FailedPanel::Close() {
    if (leaving_) return;
    // Set before the interstitial is requested, as its answer may come later and a second press
    // must not start another exit.
    leaving_ = true;
    // Stops every tween, not just this panel's, so a heart animation still pending never reaches
    // its callback.
    engine::Tweens::KillAll();
    LevelReport::Interstitial(AdPlacements::FailureInterstitial(), [] { ChangeSceneCanvas2::LoadScene(kMapScene); });
}
