#pragma once
// The level map of "1.main": a vertical scroll view of one picture per
// unlocked level, level 1 at the bottom, drawn by five recycled LevelItems
// (level n by item (n − 1) mod 5). Only the centred level, the two below and
// the two above are drawn; the content's height is the sum of the unlocked
// levels' heights. The map centres on the frontier at the run's first visit,
// on the chosen level afterwards, and after a win that moved the frontier
// plays the unlock sequence and opens the level start dialog.
//
// Content geometry: the content is pinned to the view's lower edge with its
// pivot there, so its anchored y is 0 at the bottom and −(distance scrolled)
// above; items and trans_bottom are anchored to its top edge.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "src/core/event_behaviour.hpp"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Localize;
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine
class LevelItem;
class SubLevelItem;

class MapPanel : public EventBehaviour {
public:
    static constexpr float refreshBannerCD = 0.5f;

    engine::Ref<engine::ui::RectTransform> content;
    engine::Ref<engine::ui::RectTransform> trans_bottom;
    engine::Ref<engine::ui::ScrollRect> scorll;
    engine::Ref<engine::GameObject> obj_rwbz;  // frontier marker
    engine::Ref<engine::GameObject> obj_mask;  // input blocker of the unlock sequence
    engine::Ref<engine::ui::Image> MapGuideHand;
    engine::Ref<engine::GameObject> StartBtn;
    engine::Ref<engine::ui::Localize> LevelName;
    engine::Ref<engine::ui::Image> Hand, Zhuang;
    std::vector<engine::SpritePtr> HandSprites, ZhuangSprites;  // five each
    engine::Ref<engine::ui::Image> Banner;
    std::vector<engine::Ref<LevelItem>> LevelStageItems;  // five
    engine::Ref<engine::GameObject> TestNode;
    engine::Ref<engine::ui::Button> TestBtn1, TestBtn2;

    float ShowGuideTime = 0;      // seconds since the last input
    float refreshBannerTime = 1;  // seconds since the banner was last tinted
    float curMapItemPos = 0;      // offset of the view's centre into the centred level's picture
    float mListHeight = 0;
    int mCurIndex = 0;  // centred level − 1

    static MapPanel* self;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnStartClick();
    void OnChangeLevelName(std::string& translation);
    void OnValueChanged(engine::Vec2 value);

    // Scroll value that centres a sub-level button (0 and 1 at the ends).
    float GetLevelValue_New(const SubLevelItem& item);
    // Scroll values that put the top of level L at the top (lower) or at the
    // bottom (upper) of the view.
    float LowerValueForTopOf(int level);
    float UpperValueForTopOf(int level);

    void RenderItem();
    void CenterMap();
    engine::Routine UnlockNextLevel_New();
    void TintBanner();

    LevelItem* ItemFor(int level) const;                     // the item that draws `level` (1-based)
    SubLevelItem* ButtonOf(int level, int sub_level) const;  // null unless drawn
    float ItemHeight(int k) const;                           // height of item k mod 5
    float HeightBelow(int levels) const;                     // the heights of levels 1..`levels` together
    float HalfView() const;
    engine::RoutineHandle positioning;  // the start-up routine: centring, then the unlock sequence

private:
    engine::Routine Positioning();
    // Banner colour fade, advanced in Update (no tween objects while scrolling).
    engine::Color bannerFrom_{}, bannerTo_{};
    float bannerT_ = 1;
    float tintAt_ = -1;  // real seconds until the first tint (−1: done)
};
