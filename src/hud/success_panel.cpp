/*
 * Finishes a won level: it stores the result, decides whether the map has a new stage to animate,
 * reports the win and plays the stars. Show runs these steps in a fixed order, while StarAni
 * continues as a coroutine over the following seconds. The steps share GlobalData: the attempt's
 * score, the player's record and the frontier at the start of the attempt. Close ends the panel by
 * way of an interstitial and the map scene.
 */
#include "src/hud/success_panel.hpp"

#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/text.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/tools.hpp"
#include "src/framework/ad_placements.hpp"
#include "src/framework/constant_event.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/time_stamp_manager.hpp"
#include "src/hud/level_report.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/change_scene_canvas2.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/meta/rate_panel.hpp"
#include "src/meta/ui_manager.hpp"

void SuccessPanel::CloseAni() {
    if (auto* a = openAni.Get()) a->SetEnabled(false);
}

// Sets the state the animations start from: the frame at zero scale, which the tween in Show
// brings up to 1, and the lit stars fully transparent, so that only their slots are seen.
void SuccessPanel::Start() {
    if (auto* r = trans_root.Get()) r->transform().SetLocalScale({0, 0, 1});
    for (auto* s : {star_1.Get(), star_2.Get(), star_3.Get()})
        if (s) s->color = {0, 0, 0, 0};
}

int SuccessPanel::StarsReached() {
    TbLevel::Row row = LevelManager::GetCurrentMapData();
    if (!row || !GlobalData::leveldata) return 0;
    const int32_t score = GlobalData::leveldata->score;
    // Each comparison adds 0 or 1. With thresholds 100, 200 and 300, a score of 250 gives 1 + 1 +
    // 0 = 2; a score equal to a threshold counts as reaching it.
    return (score >= row->Star1) + (score >= row->Star2) + (score >= row->Star3);
}

void SuccessPanel::Show(const std::any&) {
    // Wired by the panel's template; the guards below are the release build's fallback.
    HEXPOP_ASSERT(trans_root);
    HEXPOP_ASSERT(star_1);
    HEXPOP_ASSERT(star_2);
    HEXPOP_ASSERT(star_3);
    HEXPOP_ASSERT(txt_score);
    HEXPOP_ASSERT(txt_total);
    HEXPOP_ASSERT(btn_back);
    engine::Ref<SuccessPanel> me(this);
    if (auto* b = btn_back.Get())
        b->onClick.AddListener([me] {
            if (me) me->Close();
        });
    if (auto* r = trans_root.Get())
        engine::Tweens::Scale(r->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack).SetLink(r);
    if (auto* t = txt_total.Get())
        t->SetText(engine::ui::FormatN0(GlobalData::leveldata ? GlobalData::leveldata->score : 0));
    StartCoroutine(StarAni());
    // The store comes before UnclockLevel, which compares the frontier after the store with the
    // one at the start and needs the starting value StoreResult fills in when there is none.
    StoreResult();
    UnclockLevel();
    LevelReport::TutorialStep({"step5", "step8", "step11", "step13", "step16", "step18", "step21"});
    LevelReport::MarkTutorialLevels();
    OnEvent();
}

void SuccessPanel::StoreResult() {
    PlayerData* d = GlobalData::pData;
    if (!d) return;
    if (GlobalData::leveldata) d->SetLevelData(*GlobalData::leveldata);
    // Read before AdvanceFrontier, which may move these two numbers; afterwards the old position
    // could not be recovered.
    const TrueLevel before{d->unlock_level, d->unlock_sublevel};
    d->AdvanceFrontier(GlobalData::level(), GlobalData::sub_level(), PlayerDataManager::LastLevel());
    // A stage entered without an attempt (tests, tools) decides by the frontier of its first store.
    if (!GlobalData::frontierAtStart) GlobalData::frontierAtStart = before;
    PlayerDataManager::SaveData();
}

