/*
 * Runs the opening, the advert reward and the closing of the charge offer. Show plays the opening
 * tweens, and the panel then ends either through an earned advert or through the close button.
 * Both paths share isLeave, which lets only the first of them close the panel.
 */
#include "src/hud/charge_prop_panel.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "src/core/eventcenter.hpp"
#include "src/framework/ad_placements.hpp"
#include "src/framework/constant_event.hpp"
#include "src/hud/level_report.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/play/game_play.hpp"

void ChargePropPanel::CloseAni() {
    if (auto* a = openAni.Get()) a->SetEnabled(false);
}

// Sets the values from which Show's tweens start; z stays 1 because the panel is scaled in its
// plane.
void ChargePropPanel::Start() {
    if (auto* m = mask.Get()) m->color = {0, 0, 0, 0};
    if (auto* r = root.Get()) r->transform().SetLocalScale({0, 0, 1});
    if (auto* c = CloseBtn.Get()) c->SetActive(false);
}

void ChargePropPanel::Show(const std::any&) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(mask);
    HEXPOP_ASSERT(root);
    HEXPOP_ASSERT(CloseBtn);
    // Cleared on each opening; left set, it would make OnCloseClick ignore the button.
    isLeave = false;
    if (auto* m = mask.Get()) engine::Tweens::Fade(*m, 0.5f, 0.3f).SetLink(m);
    if (auto* r = root.Get())
        engine::Tweens::Scale(r->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack).SetLink(r);
    engine::Tweens::DelayedCall(
        kCloseButtonDelay,
        [close = CloseBtn] {
            if (close) close->SetActive(true);
        },
        true)
        .SetLink(gameObject());
    LevelReport::SendWithResidual(Constant::Event::Game_Prop_Show);
}

void ChargePropPanel::OnGetClick() {
    LevelReport::Rewarded(AdPlacements::ChargeOffer(), [me = engine::Ref<ChargePropPanel>(this)] {
        // The reward is given before the panel is looked at, so it counts even if the panel is
        // closing or gone.
        Eventcenter::Triggle(EventKey::ChargePeatEnergy);
        if (GamePlay::Instance) GamePlay::Instance->haveWatchPropsAd = true;
        if (ChargePropPanel* p = me.Get(); p && !p->isLeave) {
            p->isLeave = true;
            UIManager::Hide(PanelKey::ChargePropPanel);
        }
    });
}

void ChargePropPanel::OnCloseClick() {
    if (isLeave) return;
    isLeave = true;  // closing: a late advert answer must not close it again
    if (auto* m = mask.Get()) engine::Tweens::Fade(*m, 0.0f, 0.3f).SetLink(m);
    engine::GameObject* r = root.Get();
    // With no root there is no tween to finish, so the panel is hidden at once.
    if (!r) return Hide();
    engine::Tweens::Scale(r->transform(), 0.0f, 0.3f)
        .SetEase(engine::Ease::InBack)
        .SetLink(r)
        .OnComplete([me = engine::Ref<ChargePropPanel>(this)] {
            // The panel may be destroyed while the tween runs, hence the Ref instead of a plain
            // this.
            if (me) me->Hide();
        });
}

void ChargePropPanel::Hide() {
    isLeave = true;
    UIManager::Hide(PanelKey::ChargePropPanel);
}
