/*
 * Runs the level start dialog from its opening to the stage load. Show takes the payload, fills in
 * the record and hooks up the buttons, and Update calls StartAfterShow in a later frame to reset
 * the pictures and fade in the mask. CheckNetwork stores `online`, which decides whether the bag
 * button draws a bonus or leads to the no-network panel. A drawn bonus is left as flags in
 * GlobalData, and the start button goes through ChangeScene, which picks the stage's path and
 * starts loading.
 */
#include "src/meta/sure_panel.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/text.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_resources.hpp"
#include "src/framework/constant_event.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/meta/intro_cards.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/meta/ui_kit.hpp"
#include "src/meta/ui_manager.hpp"

namespace {
// Can be null, so each caller tests it; without a platform the dialog works but sends no events
// and counts as offline.
PlatformComponent* Bridge() { return GameEntry::Platform; }

void SetActive(const engine::Ref<engine::GameObject>& r, bool on) {
    if (engine::GameObject* g = r.Get()) g->SetActive(on);
}
}  // namespace

// Shown in frame 100, the panel does nothing here until frame 101. shownFrame_ is reset before the
// call, so each Show gets one StartAfterShow.
void SurePanel::Update() {
    if (shownFrame_ >= 0 && engine::Time::frameCount() > shownFrame_) {
        shownFrame_ = -1;
        StartAfterShow();
    }
}

void SurePanel::Show(const std::any& obj) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(img_mask);
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(btn_close);
    HEXPOP_ASSERT(txt_level);
    HEXPOP_ASSERT(star_1);
    HEXPOP_ASSERT(star_2);
    HEXPOP_ASSERT(star_3);
    HEXPOP_ASSERT(canOpenEffect);
    HEXPOP_ASSERT(shake_Ani);
    HEXPOP_ASSERT(blindBoxActive);
    HEXPOP_ASSERT(blindBoxInactive);
    HEXPOP_ASSERT(blindBoxTxt);
    HEXPOP_ASSERT(jiguang);
    HEXPOP_ASSERT(sanqiu);
    HEXPOP_ASSERT(sandan);
    HEXPOP_ASSERT(jump_ani);
    HEXPOP_ASSERT(btn_ad);
    HEXPOP_ASSERT(txt_progress);
    HEXPOP_ASSERT(obj_none);
    HEXPOP_ASSERT(obj_hand_ad);
    HEXPOP_ASSERT(tx);
    HEXPOP_ASSERT(btn_ok);
    HEXPOP_ASSERT(obj_hand);
    shownFrame_ = engine::Time::frameCount();
    // A payload of another type or none leaves `data` as it was, at first level 1-1.
    if (const auto* d = PanelPayload<SurePanelData>(obj)) data = *d;
    const int L = data.level, S = data.sublevel;
    // Numbers the sub-levels through all levels from 1, so within level 1 the id equals the
    // sub-level: 1-7 is 7.
    selectedLevel = (L - 1) * GlobalData::kSubLevels + S;
    OneLevel record = GlobalData::pData ? GlobalData::pData->GetLevelData(L, S) : OneLevel{};
    bool repetition = record.score > 0;
    GameService::Instance()->IsCurStageRepetition = repetition;
    if (auto* t = txt_level.Get()) t->SetFormatArgs({std::to_string(selectedLevel)});
    SetActive(star_1, record.star_1);
    SetActive(star_2, record.star_2);
    SetActive(star_3, record.star_3);
    if (auto* p = Bridge()) {
        p->SetParam("level", std::to_string(selectedLevel));
        p->OnEvent(Constant::Event::Home_Level_Show);
    }
    if (auto* r = trans_root.Get())
        engine::Tweens::Scale(r->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack).SetLink(r);
    engine::Ref<SurePanel> me(this);
    if (auto* b = btn_ok.Get()) {
        // Show can run again on the same panel; without this, one press would start the stage once
        // per showing.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([me] {
            if (SurePanel* s = me.Get()) s->OnOkClick();
        });
    }
    if (auto* b = btn_close.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([me] {
            if (SurePanel* s = me.Get()) s->OnCloseClick();
        });
    }
    // Needs `data` from above, since it reads the level to decide on the hint and the start
    // button.
    CheckNetwork();
    // Before 1-7 the bag is locked and its place shows the progress instead, such as "3/7" for
    // 1-3.
    if (L == 1 && S < 7) {
        SetActive(obj_none, true);
        if (auto* b = btn_ad.Get()) b->gameObject()->SetActive(false);
        if (auto* t = txt_progress.Get()) t->SetText(std::to_string(S) + "/" + "7");
    } else {
        SetActive(obj_none, false);
        if (auto* b = btn_ad.Get()) b->gameObject()->SetActive(true);
        if (auto* p = Bridge()) {
            p->SetParam("level", std::to_string(selectedLevel));
            p->OnEvent(Constant::Event::Home_Level_Buff_Show);
        }
        if (L == 1 && S == 7) SetActive(obj_hand_ad, true);
    }
}