void SuccessPanel::UnclockLevel() {
    GlobalData::is_unlock_new_level = false;
    const PlayerData* d = GlobalData::pData;
    if (!d || !GlobalData::frontierAtStart) return;
    // The goal's store has usually moved the frontier already; what the map
    // animates is decided from where it stood when the stage began.
    const TrueLevel won{GlobalData::level(), GlobalData::sub_level()};
    const TrueLevel now{d->unlock_level, d->unlock_sublevel};
    // Both halves are needed. With the frontier at stage 3 of a level, winning stage 3 and moving
    // on gives true. Replaying stage 2 fails the first half, and winning the last stage, where the
    // frontier has nowhere to go, fails the second.
    GlobalData::is_unlock_new_level = *GlobalData::frontierAtStart == won && now != won;
}

void SuccessPanel::OnEvent() {
    PlatformComponent* p = GameEntry::Platform;
    if (!p) return;
    // This starting value is what gets reported as the time if the lookup stores no interval.
    int32_t seconds = TimeStampManager::kNoInterval;
    TimeStampManager::TryGetIntervalTime("game_start", seconds, true);
    GameService* service = GameService::Instance();
    p->SetParam("level", std::to_string(service->CurStage));
    p->SetParam("star", std::to_string(StarsReached()));
    p->SetParam("repetition", service->IsCurStageRepetition ? "1" : "0");
    p->SetParam("ball", std::to_string(GlobalData::RemanentBalls));
    p->SetParam("time", std::to_string(seconds));
    p->OnEvent(Constant::Event::Game_Victory);
}

engine::Routine SuccessPanel::StarAni() {
    TbLevel::Row row = LevelManager::GetCurrentMapData();
    const bool threeStars = GlobalData::leveldata && GlobalData::leveldata->star_3;
    // Decided before the first wait, so the button is already held while the stars play. The test
    // uses the stored star_3 flag, not the thresholds read below.
    const bool prompt = row && row->Id == kRateRowId && threeStars && engine::Preferences::GetInt("Rate", 0) == 0;
    if (prompt)
        if (auto* b = btn_back.Get()) b->SetInteractable(false);
    if (auto* t = txt_score.Get()) {
        const std::string stage = std::to_string(GameService::Instance()->CurStage);
        if (auto* l = t->GetComponent<engine::ui::Localize>()) l->SetFormatArgs({stage});
        else t->SetText(stage);
    }
    co_await engine::WaitForSeconds{0.5f};

    const int32_t score = GlobalData::leveldata ? GlobalData::leveldata->score : 0;
    // A missing row gives thresholds of 0, which any score of 0 or more would meet; the test for
    // row in the loop is what keeps stars from being awarded then.
    const int32_t thresholds[3] = {row ? row->Star1 : 0, row ? row->Star2 : 0, row ? row->Star3 : 0};
    engine::ui::Image* stars[3] = {star_1.Get(), star_2.Get(), star_3.Get()};
    AudioCenter* audio = AudioCenter::self();
    const AudioCenter::Clip sounds[3] = {audio ? audio->ac_获得星星1 : nullptr, audio ? audio->ac_获得星星2 : nullptr,
                                         audio ? audio->ac_获得星星3 : nullptr};
    const int vibrate[3] = {33, 66, 100};
    for (int k = 0; k < 3; ++k) {
        if (!row || score < thresholds[k]) continue;
        Tools::StarAni(stars[k]);
        // The shake, sound and vibration wait for the star's own animation to run for half a
        // second. A star that was not reached is skipped without a wait, so with no stars the loop
        // ends at once.
        co_await engine::WaitForSeconds{0.5f};
        if (auto* r = trans_root.Get())
            engine::Tweens::ShakePosition(r->transform(), 0.5f, 40, 20, 180, false, true).SetLink(r);
        AudioManager::PlaySound(sounds[k]);
        if (GameEntry::Platform) GameEntry::Platform->Vibrate(vibrate[k]);
    }
    if (prompt) {
        if (auto* b = btn_back.Get()) b->SetInteractable(true);
        RatePanel::Show();
        // Written only after the dialog has been opened, so a panel that goes away during the
        // stars leaves the prompt for a later win.
        engine::Preferences::SetInt("Rate", 1);
    }
}

void SuccessPanel::Close() {
    // A second click while the interstitial is pending must not ask for another one or load the
    // map twice. The flag is not cleared here, since leaving is final for this panel.
    if (leaving_) return;
    leaving_ = true;
    LevelReport::Interstitial(AdPlacements::SuccessInterstitial(), [] { ChangeSceneCanvas2::LoadScene(kMapScene); });
}
