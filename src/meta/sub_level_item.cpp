/*
 * Paints one map button from the player's progress and opens a dialog when it is pressed. Init
 * assigns the level pair and redraws from it, so one button can be handed pair after pair; the
 * fade, star and frontier routines then act on the pair last set. The number and stars are shown
 * and hidden through colour alpha, the hand through its active flag and the pedestal through its
 * scale. Fade prepares the start pose that ShowAni animates from.
 */
#include "src/meta/sub_level_item.hpp"

#include <cstdio>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "src/core/global_data.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/sure_panel.hpp"
#include "src/core/tools.hpp"
#include "src/meta/ui_manager.hpp"

void SubLevelItem::Awake() {
    // The listener keeps a Ref and resolves it on each press, so a press that finds the item gone
    // does nothing.
    if (auto* b = btn_self.Get())
        b->onClick.AddListener([r = engine::Ref<SubLevelItem>(this)] {
            if (SubLevelItem* s = r.Get()) s->OnClick();
        });
}

bool SubLevelItem::IsFrontier() const {
    const PlayerData* d = GlobalData::pData;
    return d && d->unlock_level == level && d->unlock_sublevel == sub_level;
}

namespace {
// Redrawing while the map scrolls: an object is switched only when it changes.
void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void SubLevelItem::Init(int level_, int sublevel) {
    level = level_;
    sub_level = sublevel;
    // IsLevelUnlock is also false without player data, so past this return pData is known to be
    // non-null.
    if (!Tools::IsLevelUnlock(level, sub_level)) {
        Show(gameObject(), false);
        return;
    }
    Show(gameObject(), true);
    GlobalData::pData->GetLevelData(level, sub_level);  // makes the record of a pair never played
    bool frontier = IsFrontier();
    if (auto* img = btn_self.Get() ? btn_self->GetComponent<engine::ui::Image>() : nullptr)
        img->SetSprite(frontier ? sp_current : sp_open);
    if (frontier) {
        SetAlpha(0);
    } else {
        // A recycled button may have been the frontier or mid-animation when
        // it drew another level: it starts opaque, without the marker's props.
        SetAlpha(1);
        if (auto* z = obj_zhuang.Get()) z->transform().SetLocalScale({0, 0, 1});
        Show(obj_hand.Get(), false);
        ShowStars();
    }
    if (auto* t = txt_level.Get()) {
        char id[16];
        // Sub-levels are numbered straight through the levels: for level 1 the first term is zero,
        // so 1-7 shows "7".
        std::snprintf(id, sizeof id, "%d", (level - 1) * GlobalData::kSubLevels + sub_level);
        if (t->text != id) t->SetText(id);
    }
}

void SubLevelItem::ShowStars() {
    if (!GlobalData::pData) return;
    OneLevel record = GlobalData::pData->GetLevelData(level, sub_level);
    // Flags and images are paired by index. Only sprites change here; whether the stars are
    // visible is left to SetAlpha.
    bool earned[3] = {record.star_1, record.star_2, record.star_3};
    engine::ui::Image* stars[3] = {img_star_1.Get(), img_star_2.Get(), img_star_3.Get()};
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->SetSprite(earned[i] ? sp_color : sp_grey);
}

void SubLevelItem::SetAlpha(float a) {
    if (auto* t = txt_level.Get()) t->color.a = a;
    for (auto* s : {img_star_1.Get(), img_star_2.Get(), img_star_3.Get()})
        if (s) s->color.a = a;
}

// Hand high up at y 460 and pedestal at zero scale: ShowAni tweens from wherever these two stand
// and does not reset them itself.
void SubLevelItem::Fade() {
    SetAlpha(0);
    if (auto* z = obj_zhuang.Get()) z->transform().SetLocalScale({0, 0, 1});
    if (auto* h = obj_hand.Get()) {
        h->transform().SetLocalPosition({-2, 460, 0});
        h->SetActive(false);
    }
}

void SubLevelItem::ShowText() {
    SetAlpha(1);
    if (IsFrontier()) SetAlpha(0);
    else ShowStars();
}

void SubLevelItem::HideText() {
    if (auto* t = txt_level.Get()) t->color.a = 0;
}

// Stars start 0.25 s apart, at 0, 0.25 and 0.5 s, and the number appears at 0.75 s, while the
// later stars are still settling. A missing image still takes its quarter second.
engine::Routine SubLevelItem::StarAni() {
    SetAlpha(0);
    ShowStars();
    for (auto* s : {img_star_1.Get(), img_star_2.Get(), img_star_3.Get()}) {
        Tools::StarAni(s);
        co_await engine::WaitForSeconds(0.25f);
    }
    if (auto* t = txt_level.Get()) t->color.a = 1;
}

// Drops the hand from its present place to y 46 while the pedestal grows, both in 0.5 s, and then
// reveals the number. The stars stay transparent.
engine::Routine SubLevelItem::ShowAni() {
    SetAlpha(0);
    if (auto* h = obj_hand.Get()) {
        h->SetActive(true);
        engine::Tweens::LocalMove(h->transform(), {-2, 46, 0}, 0.5f).SetLink(h);
    }
    if (auto* z = obj_zhuang.Get()) engine::Tweens::Scale(z->transform(), 1.0f, 0.5f).SetLink(z);
    co_await engine::WaitForSeconds(0.5f);
    if (auto* t = txt_level.Get()) t->color.a = 1;
}

void SubLevelItem::OnClick() {
    if (!GlobalData::pData) return;
    // Hearts are only checked here, not spent.
    if (GlobalData::pData->heart_num <= 0) UIManager::Show(PanelKey::AddHeartPanel);
    else UIManager::Show(PanelKey::SurePanel, SurePanelData{level, sub_level});
}
