/*
 * Runs the level map: it sizes the scroll content from the player's record, centres a level and
 * keeps the recycled pictures placed around the centre while the player scrolls. Start sets the
 * heights and listeners and launches Positioning, which waits for the end of the frame, calls
 * CenterMap and then runs the unlock sequence. Scrolling enters through OnValueChanged, which
 * turns the scroll offset into mCurIndex and has RenderItem redraw when it changes; Update runs
 * the timers and the banner fade. The placement code reads mListHeight, so Start must set it
 * first.
 */
#include "src/meta/map_panel.hpp"

#include <algorithm>
#include <string>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_component.hpp"
#include "src/hud/eff_center.hpp"
#include "src/meta/level_item.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/player_data_manager.hpp"
#include "src/meta/sub_level_item.hpp"
#include "src/meta/sure_panel.hpp"
#include "src/meta/ui_manager.hpp"

MapPanel* MapPanel::self = nullptr;

namespace {
PlayerData& Record() { return *GlobalData::pData; }

void TestFrontier(int level, int sub_level) {
    Record().unlock_level = level;
    Record().unlock_sublevel = sub_level;
    PlayerDataManager::SaveData();
    UIManager::Show(PanelKey::ExitPanel, std::string("1.main"));
}
}  // namespace

float MapPanel::ItemHeight(int k) const {
    size_t n = LevelStageItems.size();
    if (n == 0) return 0;
    LevelItem* it = LevelStageItems[static_cast<size_t>(k) % n].Get();
    return it ? it->Height() : 0.0f;
}

// Twelve levels over five items of 2048 units are two rounds of 10240 and two items more, 24576 in
// all. Zero or fewer levels, or no items, give 0.
float MapPanel::HeightBelow(int levels) const {
    // Levels repeat the items' pictures, so whole rounds are one product and
    // the walk never goes past one round, whatever the record says.
    const int n = static_cast<int>(LevelStageItems.size());
    if (n == 0 || levels <= 0) return 0.0f;
    float round = 0;
    for (int k = 0; k < n; ++k) round += ItemHeight(k);
    float sum = static_cast<float>(levels / n) * round;
    for (int k = 0; k < levels % n; ++k) sum += ItemHeight(k);
    return sum;
}

LevelItem* MapPanel::ItemFor(int level) const {
    if (level < 1 || LevelStageItems.empty()) return nullptr;
    return LevelStageItems[static_cast<size_t>(level - 1) % LevelStageItems.size()].Get();
}

SubLevelItem* MapPanel::ButtonOf(int level, int sub_level) const {
    LevelItem* it = ItemFor(level);
    // Levels five apart share an item, so the item must be showing this very level: with level 7
    // drawn, asking for level 2 reaches the same item and gives null.
    return it && it->level == level ? it->Sub(sub_level) : nullptr;
}

float MapPanel::HalfView() const {
    engine::ui::ScrollRect* s = scorll.Get();
    return s ? s->ViewBounds().height * 0.5f : 0.0f;
}

void MapPanel::Start() {
    self = this;
    if (!GlobalData::pData) return;
    if (GameEntry::Platform) GameEntry::Platform->CMPPolicyRequest();
    const int unlocked = std::max(1, Record().unlock_level);
    for (size_t i = 0; i < LevelStageItems.size() && i < static_cast<size_t>(unlocked); ++i)
        if (LevelItem* it = LevelStageItems[i].Get()) it->gameObject()->SetActive(true);
    // Content and trans_bottom take their places from the height of the unlocked levels;
    // trans_bottom hangs from the content's top edge, so -sum puts it at the foot.
    const float sum = HeightBelow(unlocked);
    if (auto* c = content.Get()) c->SetSizeDelta({0, sum});
    if (auto* b = trans_bottom.Get()) b->SetAnchoredPosition({0, -sum});
    mListHeight = sum;
    positioning = StartCoroutine(Positioning());
    EffCenter::DeSpawnAllUseObj();
    if (auto* s = scorll.Get()) {
        engine::Ref<MapPanel> me(this);
        s->onValueChanged.AddListener([me](engine::Vec2 v) {
            if (MapPanel* m = me.Get()) m->OnValueChanged(v);
        });
        s->onPointerDown.AddListener([me](engine::ui::PointerEventData&) {
            if (MapPanel* m = me.Get()) m->ShowGuideTime = 0;
        });
    }
    if (auto* h = MapGuideHand.Get()) h->gameObject()->SetActive(false);
    // The five looks repeat with the levels: level 8 gives 7 % 5 = 2, the third hand and pedestal.
    // A list too short for the index leaves the sprite as built.
    const int look = (unlocked - 1) % 5;
    if (auto* h = Hand.Get(); h && look < static_cast<int>(HandSprites.size())) {
        h->SetSprite(HandSprites[static_cast<size_t>(look)]);
        h->SetNativeSize();
    }
    if (auto* z = Zhuang.Get(); z && look < static_cast<int>(ZhuangSprites.size())) {
        z->SetSprite(ZhuangSprites[static_cast<size_t>(look)]);
        z->SetNativeSize();
        auto* rt = z->rectTransform();
        rt->SetAnchoredPosition({look == 2 ? -215.0f : -197.0f, rt->anchoredPosition().y});
    }
    bool gm = GameEntry::Platform && GameEntry::Platform->IsOpenGm;
    if (auto* t = TestNode.Get()) t->SetActive(gm);
    if (gm) {
        if (auto* b = TestBtn1.Get()) b->onClick.AddListener([] { TestFrontier(GlobalData::MAXLEVEL() * 10, 1); });
        if (auto* b = TestBtn2.Get()) b->onClick.AddListener([] { TestFrontier(GlobalData::MAXLEVEL(), 15); });
    }
    tintAt_ = 0.5f;
    if (auto* l = LevelName.Get()) {
        engine::Ref<MapPanel> me(this);
        l->onLocalize = [me](std::string& s) {
            if (MapPanel* m = me.Get()) m->OnChangeLevelName(s);
        };
        l->OnLocalize();
    }
}

