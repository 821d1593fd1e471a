/*
 * Shows the level's goal for a moment and then hands control to the next step of the level's
 * opening. Show fills in the icon and count and queues the tweens together with a delayed call to
 * Hide, which closes the panel through UIManager and starts what follows.
 */
#include "src/hud/game_target_panel.hpp"

#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/global_data.hpp"
#include "src/core/tb_level.hpp"
#include "src/meta/ui_manager.hpp"

void GameTargetPanel::CloseAni() {
    if (auto* a = openAni.Get()) a->SetEnabled(false);
}

void GameTargetPanel::Start() {
    if (!openAni) openAni = GetComponent<engine::ui::Animator>();
}

void GameTargetPanel::Show(const std::any& obj) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(img_mask);
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(obj_1_3);
    HEXPOP_ASSERT(obj_2);
    HEXPOP_ASSERT(obj_4);
    HEXPOP_ASSERT(txt_target);
    // Start does the same lookup, so the two may run in either order.
    if (!openAni) openAni = GetComponent<engine::ui::Animator>();
    const TbLevel::Row* row = PanelPayload<TbLevel::Row>(obj);
    // Without a row the type is 0, which matches no icon, and the count reads "0".
    const int g = row && *row ? (*row)->GType : 0;
    if (obj_1_3) obj_1_3->SetActive(g == 1 || g == 3);
    if (obj_2) obj_2->SetActive(g == 2);
    if (obj_4) obj_4->SetActive(g == 4);
    if (txt_target) txt_target->SetText(row && *row ? std::to_string((*row)->GNum) : std::string("0"));

    // With the default scale of 2, T is 0.5 s: the frame folds from 1.0 s to 1.1 s and Hide runs
    // at 1.15 s.
    const float T = 1.0f / animTimeScale;
    if (auto* m = img_mask.Get()) {
        m->color = {0, 0, 0, 0};
        engine::Tweens::Fade(*m, 0.5f, 0.4f * T).SetLink(m);
        engine::Tweens::Fade(*m, 0.0f, 0.2f * T).SetDelay(2 * T).SetLink(m);
    }
    if (auto* r = trans_root.Get()) {
        engine::Transform& t = r->transform();
        t.SetLocalScale({1, 0, 1});
        engine::Tweens::ScaleY(t, 1.0f, T).SetEase(engine::Ease::OutBack).SetLink(r);
        engine::Tweens::ScaleY(t, 0.0f, 0.2f * T).SetDelay(2 * T).SetLink(r);
    }
    // The callback holds a Ref, so it does nothing if the panel is gone by then.
    engine::Tweens::DelayedCall(2.3f * T, [me = engine::Ref<GameTargetPanel>(this)] {
        if (me) me->Hide();
    }).SetLink(gameObject());
}

void GameTargetPanel::Hide() {
    // A second call must not raise the follow-up again, which would start the next step twice.
    if (hidden_) return;
    hidden_ = true;
    if (trans_root) engine::Tweens::Kill(trans_root->transform());
    UIManager::Hide(PanelKey::GameTargetPanel);
    if (GlobalData::level() == 1 && GlobalData::sub_level() == 1) UIManager::Show(PanelKey::XSYD_1_Panel);
    else Eventcenter::Triggle(EventKey::InitFuDai);
}
