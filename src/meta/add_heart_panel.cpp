/*
 * Carries a heart refill from the advert to the last landing heart. WatchAd marks the success,
 * writes a full record to disk and hands over to Refill, which shrinks the panel and, once that
 * tween completes, times the hearts, the glow and the closing. Until the hearts land, the live
 * count in GlobalData::pData trails the saved one. Show clears the success flag and Hide reads it
 * to decide whether the payload's action runs. Deferred callbacks that touch the panel hold an
 * engine::Ref and test it first, because the panel may be gone when they fire.
 */
#include "src/meta/add_heart_panel.hpp"

#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/visual_random.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/ad_placements.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/zel_ad_data.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/meta/ui_kit.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/meta/ui_pop.hpp"

AddHeartPanel::AddHeartPanel() = default;

void AddHeartPanel::CloseAni() {
    if (auto* a = openAni.Get()) a->SetEnabled(false);
}

void AddHeartPanel::Start() {
    if (auto* r = trans_root.Get()) r->transform().SetLocalScale({0, 0, 1});
    engine::Ref<AddHeartPanel> me(this);
    if (auto* b = btn_ad.Get())
        b->onClick.AddListener([me] {
            if (AddHeartPanel* p = me.Get()) p->WatchAd();
        });
    if (auto* b = btn_close.Get())
        b->onClick.AddListener([me] {
            if (AddHeartPanel* p = me.Get()) p->Close();
        });
    if (auto* h = obj_heart.Get()) h->SetActive(false);
    // The landing point is read once, here. If the header is not found, header_ stays false and
    // Refill takes its path without flying hearts.
    if (engine::GameObject* cat = engine::GameObject::Find(kHeaderHeart)) {
        heart_endpos = cat->transform().position();
        header_ = true;
    }
}

void AddHeartPanel::Show(const std::any& obj) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(mask);
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(btn_close);
    HEXPOP_ASSERT(eff_guang);
    HEXPOP_ASSERT(btn_ad);
    HEXPOP_ASSERT(obj_heart);
    HEXPOP_ASSERT(openAni);
    if (const auto* d = PanelPayload<AddHeartCallBackData>(obj)) addHeartCallBackData = *d;
    // A success from an earlier opening must not trigger the action of this one.
    isAddSuccess = false;
    if (auto* m = mask.Get()) {
        // Starting from zero alpha makes the mask darken from nothing to half over 0.3 s.
        m->color = {0, 0, 0, 0};
        engine::Tweens::Fade(*m, 0.5f, 0.3f).SetLink(m);
    }
}

void AddHeartPanel::SaveRefilled() {
    // The hearts arrive one by one in the header over the next second or two;
    // the record on disk holds all five from the moment the advert paid for them.
    const PlayerData* d = GlobalData::pData;
    if (!d) return;
    // The change goes into a copy so that the live heart_num keeps its old value; Refill still
    // needs it to work out how many hearts to fly.
    PlayerData full = *d;
    full.heart_num = 5;
    PlayerDataManager::SaveData(full.ToJson(), PlayerDataManager::datafile);
}

void AddHeartPanel::WatchAd() {
    if (!GameEntry::Platform) return;
    AdParamStruct s;
    s.mCpPlaceId = AdPlacements::HeartRefill();
    s.mType = AdsType::AT_RewardVideo;
    engine::Ref<AddHeartPanel> me(this);
    GameEntry::Platform->ShowConfigAd(s, PlatformComponentBase::AdResult([me](const ZelAdData& d) {
                                          AddHeartPanel* p = me.Get();
                                          if (!p) return;
                                          // A failed advert leaves before the flag is set, so the
                                          // panel stays open for another try and a later Hide runs
                                          // no action.
                                          if (d.mStatus != CallBackStatus::CALL_SUCCESS) {
                                              UIManager::Show(PanelKey::MsgPanel, std::string("AD Loading..."));
                                              return;
                                          }
                                          p->isAddSuccess = true;
                                          SaveRefilled();
                                          p->Refill();
                                      }));
}

