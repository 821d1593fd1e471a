/*
 * Offers extra balls for a rewarded advert when the player has run out, or lets the player give
 * up. Show wires the two buttons, plays the opening tweens and reports the offer. An earned advert
 * raises NoBulletWatchVideoBack and hides the panel, while giving up fades the mask, opens the
 * failure panel and reports the lost level.
 */
#include "src/hud/no_bullet_panel.hpp"

#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "src/core/eventcenter.hpp"
#include "src/framework/ad_placements.hpp"
#include "src/framework/analytics_base.hpp"
#include "src/framework/constant_event.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/hud/level_report.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/ui_manager.hpp"

void NoBulletPanel::CloseAni() {
    if (auto* a = openAni.Get()) a->SetEnabled(false);
}

void NoBulletPanel::Start() {
    // Zero scale and a clear mask are the values from which Show's tweens grow to full size and
    // half-dark.
    if (auto* r = trans_root.Get()) r->transform().SetLocalScale({0, 0, 1});
    if (auto* m = img_mask.Get()) m->color = {0, 0, 0, 0};
}

void NoBulletPanel::Show(const std::any&) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(img_mask);
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(btn_ok);
    HEXPOP_ASSERT(btn_close);
    // The listeners test this Ref, so a click after the panel's end has no effect.
    engine::Ref<NoBulletPanel> me(this);
    if (auto* b = btn_ok.Get())
        b->onClick.AddListener([me] {
            if (me) me->OnBtnOkClick();
        });
    if (auto* b = btn_close.Get())
        b->onClick.AddListener([me] {
            if (me) me->GiveUp();
        });
    if (auto* m = img_mask.Get()) engine::Tweens::Fade(*m, 0.5f, 0.4f).SetLink(m);
    if (auto* r = trans_root.Get())
        engine::Tweens::Scale(r->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack).SetLink(r);
    LevelReport::SendWithResidual(Constant::Event::Game_AddBall_Show);
    LevelReport::TutorialStep({"step4_1", "step7_1", "step10_1"});
}

void NoBulletPanel::OnBtnOkClick() {
    // Only an earned reward closes the panel; after any other answer it stays open and the player
    // can try again or give up.
    LevelReport::Rewarded(AdPlacements::ExtraBalls(), [] {
        Eventcenter::Triggle(EventKey::NoBulletWatchVideoBack);
        UIManager::Hide(PanelKey::NoBulletPanel);
    });
}

void NoBulletPanel::GiveUp() {
    // The panel stays up during the 0.2 s fade, and a second tap in that time would open the
    // failure panel and report the level's end twice.
    if (givingUp_) return;
    givingUp_ = true;
    // Captures nothing, so it can run from the tween's completion without touching the panel.
    auto next = [] {
        UIManager::Show(PanelKey::FailedPanel);
        UIManager::Hide(PanelKey::NoBulletPanel);
        if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->ac_游戏失败);
        if (GameEntry::Analytics)
            GameEntry::Analytics->LevelEnd(std::to_string(GameService::Instance()->CurStage), 0, false);
    };
    engine::ui::Image* m = img_mask.Get();
    if (!m) return next();
    engine::Tweens::Fade(*m, 0.0f, 0.2f).SetLink(m).OnComplete(next);
}

void NoBulletPanel::Hide() { UIManager::Hide(PanelKey::NoBulletPanel); }