void MapPanel::OnDestroy() {
    // A newer panel may already have put itself in self, so it is cleared only by its own holder.
    if (self == this) self = nullptr;
    EventBehaviour::OnDestroy();
}

engine::Routine MapPanel::Positioning() {
    co_await engine::EndOfFrame{};
    CenterMap();
    co_await UnlockNextLevel_New();
}

// Picks the frontier on the first opening or when the stored level or sub-level is below 1, and
// the stored one otherwise. RenderItem has to run before ButtonOf, which finds a button only on a
// drawn item; without a button the scroll position stays as it was.
void MapPanel::CenterMap() {
    GameService& gs = *GameService::Instance();
    int level = GlobalData::level(), sub = GlobalData::sub_level();
    if (gs.IsFirstOpenMap || level < 1 || sub < 1) {
        level = Record().unlock_level;
        sub = Record().unlock_sublevel;
    }
    gs.IsFirstOpenMap = false;
    mCurIndex = level - 1;
    RenderItem();
    if (SubLevelItem* b = ButtonOf(level, sub))
        if (auto* s = scorll.Get()) s->SetVerticalNormalizedPosition(GetLevelValue_New(*b));
}

// Draws the centred level with two on either side, or levels 1 to 5 near the bottom, so no index
// is negative. With five items, five neighbouring indices fall on five different items: mCurIndex
// 6 draws 4 to 8 on items 4, 0, 1, 2 and 3.
void MapPanel::RenderItem() {
    size_t n = LevelStageItems.size();
    if (n == 0) return;
    auto draw = [this, n](int levelIndex) {
        LevelItem* it = LevelStageItems[static_cast<size_t>(levelIndex) % n].Get();
        if (!it || it->Index == levelIndex) return;
        // Centre of the picture measured from the content's top edge. With three levels of 2048,
        // index 0 gets 1024 - 6144 + 0 = -5120, and index 3, beyond the frontier, gets 1024, above
        // the edge.
        it->RenderItem(levelIndex, it->Height() * 0.5f - mListHeight + HeightBelow(levelIndex));
    };
    if (mCurIndex < 3) {
        for (int k = 0; k < 5; ++k) draw(k);
    } else {
        for (int i = mCurIndex - 2; i <= mCurIndex + 2; ++i) draw(i);
    }
    int fl = Record().unlock_level, fs = Record().unlock_sublevel;
    bool centred = fl == mCurIndex + 1;
    if (auto* m = obj_rwbz.Get(); m && m->activeSelf() != centred) m->SetActive(centred);
    if (SubLevelItem* b = ButtonOf(fl, fs)) {
        if (centred) b->HideText();
        else b->ShowText();
    }
}

// Takes the button's height b above trans_bottom in canvas units, hence the division by the canvas
// scale, and finds the value that puts it mid-view. With H = 6144, h = 960 and b = 3072 the value
// is 2112 / 4224 = 0.5. Past the two end tests h < b < H - h holds, so the divisor is positive.
float MapPanel::GetLevelValue_New(const SubLevelItem& item) {
    float h = HalfView();
    float H = mListHeight;
    engine::ui::Canvas* canvas =
        GetComponent<engine::ui::RectTransform>() ? gameObject()->GetComponentInParent<engine::ui::Canvas>() : nullptr;
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    float b = trans_bottom ? (item.transform().position().y - trans_bottom->transform().position().y) / scale : 0.0f;
    if (b <= h) return 0;
    if (b >= H - h) return 1;
    return (b - h) / (H - 2 * h);
}

