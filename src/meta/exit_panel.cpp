/*
 * Runs the exit dialog in two stages: a preview that changes only pictures, and a confirmation
 * that changes the player's data. Start sets the hidden state and dims the backdrop; Show wires
 * the buttons, fills the heart slots and plays the loss on slot lastHeld_. From there Confirm
 * spends the heart and leaves for `scene`, while Hide uses lastHeld_ to undo the preview before
 * closing.
 */
#include "src/meta/exit_panel.hpp"

#include <fmt/format.h>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/ad_placements.hpp"
#include "src/framework/constant_event.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_component.hpp"
#include "src/meta/change_scene_canvas2.hpp"
#include "src/meta/player_data.hpp"
#include "src/core/tools.hpp"
#include "src/meta/ui_kit.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/play/game_play.hpp"

void ExitPanel::CloseAni() {
    if (auto* a = openAni.Get()) a->SetEnabled(false);
}

void ExitPanel::Start() {
    // The box starts flat so that the tween in Show has something to grow from. At the default
    // animTimeScale of 1.5 both the growth and the mask's fade take about 0.27 s.
    if (auto* r = trans_root.Get()) r->transform().SetLocalScale({0, 0, 1});
    if (auto* t = txt_1.Get()) t->gameObject()->SetActive(false);
    if (auto* m = img_mask.Get()) {
        m->color = {0, 0, 0, 0};
        engine::Tweens::Fade(*m, 0.5f, 0.4f / animTimeScale).SetLink(m);
    }
}

void ExitPanel::Show(const std::any& obj) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(img_mask);
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(btn_close);
    HEXPOP_ASSERT(txt_1);
    HEXPOP_ASSERT(btn_ok);
    HEXPOP_ASSERT(!img_stars.empty());
    for (const auto& field : img_stars) HEXPOP_ASSERT(field);
    // A payload of another type, or none, leaves `scene` as it was.
    if (const auto* s = PanelPayload<std::string>(obj)) scene = *s;
    engine::Ref<ExitPanel> me(this);
    if (auto* b = btn_ok.Get()) {
        b->SetInteractable(true);
        b->onClick.AddListener([me] {
            if (ExitPanel* p = me.Get()) p->Confirm();
        });
    }
    if (auto* b = btn_close.Get())
        b->onClick.AddListener([me] {
            if (ExitPanel* p = me.Get()) p->Hide();
        });
    if (auto* r = trans_root.Get())
        engine::Tweens::Scale(r->transform(), 1.0f, 0.4f / animTimeScale).SetEase(engine::Ease::OutBack).SetLink(r);
    int hearts = GlobalData::pData ? GlobalData::pData->heart_num : 0;
    // Slots fill from the left: with 3 hearts, slots 0 to 2 are full and lastHeld_ is 2. With more
    // hearts than slots the last slot is taken; with none lastHeld_ is -1 and the preview is
    // skipped.
    for (size_t i = 0; i < img_stars.size(); ++i)
        if (auto* img = img_stars[i].Get()) img->SetSprite(static_cast<int>(i) < hearts ? fall_heart : empty_heart);
    lastHeld_ = std::min(hearts, static_cast<int>(img_stars.size())) - 1;
    if (lastHeld_ < 0) return;
    engine::ui::Image* slot = img_stars[static_cast<size_t>(lastHeld_)].Get();
    engine::ui::Text* minus = txt_1.Get();
    if (!slot) return;
    // Copying a local position puts the text on the slot only while both share the same parent
    // space.
    if (minus) minus->transform().SetLocalPosition(slot->transform().localPosition());
    engine::Ref<engine::ui::Image> sr(slot);
    engine::Ref<engine::ui::Text> mr(minus);
    engine::SpritePtr empty = empty_heart;
    // The slot swells from 1.0 s to 1.3 s; then the heart empties and the "-1" grows and fades for
    // 0.6 s. The callback captures Refs and a copy of the sprite, never `this`, so it does not
    // depend on the panel still existing.
    engine::Tweens::Scale(slot->transform(), 1.5f, 0.3f)
        .SetDelay(1.0f)
        .SetLink(slot->gameObject())
        .OnComplete([sr, mr, empty] {
            if (auto* s = sr.Get()) s->SetSprite(empty);
            if (auto* m = mr.Get()) {
                m->gameObject()->SetActive(true);
                m->color.a = 1;
                m->transform().SetLocalScale({1, 1, 1});
                engine::Tweens::Scale(m->transform(), 2.0f, 0.6f).SetLink(m->gameObject());
                engine::Tweens::Fade(*m, 0.0f, 0.6f).SetLink(m);
            }
        });
    // The shrink back is a separate sequence whose 1.3 s wait equals the swell's delay plus its
    // length (1.0 + 0.3). Change these together, or the two tweens will pull at the same scale.
    engine::Tweens::Sequence()
        .AppendInterval(1.3f)
        .Append(engine::Tweens::Scale(slot->transform(), 1.0f, 0.3f))
        .SetLink(slot->gameObject());
}

void ExitPanel::Confirm() {
    if (confirmed_) return;
    // Set before anything is spent, so a second click cannot take another heart or start a second
    // transition.
    confirmed_ = true;
    if (GlobalData::pData && GlobalData::pData->heart_num > 0) Tools::BreakOneHeart();
    if (auto* b = btn_ok.Get()) b->SetInteractable(false);
    // Reporting and the ad need a platform; the scene change below does not, so the exit works
    // without one.
    if (auto* p = GameEntry::Platform) {
        if (GamePlay* level = GamePlay::Instance) {  // a level is running
            p->SetParam("level", std::to_string(GameService::Instance()->CurStage));
            p->SetParam("residual", fmt::format("{}", static_cast<float>(level->GetResidualOfLine())));
            p->OnEvent(Constant::Event::Game_Exit_Confirm);
        }
        AdParamStruct s;
        s.mCpPlaceId = AdPlacements::ExitInterstitial();
        s.mType = AdsType::AT_Interstitial;
        p->ShowConfigAd(s, [](ZelModelBase*) {});
    }
    ChangeSceneCanvas2::LoadScene(scene);
}

void ExitPanel::Hide() {
    if (auto* t = txt_1.Get()) t->gameObject()->SetActive(false);
    if (lastHeld_ >= 0)
        if (auto* img = img_stars[static_cast<size_t>(lastHeld_)].Get()) {
            // The preview may still be running. Its tweens are stopped before the slot is
            // restored, because the swell's completion would empty the heart and show the "-1"
            // again.
            engine::Tweens::Kill(img->gameObject());
            img->transform().SetLocalScale({1, 1, 1});
            img->SetSprite(fall_heart);
        }
    engine::GameObject* root = trans_root.Get();
    // With no box to animate, the panel is hidden at once; otherwise that waits for the closing
    // motion, 0.2 s at the default scale.
    if (!root) return UIManager::Hide(PanelKey::ExitPanel);
    PanelMotion::Close(
        img_mask.Get(), root->transform(), [] { UIManager::Hide(PanelKey::ExitPanel); }, 0.3f / animTimeScale);
}
