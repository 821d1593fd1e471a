/*
 * Wires the settings menu once in Start and afterwards reacts to presses. Each switch writes its
 * field of GlobalData::pData and saves; the music, sound and vibration ones also refresh the audio
 * and mirror the record into GameService. The gear and the mask share ShiftBtns, which flips open_
 * and starts the opening or closing tweens. OnQuit and OnHome fold an open menu before they put up
 * their dialog.
 */
#include "src/meta/setting_panel.hpp"

#include <utility>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/toggle.hpp"
#include "src/core/global_data.hpp"
#include "src/editor/editor_scene.hpp"
#include "src/framework/constant_event.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_component.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/meta/tip_panel.hpp"
#include "src/core/tools.hpp"
#include "src/meta/ui_manager.hpp"

namespace {
// Gives null for an empty Ref, so ShiftBtns can list all possible entries and skip those this menu
// lacks.
template <typename T>
engine::GameObject* ObjectOf(const engine::Ref<T>& r) {
    T* c = r.Get();
    return c ? c->gameObject() : nullptr;
}
}  // namespace

// Copies from the record to the service, never back, so it has to run after the record is written.
// Without a record GameService keeps the values it had.
void SettingPanel::CopyToService() {
    PlayerData* d = GlobalData::pData;
    if (!d) return;
    GameService& gs = *GameService::Instance();
    gs.BGMOn = d->BGMOn;
    gs.MusicOn = d->MusicOn;
    gs.ZhenDongOn = d->ZhenDongOn;
}

void SettingPanel::Start() {
    if (auto* s = safe_area.Get()) Tools::ApplySafeArea(s, engine::Screen::safeArea());
    if (auto* r = setting_root.Get()) r->SetActive(false);
    if (auto* m = ObjectOf(btn_mask)) m->SetActive(false);
    // The handlers hold a Ref instead of `this`: once the panel is destroyed, Get gives null and a
    // late press does nothing.
    engine::Ref<SettingPanel> me(this);
    if (auto* b = btn_quit.Get())
        b->onClick.AddListener([me] {
            if (SettingPanel* s = me.Get()) s->OnQuit();
        });
    if (auto* b = btn_home.Get())
        b->onClick.AddListener([me] {
            if (SettingPanel* s = me.Get()) s->OnHome();
        });
    if (auto* b = btn_language.Get()) b->onClick.AddListener([] { UIManager::Show(PanelKey::LanguagePanel); });
    if (auto* b = btn_editor.Get())
        b->onClick.AddListener([] { engine::Runtime::Current().LoadScene(EditorScene::kName); });
    if (PlayerData* d = GlobalData::pData) {
        if (auto* t = tog_bgm.Get()) t->SetIsOnWithoutNotify(d->BGMOn);
        if (auto* t = tog_music.Get()) t->SetIsOnWithoutNotify(d->MusicOn);
        if (auto* t = tog_zhendong.Get()) t->SetIsOnWithoutNotify(d->ZhenDongOn);
        if (auto* t = tog_symbols.Get()) t->SetIsOnWithoutNotify(d->ColorSymbolsOn);
        if (auto* t = tog_preview.Get()) t->SetIsOnWithoutNotify(d->LandingPreviewOn);
    }
    CopyToService();
    // One binder serves three switches, the pointer to member picking the PlayerData field. The
    // field is written first because CopyToService reads it back from the record.
    auto bind = [me](engine::ui::Toggle* t, bool PlayerData::*field) {
        if (!t) return;
        t->onValueChanged.AddListener([me, field](bool on) {
            SettingPanel* s = me.Get();
            if (!s || !GlobalData::pData) return;
            GlobalData::pData->*field = on;
            AudioManager::SettingChange();
            s->CopyToService();
            PlayerDataManager::SaveData();  // a switch is kept the moment it changes
        });
    };
    bind(tog_bgm.Get(), &PlayerData::BGMOn);
    bind(tog_music.Get(), &PlayerData::MusicOn);
    bind(tog_zhendong.Get(), &PlayerData::ZhenDongOn);
    // The extras' switches: read where they are used (the symbols, the preview), nothing to apply here.
    for (auto [t, field] : {std::pair{tog_symbols.Get(), &PlayerData::ColorSymbolsOn},
                            std::pair{tog_preview.Get(), &PlayerData::LandingPreviewOn}})
        if (t)
            t->onValueChanged.AddListener([field = field](bool on) {  // a copy: clang 14 captures no bindings
                if (!GlobalData::pData) return;
                GlobalData::pData->*field = on;
                PlayerDataManager::SaveData();
            });
    // Both buttons toggle. The mask is interactable only while the menu is open, so a press on it
    // closes.
    for (auto* b : {btn_setting.Get(), btn_mask.Get()})
        if (b)
            b->onClick.AddListener([me] {
                if (SettingPanel* s = me.Get()) s->ShiftBtns();
            });
}

