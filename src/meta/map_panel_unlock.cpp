// The map's unlock sequence after a win that moved the frontier.
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "src/core/global_data.hpp"
#include "src/meta/level_item.hpp"
#include "src/meta/map_panel.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/sub_level_item.hpp"
#include "src/meta/sure_panel.hpp"
#include "src/meta/ui_manager.hpp"

// The frontier is read once here, and these two numbers serve the whole sequence across its waits.
// Without a new unlock the routine only turns the mask off, puts the marker under the frontier
// button and ends. Otherwise obj_mask stays active until the last step, so an early co_return
// added in between would leave it on.
engine::Routine MapPanel::UnlockNextLevel_New() {
    const int fl = GlobalData::pData->unlock_level, fs = GlobalData::pData->unlock_sublevel;
    engine::Ref<SubLevelItem> curr = ButtonOf(fl, fs);
    engine::GameObject* marker = obj_rwbz.Get();
    if (!GlobalData::is_unlock_new_level) {
        if (auto* m = obj_mask.Get()) m->SetActive(false);
        if (marker && curr) marker->transform().SetParent(&curr->transform(), false);
        co_return;
    }
    // The sub-level just before the frontier: for 3-4 this is 3-3, while for 3-1 it is the last
    // one of level 2.
    const int bl = fs == 1 ? fl - 1 : fl, bs = fs == 1 ? GlobalData::kSubLevels : fs - 1;
    engine::Ref<SubLevelItem> before = ButtonOf(bl, bs);
    if (auto* m = obj_mask.Get()) m->SetActive(true);
    if (curr) curr->Fade();
    if (marker && before) marker->transform().SetPosition(before->transform().position());
    if (fs == 1 && fl > 1) {
        float lower = LowerValueForTopOf(fl - 1), upper = UpperValueForTopOf(fl - 1);
        engine::Ref<engine::ui::ScrollRect> s = scorll.Get();
        if (s) s->SetVerticalNormalizedPosition(lower);
        co_await engine::WaitForSeconds(0.5f);
        if (before) co_await before->StarAni();
        engine::Ref<LevelItem> opened = ItemFor(fl);
        if (opened) opened->InitCloud();
        // Not awaited, so the two-second scroll runs while CloudAni plays. The lambda keeps its
        // own Ref and tests it on every step, because the view can go away before the tween ends.
        engine::Tweens::Value<float>(lower, upper, 2.0f, [s](float v) {
            if (s) s->SetVerticalNormalizedPosition(v);
        }).SetEase(engine::Ease::Linear);
        if (opened) co_await opened->CloudAni();
    } else {
        co_await engine::WaitForSeconds(0.5f);
        if (before) co_await before->StarAni();
    }
    if (curr) co_await curr->ShowAni();
    // Fetched again, since the raw pointer taken before the waits may have gone stale.
    if ((marker = obj_rwbz.Get()) && curr) {
        marker->transform().SetParent(&curr->transform(), true);
        engine::Tweens::LocalMove(marker->transform(), {0, 0, 0}, 0.5f).SetLink(marker);
    }
    co_await engine::WaitForSeconds(0.5f);
    UIManager::Show(PanelKey::SurePanel, SurePanelData{fl, fs});
    if (auto* m = obj_mask.Get()) m->SetActive(false);
}