void AddHeartPanel::Refill() {
    if (auto* m = mask.Get()) engine::Tweens::Fade(*m, 0.01f, 0.1f).SetLink(m);
    engine::GameObject* root = trans_root.Get();
    if (!root) return;
    engine::Ref<AddHeartPanel> me(this);
    engine::Tweens::Scale(root->transform(), 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetLink(root).OnComplete([me] {
        AddHeartPanel* p = me.Get();
        if (!p || !GlobalData::pData) return;
        // The header is looked up again because it may have gone since Start. Without it there is
        // nowhere to fly to, so the count is set, saved and the panel hidden at once.
        if (!p->header_ || !engine::GameObject::Find(kHeaderHeart)) {
            GlobalData::pData->heart_num = 5;
            PlayerDataManager::SaveData();
            p->Hide();
            return;
        }
        engine::GameObject* self = p->gameObject();
        // Flight offsets were made for a canvas 100 units per world unit.
        auto* canvas = self->GetComponentInParent<engine::ui::Canvas>();
        // Offsets scale with the canvas: at a scale factor of 1.5 a unit is 150, so a heart hops
        // up to 300 to either side on each axis.
        float unit = 100.0f * (canvas ? canvas->scaleFactor() : 1.0f);
        if (auto* g = p->eff_guang.Get()) g->SetActive(true);
        // One heart flies for each missing one: with heart_num at 3, two copies are made. At 5 the
        // loop does not run, but the glow and the timed closing still do.
        int missing = 5 - GlobalData::pData->heart_num;
        engine::GameObject* proto = p->obj_heart.Get();
        for (int i = 0; proto && i < missing; ++i) {
            engine::GameObject* heart = UiPop::CopyImage(proto, &self->transform());
            if (!heart) break;
            heart->transform().SetAsFirstSibling();
            heart->transform().SetLocalScale({0, 0, 1});
            engine::Tweens::Scale(heart->transform(), 1.0f, 0.2f).SetLink(heart);
            engine::Vec3 from = heart->transform().position();
            engine::Vec3 hop{from.x + engine::VisualRandom::Range(-2.0f, 2.0f) * unit,
                             from.y + engine::VisualRandom::Range(-2.0f, 2.0f) * unit, from.z};
            // Each heart lands after 0.2 s of jump, 0.2 s of waiting and 0.8 s of travel, 1.2 s in
            // total. The delayed calls below rely on that sum, so change them together.
            engine::Tweens::Sequence()
                .Append(engine::Tweens::Jump(heart->transform(), hop, 1.0f * unit, 1, 0.2f))
                .AppendInterval(0.2f)
                .Append(engine::Tweens::Move(heart->transform(), p->heart_endpos, 0.8f))
                .SetLink(heart)
                .OnComplete([] {
                    // The heart clock may have brought one back meanwhile.
                    PlayerData* d = GlobalData::pData;
                    // Guards the limit of five: if two hearts fly at a count of 3 and the clock
                    // adds one on the way, the first landing makes 5 and saves, and the second
                    // changes nothing.
                    if (!d || d->heart_num >= 5) return;
                    if (++d->heart_num == 5) PlayerDataManager::SaveData();
                });
        }
        engine::Ref<engine::GameObject> glow = p->eff_guang;
        // The glow ends at 0.4 s, just as the hearts finish their jump and pause and set off for
        // the header.
        engine::Tweens::DelayedCall(0.4f, [glow] {
            if (auto* g = glow.Get()) g->SetActive(false);
        }).SetLink(self);
        engine::Vec3 at = p->heart_endpos + engine::Vec3{unit, 0, 0};
        engine::Tweens::DelayedCall(1.2f, [me, at] {
            if (AddHeartPanel* q = me.Get()) UiPop::Heart(&q->transform(), at);
        }).SetLink(self);
        // Leaves a second after the landings at 1.2 s, so the success action run by Hide finds the
        // live count already raised.
        engine::Tweens::DelayedCall(2.2f, [me] {
            if (AddHeartPanel* q = me.Get()) q->Hide();
        }).SetLink(self);
    });
}

void AddHeartPanel::Close() {
    engine::GameObject* root = trans_root.Get();
    if (!root) return Hide();
    engine::Ref<AddHeartPanel> me(this);
    PanelMotion::Close(mask.Get(), root->transform(), [me] {
        if (AddHeartPanel* p = me.Get()) p->Hide();
    });
}

void AddHeartPanel::Hide() {
    // The action is moved out of the field before it is called, so if it leads back into Hide it
    // cannot run a second time.
    if (isAddSuccess && addHeartCallBackData.successCallBack) {
        auto fn = addHeartCallBackData.successCallBack;
        addHeartCallBackData.successCallBack = nullptr;
        fn();
    }
    UIManager::Hide(PanelKey::AddHeartPanel);
}