void SettingPanel::ShiftBtns() {
    const float k = animTimeScale;
    struct Entry {
        engine::GameObject* go;
        float openDelay, closeDelay;
    };
    // Opening delays rise along the list and closing delays fall, so the column unfolds from the
    // language entry and folds back from the other end.
    std::vector<Entry> entries = {{ObjectOf(btn_language), 0.1f, 0.5f},  {ObjectOf(tog_bgm), 0.2f, 0.4f},
                                  {ObjectOf(tog_music), 0.3f, 0.3f},     {ObjectOf(tog_zhendong), 0.4f, 0.2f},
                                  {ObjectOf(tog_symbols), 0.45f, 0.15f}, {ObjectOf(tog_preview), 0.5f, 0.15f},
                                  {ObjectOf(btn_editor), 0.5f, 0.1f},    {ObjectOf(btn_quit), 0.5f, 0.1f},
                                  {ObjectOf(btn_home), 0.5f, 0.1f}};
    engine::GameObject* gear = trans_cl.Get();
    engine::GameObject* maskGo = ObjectOf(btn_mask);
    engine::ui::Image* mask = maskGo ? maskGo->GetComponent<engine::ui::Image>() : nullptr;
    if (!open_) {
        open_ = true;
        if (gear) engine::Tweens::LocalRotate(gear->transform(), 90, 0.5f).SetLink(gear);
        if (auto* r = setting_root.Get()) r->SetActive(true);
        if (maskGo) maskGo->SetActive(true);
        if (mask) mask->color = {0, 0, 0, 0};
        for (const Entry& e : entries) {
            if (!e.go) continue;
            // Zero scale now keeps the entry out of sight while its tween waits out the delay.
            e.go->transform().SetLocalScale({0, 0, 1});
            engine::Tweens::Scale(e.go->transform(), 1.0f, 0.3f / k).SetDelay(e.openDelay / k).SetLink(e.go);
        }
        if (mask) engine::Tweens::Fade(*mask, 0.5f, 0.2f / k).SetLink(mask);
        if (auto* b = btn_mask.Get()) b->SetInteractable(true);
        return;
    }
    open_ = false;
    if (gear) engine::Tweens::LocalRotate(gear->transform(), 0, 0.5f).SetLink(gear);
    // The mask stays active during its closing fade; if it still took presses, a second one would
    // call ShiftBtns and open the menu again.
    if (auto* b = btn_mask.Get()) b->SetInteractable(false);
    engine::Ref<engine::GameObject> root = setting_root;
    for (const Entry& e : entries) {
        if (!e.go) continue;
        auto t = engine::Tweens::Scale(e.go->transform(), 0.0f, 0.3f / k).SetDelay(e.closeDelay / k).SetLink(e.go);
        // The root may go inactive only after the entries have had time to shrink, so this waits
        // for the music switch's tween: at animTimeScale 2, (0.4 + 0.3) / 2 = 0.35 s after the
        // press.
        if (e.go == ObjectOf(tog_bgm))
            t.OnComplete([root] {
                if (auto* r = root.Get()) r->SetActive(false);
            });
    }
    if (mask) {
        engine::Ref<engine::GameObject> mr(maskGo);
        engine::Tweens::Fade(*mask, 0.0f, 0.2f / k).SetLink(mask).OnComplete([mr] {
            if (auto* m = mr.Get()) m->SetActive(false);
        });
    }
}

void SettingPanel::OnQuit() {
    if (open_) ShiftBtns();
    TipPanel::Show(
        "", engine::ui::Localization::GetTranslation("QuitGame"),
        [] {
            // The platform gets its exit call before the runtime quits; with no platform set, only
            // Quit runs.
            if (GameEntry::Platform) GameEntry::Platform->ExitGame();
            engine::Runtime::Current().Quit();
        },
        nullptr);
}

void SettingPanel::OnHome() {
    if (open_) ShiftBtns();
    UIManager::Show(PanelKey::ExitPanel, std::string("1.main"));
    if (auto* p = GameEntry::Platform) {
        // The parameter is set before the event is sent, so that the level goes out with it.
        p->SetParam("level", std::to_string(GameService::Instance()->CurStage));
        p->OnEvent(Constant::Event::Game_Exit);
    }
}