void SurePanel::StartAfterShow() {
    if (auto* r = trans_root.Get()) r->transform().SetLocalScale({0, 0, 1});
    GlobalData::Clear();
    // obj_hand_ad goes off here even if Show has just turned it on; CheckNetwork's delayed call
    // brings it on after five seconds when a hint is due.
    for (auto* r : {&jiguang, &sanqiu, &sandan, &obj_hand, &obj_hand_ad}) SetActive(*r, false);
    SetActive(tx, false);
    if (auto* m = img_mask.Get()) {
        m->color = {0, 0, 0, 0};
        engine::Tweens::Fade(*m, 0.5f, 0.4f).SetLink(m);
    }
}

void SurePanel::CheckNetwork() {
    const int L = data.level, S = data.sublevel;
    online = false;
    if (auto* p = Bridge()) {
        // The state is refreshed before it is read. Anything but Wifi or Mobile counts as offline.
        p->UpdateNetWork();
        online = p->EnumNetWorkState == EnumNetWorkState::Wifi || p->EnumNetWorkState == EnumNetWorkState::Mobile;
    }
    SetActive(blindBoxActive, online);
    SetActive(blindBoxInactive, !online);
    SetActive(blindBoxTxt, !online);
    if (auto* a = shake_Ani.Get()) a->SetBool(CanOpen, online);
    // True online from 1-7 on: 1-6 fails both tests, 1-7 passes the second and 2-1 the first.
    bool hint = online && (L != 1 || S > 6);
    SetActive(canOpenEffect, hint);
    if (hint) {
        engine::Ref<engine::GameObject> hand = obj_hand_ad;
        engine::Tweens::DelayedCall(
            5.0f,
            [hand] {
                if (engine::GameObject* h = hand.Get()) h->SetActive(true);
            },
            true)
            .SetLink(gameObject());
    }
    if (L == 1 && S == 7) {
        if (auto* p = Bridge()) {
            p->SetParam("status", online ? "1" : "0");
            p->OnEventOnce(Constant::Event::Home_Guide_Box);
        }
        // At 1-7 the player has to take the bag first: the start button is hidden until AddFudai
        // shows it again. Offline it stays, as no bag can be drawn then.
        if (online)
            if (auto* b = btn_ok.Get()) b->gameObject()->SetActive(false);
    }
    if (auto* b = btn_ad.Get()) {
        b->onClick.RemoveAllListeners();
        engine::Ref<SurePanel> me(this);
        b->onClick.AddListener([me] {
            if (SurePanel* s = me.Get()) s->OnAdClick();
        });
    }
}

void SurePanel::OnAdClick() {
    const int L = data.level, S = data.sublevel;
    // Uses the state found when the dialog was shown; the network is not asked again at the press.
    if (online) {
        if (L == 1 && S < 7) return;
        if (L == 1 && S == 7)
            if (auto* p = Bridge()) p->OnEventOnce(Constant::Event::step19);
        AddFudai();
        return;
    }
    // Copied first because OnCloseClick may hide the panel at once, and the no-network panel still
    // needs the level.
    SurePanelData keep = data;
    OnCloseClick();
    UIManager::Show(PanelKey::NoNetPanel, keep);
}

