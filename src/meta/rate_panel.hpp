#pragma once
// The rating dialog, made straight from "panel/RatePanel" under "Canvas". Five
// stars preselected; submitting five opens the store review, fewer shows a
// "Thanks" tip. The first dialog on an installation (settings-store bool
// "appraise_show" still false) reports "appraise_show" when it opens and
// "appraise_click" with the stars when submitted; later ones report nothing.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Button;
class Image;
}  // namespace ui
}  // namespace engine

class RatePanel : public engine::Behaviour {
public:
    static constexpr const char* path = "panel/RatePanel";
    static constexpr const char* kShownKey = "appraise_show";

    engine::Ref<engine::ui::Button> btn_submit, btn_close;
    std::vector<engine::Ref<engine::ui::Button>> btn_star;  // btn_star1 … btn_star5
    std::vector<engine::Ref<engine::ui::Image>> img_stars;  // five
    engine::SpritePtr grey_star, shinny_star;
    int star_num = 5;
    engine::Ref<engine::GameObject> trans_root;
    engine::Ref<engine::ui::Image> img_mask;
    engine::Ref<engine::ui::Animator> openAni;
    static bool repetition;

    static RatePanel* Show();
    void Start() override;
    void DrawStars();
    void Submit();

private:
    void Remove();
    bool removing_ = false;
};