// Not clamped, like the upper value: with S = 4096, a list of 6144 and a half view of 960 this
// gives 2176 / 4224, about 0.52, and UpperValueForTopOf about 0.97. The list must be higher than
// the view.
float MapPanel::LowerValueForTopOf(int level) {
    const float S = HeightBelow(level);
    float h = HalfView();
    return (S - 2 * h) / (mListHeight - 2 * h);
}

float MapPanel::UpperValueForTopOf(int level) {
    const float S = HeightBelow(level);
    return S / (mListHeight - 2 * HalfView());
}

void MapPanel::OnValueChanged(engine::Vec2 value) {
    ShowGuideTime = 0;
    if (auto* s = scorll.Get())
        s->movementType = value.y < 0.1f ? engine::ui::MovementType::Clamped : engine::ui::MovementType::Elastic;
    if (auto* b = StartBtn.Get()) {
        bool show = value.y > 0.01f;
        if (b->activeSelf() != show) b->SetActive(show);
    }
    if (auto* c = content.Get()) {
        // The level under the view's centre is the centred one (the content's
        // anchored y is minus the distance scrolled from the bottom).
        float x = HalfView() - c->anchoredPosition().y;
        int count = 0;
        // At most the levels the content holds (plus the two drawn above it);
        // whole rounds of the items are skipped at once.
        const int limit = std::max(1, Record().unlock_level) + 2;
        const int n = static_cast<int>(LevelStageItems.size());
        // With five items of 2048 and x = 13000, one round of 10240 is skipped, leaving count 5
        // and x = 2760; the loop then takes one more item, so index 6 is centred at offset 712.
        if (const float round = HeightBelow(n); n > 0 && round > 0 && x >= round) {
            const int rounds = static_cast<int>(std::min<float>(x / round, static_cast<float>(limit / n)));
            count = rounds * n;
            x -= static_cast<float>(rounds) * round;
        }
        while (count <= limit) {
            float h = ItemHeight(count);
            if (h <= 0 || x < h) break;
            x -= h;
            ++count;
        }
        curMapItemPos = x;
        if (count != mCurIndex) {
            mCurIndex = count;
            RenderItem();
        }
    }
    if (refreshBannerTime > refreshBannerCD) TintBanner();
}

// Starts a fade from the colour now shown, so a fade cut short goes on without a jump. Resetting
// refreshBannerTime, even when there is nothing to tint, spaces out the calls from OnValueChanged.
void MapPanel::TintBanner() {
    engine::ui::Image* b = Banner.Get();
    LevelItem* it = ItemFor(mCurIndex + 1);
    refreshBannerTime = 0;
    if (!b || !it) return;
    bannerFrom_ = b->color;
    bannerTo_ = it->GetBgTexture(curMapItemPos);
    bannerT_ = 0;
}

void MapPanel::Update() {
    float dt = engine::Time::deltaTime();
    ShowGuideTime += dt;
    if (refreshBannerTime < refreshBannerCD) refreshBannerTime += dt;
    if (auto* h = MapGuideHand.Get()) {
        bool show = ShowGuideTime >= 3;
        if (h->gameObject()->activeSelf() != show) h->gameObject()->SetActive(show);
    }
    if (tintAt_ >= 0) {
        tintAt_ -= engine::Time::unscaledDeltaTime();
        if (tintAt_ < 0) TintBanner();
    }
    if (bannerT_ < 1) {
        bannerT_ = std::min(1.0f, bannerT_ + dt / 0.25f);
        if (auto* b = Banner.Get()) b->color = engine::Color::Lerp(bannerFrom_, bannerTo_, bannerT_);
    }
}

void MapPanel::OnStartClick() {
    if (!GlobalData::pData) return;
    if (Record().heart_num <= 0) UIManager::Show(PanelKey::AddHeartPanel);
    else UIManager::Show(PanelKey::SurePanel, SurePanelData{Record().unlock_level, Record().unlock_sublevel});
}

void MapPanel::OnChangeLevelName(std::string& translation) {
    if (!GlobalData::pData) return;
    // Appended rather than " " + to_string(...): g++ 12 at -O3 warns falsely (-Wrestrict) on that form.
    std::string id(1, ' ');
    id += std::to_string((Record().unlock_level - 1) * GlobalData::kSubLevels + Record().unlock_sublevel);
    // The search resumes behind the inserted number. For level 1, sub-level 4 the id is " 4", so
    // "Level{0}" becomes "Level 4".
    for (size_t at = translation.find("{0}"); at != std::string::npos; at = translation.find("{0}", at + id.size()))
        translation.replace(at, 3, id);
}