// Only turns flags and pictures on, so a caller must clear earlier ones itself. Row 3 falls to the
// default case and gives two bonuses, the laser and the extra ball.
void SurePanel::ApplyFudai(int k) {
    switch (k) {
        case 0:
            SetActive(sanqiu, true);
            GlobalData::other_three_bullet = true;
            break;
        case 1:
            SetActive(sandan, true);
            GlobalData::one_more_bullet = true;
            break;
        case 2:
            SetActive(jiguang, true);
            GlobalData::line_renderer = true;
            break;
        default:
            SetActive(jiguang, true);
            SetActive(sandan, true);
            GlobalData::line_renderer = true;
            GlobalData::one_more_bullet = true;
            break;
    }
}

void SurePanel::AddFudai() {
    if (auto* p = Bridge()) {
        p->SetParam("level", std::to_string(selectedLevel));
        p->OnEvent(Constant::Event::Home_Level_Buff_Click);
    }
    if (auto* b = btn_ok.Get()) b->gameObject()->SetActive(true);
    GlobalData::Clear();
    ApplyFudai(engine::Random::Range(0, 4));
    ZelDebug::Log("看广告 获得福袋");
    // Hiding the button allows a single draw per showing.
    if (auto* b = btn_ad.Get()) b->gameObject()->SetActive(false);
    if (auto* a = jump_ani.Get()) {
        a->SetEnabled(true);
        a->Play("sure_jump", 0);
    }
    SetActive(obj_hand, true);
    SetActive(obj_hand_ad, false);
    if (auto* p = tx.Get()) {
        p->SetActive(true);
        if (auto* a = p->GetComponent<engine::ui::Animator>()) a->Play("play", 0);
    }
}

void SurePanel::OnOkClick() {
    const int L = data.level, S = data.sublevel;
    OneLevel record = GlobalData::pData ? GlobalData::pData->GetLevelData(L, S) : OneLevel{};
    // The star fields add up as numbers: two earned and one missing give 2.
    int stars = record.star_1 + record.star_2 + record.star_3;
    if (auto* p = Bridge()) {
        p->SetParam("level", std::to_string(selectedLevel));
        p->SetParam("star", std::to_string(stars));
        p->SetParam("repetition", record.score > 0 ? "1" : "0");
        p->OnEvent(Constant::Event::Home_Level_Start);
        if (L == 1 && S == 2) p->OnEventOnce(Constant::Event::step6);
        if (L == 1 && S == 3) p->OnEventOnce(Constant::Event::step9);
    }
    ChangeScene(L, S);
}

// True means that the stage was found, not that it is loaded: the load waits in the callback given
// to IntroCards. The current level is set before the asset check, so it changes even when this
// returns false.
bool SurePanel::ChangeScene(int level, int sublevel) {
    GlobalData::set_level(level);
    GlobalData::set_sub_level(sublevel);
    std::string path;
    // Past MAXLEVEL the board comes from the stage CreateRandomStages picks, while GlobalData
    // keeps the requested level and sub-level as the current ones.
    if (level > GlobalData::MAXLEVEL()) {
        RandomLevel r = PlayerDataManager::CreateRandomStages(level, sublevel);
        path = GlobalData::LevelPath(r.real_level, r.real_sub_level);
    } else {
        path = GlobalData::level_path();
    }
    if (!LevelResources::Find(path, ".json")) {
        ZelDebug::Error(kMissingStage + path);
        return false;
    }
    // The cards of what the stage introduces come first; a random stage introduces nothing.
    IntroCards::Before((level - 1) * GlobalData::kSubLevels + sublevel, [] { GlobalData::LoadLevel(false); });
    return true;
}

void SurePanel::OnCloseClick() {
    // Ignores further presses while the closing animation runs, so it isn't started twice.
    if (closing_) return;
    closing_ = true;
    engine::GameObject* root = trans_root.Get();
    if (!root) {
        UIManager::Hide(PanelKey::SurePanel);
        return;
    }
    // Hide waits in the callback so that the animation can be seen; without a root there is
    // nothing to animate and the panel is hidden directly above.
    PanelMotion::Close(img_mask.Get(), root->transform(), [] { UIManager::Hide(PanelKey::SurePanel); });
}
