/*
 * Builds the level's six panels in code and registers each builder as the prefab for its panel
 * key. Five builders start from Dialog, which returns the root, the mask and the box in a Frame;
 * they then add the panel component to the root and hand it the parts it works with. The tip strip
 * has no dialog and is laid out on its own. RegisterAll also sets the two hooks through which the
 * level controller and the shooter open panels.
 */
#include "src/hud/result_panel_templates.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/hud/charge_prop_panel.hpp"
#include "src/hud/failed_panel.hpp"
#include "src/hud/game_target_panel.hpp"
#include "src/hud/left_tip_panel.hpp"
#include "src/hud/no_bullet_panel.hpp"
#include "src/hud/success_panel.hpp"
#include "src/meta/ui_kit.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/play/game_play.hpp"
#include "src/shooter/bullet_control.hpp"

namespace result_panels {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace ui = engine::ui;

// The parts of a dialog that its builder goes on to use; mask stays null when Dialog is called
// without one.
struct Frame {
    GameObject* root = nullptr;
    ui::Image* mask = nullptr;
    GameObject* box = nullptr;
};

// A full-screen panel: a dimming backdrop and a dialog box with a title ribbon.
Frame Dialog(Transform* parent, const char* name, Vec2 size, std::string titleTerm, bool mask = true) {
    Frame f;
    f.root = UiKit::Layer(name, parent);
    if (mask) f.mask = UiKit::Mask(&f.root->transform());
    f.box = UiKit::Box(&f.root->transform(), "trans_root", size)->gameObject();
    // An empty term leaves the box without a ribbon. Otherwise the ribbon takes its width and
    // place from the box: for 780 x 460 it is 624 wide and sits at y 224, near the top edge.
    if (!titleTerm.empty()) {
        ui::Image* ribbon = UiKit::Box(&f.box->transform(), "title", {size.x * 0.8f, 150},
                                       {0, size.y * 0.5f - 6}, "sprites/ui/panel_title");
        ui::Text* t = UiKit::Label(&ribbon->transform(), "txt_title", std::move(titleTerm),
                                   {size.x * 0.64f, 110}, {0, 8}, 60, UiKit::Cream());
        t->outline.enabled = true;
        t->outline.color = UiKit::Outline();
        t->outline.distance = {2, -2};
    }
    return f;
}

// Makes an outlined label with no text; callers either set the text themselves, as with "+5" and
// "-1", or leave it to the panel component.
ui::Text* Plain(Transform* parent, const char* name, Vec2 size, Vec2 pos, int fontSize, engine::Color color) {
    ui::Text* t = UiKit::Label(parent, name, "", size, pos, fontSize, color);
    t->outline.enabled = true;
    t->outline.color = UiKit::Outline();
    t->outline.distance = {3, -3};
    return t;
}

GameObject* BuildGameTarget(Transform* parent) {
    Frame f = Dialog(parent, "GameTargetPanel", {780, 460}, "Goal");
    auto* p = f.root->AddComponent<GameTargetPanel>();
    Transform* box = &f.box->transform();
    p->img_mask = f.mask;
    p->trans_root = f.box;
    // The three goal pictures share one spot, so they would lie on top of each other if more than
    // one were showing.
    p->obj_1_3 =
        UiKit::Picture(box, "obj_1_3", "sprites/hud/goal_cat", {190, 190}, {-110, -40})->gameObject();
    p->obj_2 = UiKit::Picture(box, "obj_2", "sprites/hud/goal_ball", {190, 190}, {-110, -40})->gameObject();
    p->obj_4 = UiKit::Picture(box, "obj_4", "sprites/hud/goal_gem", {170, 170}, {-110, -40})->gameObject();
    p->txt_target = UiKit::Label(box, "txt_target", "", {240, 150}, {130, -40}, 110, UiKit::Ink());
    return f.root;
}

GameObject* BuildLeftTip(Transform* parent) {
    GameObject* root = UiKit::Layer("LeftTipPanel", parent);
    auto* p = root->AddComponent<LeftTipPanel>();
    // Waits just off the left edge; the slide of 488 units brings it in.
    ui::Image* frame = UiKit::Box(&root->transform(), "root", {480, 140});
    // With the pivot on its right edge and x at -8, the 480-wide strip ends 8 units left of the
    // screen; after the slide that edge is at 480 and the left one at 0.
    UiKit::Anchor(frame->gameObject(), {0, 0.62f}, {0, 0.62f}, {1, 0.5f}, {-8, 0});
    // The strip takes no touches, so it doesn't block what lies beneath it.
    frame->raycastTarget = false;
    p->root = frame->gameObject();
    p->txt_des = UiKit::Label(&frame->transform(), "txt_des", "", {440, 110}, {0, 2}, 44);
    return root;
}

GameObject* BuildChargeProp(Transform* parent) {
    Frame f = Dialog(parent, "ChargePropPanel", {860, 780}, "ChargeTitle");
    auto* p = f.root->AddComponent<ChargePropPanel>();
    Transform* box = &f.box->transform();
    p->mask = f.mask;
    p->root = f.box;
    UiKit::Picture(box, "icon", "sprites/hud/charge_button", {230, 230}, {0, 150});
    UiKit::Label(box, "txt_des", "ChargeDesc", {700, 170}, {0, -50}, 46);
    ui::Button* get =
        UiKit::TextButton(box, "btn_get", "Fill", {460, 150}, {0, -260}, "sprites/ui/button_green", 56);
    UiKit::Picture(&get->transform(), "ad", "sprites/ui/icon_ad", {80, 80}, {-170, 4});
    // Unlike the out-of-balls panel, whose Show connects its own buttons, this one has its clicks
    // connected here. The listeners test the Ref, so a click that comes after the panel is
    // destroyed does nothing.
    engine::Ref<ChargePropPanel> ref(p);
    get->onClick.AddListener([ref] {
        if (ref) ref->OnGetClick();
    });
    ui::Button* close = UiKit::IconButton(box, "CloseBtn", "sprites/ui/button_close", {112, 112}, {400, 360});
    close->onClick.AddListener([ref] {
        if (ref) ref->OnCloseClick();
    });
    p->CloseBtn = close->gameObject();
    return f.root;
}

GameObject* BuildNoBullet(Transform* parent) {
    Frame f = Dialog(parent, "NoBulletPanel", {860, 820}, "OutOfBalls");
    auto* p = f.root->AddComponent<NoBulletPanel>();
    Transform* box = &f.box->transform();
    p->img_mask = f.mask;
    p->trans_root = f.box;
    UiKit::Picture(box, "balls", "sprites/hud/goal_ball", {220, 220}, {-90, 150});
    // The amount is literal text, so a change to the number of balls granted must be made here
    // too.
    Plain(box, "txt_more", {200, 130}, {120, 150}, 96, UiKit::Cream())->text = "+5";
    UiKit::Label(box, "txt_des", "MoreBallsDesc", {700, 150}, {0, -40}, 46);
    // Neither button gets a listener here: NoBulletPanel::Show adds them, and a second one on
    // btn_ok would ask for the advert twice per click.
    p->btn_ok =
        UiKit::TextButton(box, "btn_ok", "MoreBalls", {480, 150}, {0, -250}, "sprites/ui/button_green", 54);
    UiKit::Picture(&p->btn_ok->transform(), "ad", "sprites/ui/icon_ad", {80, 80}, {-180, 4});
    p->btn_close = UiKit::IconButton(box, "btn_close", "sprites/ui/button_close", {112, 112}, {400, 380});
    return f.root;
}

GameObject* BuildFailed(Transform* parent) {
    Frame f = Dialog(parent, "FailedPanel", {900, 860}, "LevelFailed");
    auto* p = f.root->AddComponent<FailedPanel>();
    Transform* box = &f.box->transform();
    p->img_mask = f.mask;
    p->trans_root = f.box;
    p->fall_heart = engine::Sprite::Load("sprites/ui/heart_full");
    p->empty_heart = engine::Sprite::Load("sprites/ui/heart_empty");
    // The hearts go in from left to right at x -300, -150, 0, 150 and 300, all full, so an index
    // in img_stars is also a position in the row.
    for (int i = 0; i < 5; ++i)
        p->img_stars.push_back(UiKit::Picture(box, "heart_" + std::to_string(i + 1), "sprites/ui/heart_full",
                                              {130, 130}, {-300.0f + 150 * i, 90}));
    p->txt_1 = Plain(box, "txt_1", {160, 100}, {0, 90}, 64, engine::Color::FromBytes(255, 80, 80));
    p->txt_1->text = "-1";
    p->btn_back =
        UiKit::TextButton(box, "btn_back", "Retry", {460, 150}, {0, -230}, "sprites/ui/button_green", 58);
    p->btn_close = UiKit::IconButton(box, "btn_close", "sprites/ui/button_close", {112, 112}, {420, 400});
    return f.root;
}

GameObject* BuildSuccess(Transform* parent) {
    Frame f = Dialog(parent, "SuccessPanel", {900, 900}, "WellDone");
    auto* p = f.root->AddComponent<SuccessPanel>();
    Transform* box = &f.box->transform();
    p->trans_root = f.box;
    const float x[3] = {-230, 0, 230}, y[3] = {150, 200, 150}, s[3] = {190, 230, 190};
    // Pointers to the component's own fields, so the loop below fills star_1 to star_3 directly.
    engine::Ref<ui::Image>* stars[3] = {&p->star_1, &p->star_2, &p->star_3};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The lit star is a child of its unlit slot and has the same size. SuccessPanel::Start
        // makes the lit one transparent, which leaves the slot showing until the star is won.
        ui::Image* slot = UiKit::Picture(box, "slot_" + n, "sprites/ui/star_off", {s[i], s[i]}, {x[i], y[i]});
        *stars[i] = UiKit::Picture(&slot->transform(), "star_" + n, "sprites/ui/star_on", {s[i], s[i]});
    }
    p->txt_score = UiKit::Label(box, "txt_score", "LevelN", {500, 70}, {0, 10}, 48, UiKit::Ink());
    ui::Image* plate = UiKit::Box(box, "plate", {380, 110}, {0, -90}, "sprites/hud/score_plate");
    p->txt_total = Plain(&plate->transform(), "txt_total", {360, 100}, {0, 0}, 68, UiKit::Cream());
    p->btn_back =
        UiKit::TextButton(box, "btn_back", "Continue", {480, 150}, {0, -280}, "sprites/ui/button_green", 56);
    return f.root;
}

}  // namespace result_panels

void ResultPanelTemplates::RegisterAll() {
    using R = engine::Resources;
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::GameTargetPanel), result_panels::BuildGameTarget);
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::LeftTipPanel), result_panels::BuildLeftTip);
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::ChargePropPanel), result_panels::BuildChargeProp);
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::NoBulletPanel), result_panels::BuildNoBullet);
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::FailedPanel), result_panels::BuildFailed);
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::SuccessPanel), result_panels::BuildSuccess);
    GamePlay::showGoalPanel = [](const TbLevel::Row& row) {
        UIManager::Show(PanelKey::GameTargetPanel, row);
    };
    BulletControl::showPanel = [](std::string_view panel, std::any payload) {
        // The shooter names its panel by text; a name with no matching key opens nothing and drops
        // the payload.
        if (std::optional<PanelKey> key = PanelKeyFromName(panel)) UIManager::Show(*key, std::move(payload));
    };
}
