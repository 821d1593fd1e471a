#pragma once
// One sub-level button of the map: hidden beyond the progress frontier; its
// number is the level id and its three stars the stars earned. At the
// frontier the number and stars are transparent (the frontier marker stands
// there). Pressing it opens the level start dialog, or the heart refill
// panel when no heart is left.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class SubLevelItem : public engine::Behaviour {
public:
    int level = 0;
    int sub_level = 0;
    engine::Ref<engine::ui::Button> btn_self;
    engine::Ref<engine::ui::Image> img_star_1, img_star_2, img_star_3;
    engine::Ref<engine::ui::Text> txt_level;
    engine::SpritePtr sp_color;                  // earned star
    engine::SpritePtr sp_grey;                   // missing star
    engine::SpritePtr sp_current, sp_open;       // button face at the frontier, elsewhere
    engine::Ref<engine::GameObject> obj_zhuang;  // pedestal under the frontier marker
    engine::Ref<engine::GameObject> obj_hand;    // pointing hand

    void Awake() override;
    void Init(int level, int sublevel);
    void Fade();
    void ShowText();
    void HideText();
    engine::Routine StarAni();
    engine::Routine ShowAni();
    void OnClick();

    bool IsFrontier() const;

private:
    void SetAlpha(float a);
    void ShowStars();
};
