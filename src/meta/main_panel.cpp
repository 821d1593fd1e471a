/*
 * Runs the map header: Start does the one-time setup and Update mirrors the player record into the
 * widgets. Update polls GlobalData::pData each frame and compares it with the last values shown,
 * so other code can change hearts or the countdown without notifying this panel. The test actions
 * share MoveFrontier, which changes the same record and saves it.
 */
#include "src/meta/main_panel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/zel_config_component.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/core/tools.hpp"
#include "src/meta/ui_manager.hpp"

void MainPanel::Start() {
    if (auto* b = brn_ad_heart.Get())
        b->onClick.AddListener([] {
            // The count is read when the button is pressed, not when the listener is attached.
            if (GlobalData::pData && GlobalData::pData->heart_num < 5) UIManager::Show(PanelKey::AddHeartPanel);
        });
    Tools::ApplySafeArea(trans_header.Get(), engine::Screen::safeArea());
    AudioManager::PlayBgm(AudioCenter::self()->ac_场景背景音乐);
    ShowAd();
    // Lowers the panel's top edge by 44 units on these devices, in addition to the safe-area
    // fitting of the header.
    if (GameEntry::Platform && GameEntry::Platform->IsIphoneX())
        if (auto* rt = GetComponent<engine::ui::RectTransform>()) rt->SetOffsetMax({0, -44});
    if (auto* g = gm_Level.Get()) g->SetActive(GameEntry::ZelConfig && GameEntry::ZelConfig->CustomBool(ActiveLevelGM));
}

void MainPanel::Update() {
    PlayerData* d = GlobalData::pData;
    if (!d) return;
    // Texts are written only when they change: a new string re-lays the text out.
    if (d->heart_num != shownHearts_) {
        // shownHearts_ starts at -1, so a count of 0 is still written on the first frame.
        shownHearts_ = d->heart_num;
        if (auto* t = txt_heart_num.Get()) t->SetText(std::to_string(d->heart_num));
    }
    // Without a countdown string the time counts as empty, which clears a countdown shown earlier.
    // The reference keeps the temporary string alive to the end of the function.
    const std::string& time = d->left_time_str ? *d->left_time_str : std::string();
    if (time != shownTime_) {
        shownTime_ = time;
        if (auto* t = txt_heart_time.Get()) t->SetText(time);
    }
    if (auto* b = brn_ad_heart.Get()) {
        bool show = d->heart_num != 5;
        if (b->gameObject()->activeSelf() != show) b->gameObject()->SetActive(show);
    }
}

namespace {
// Saves the record before the dialog opens, so the new frontier is already stored if the player
// goes on to reload the map.
void MoveFrontier(int level, int sub_level) {
    if (!GlobalData::pData) return;
    GlobalData::pData->unlock_level = level;
    GlobalData::pData->unlock_sublevel = sub_level;
    PlayerDataManager::SaveData();
    UIManager::Show(PanelKey::ExitPanel, std::string("1.main"));
}
}  // namespace

// With a table of 100 levels this unlocks level 101, sub-level 1; AddLevel10 would unlock level
// 1000.
void MainPanel::AddLevel() { MoveFrontier(GlobalData::MAXLEVEL() + 1, 1); }
void MainPanel::AddLevel10() { MoveFrontier(GlobalData::MAXLEVEL() * 10, 1); }

void MainPanel::ShowAd() {
    ZelDebug::Log("调用底部播放广告接口");
    if (GameEntry::Platform) GameEntry::Platform->InitBanner();
}

// These two actions only write a log line; no event goes to the platform component.
void MainPanel::LogEvent1() { ZelDebug::Log("调用统计接口：enter_lv1"); }
void MainPanel::LogEvent2() { ZelDebug::Log("调用统计接口：hello"); }
