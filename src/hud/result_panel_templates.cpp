/*
 * Lays out six level panels as constexpr data and builds each one when its template is asked for.
 * A row table gives a panel's objects by name, parent path, size and position, and a field table
 * says which object each member of the panel's component is bound to. A builder passes both tables
 * to PanelLayout::Build, and two of the builders then add what the tables do not hold. RegisterAll
 * hands the builders to the resource system under the panels' template paths and sets the hooks
 * through which play code opens panels. Paths are plain strings, so renaming or moving a row means
 * changing the field table, and any Find that names it, along with it.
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
#include "src/hud/charge_prop_panel.hpp"
#include "src/hud/failed_panel.hpp"
#include "src/hud/game_target_panel.hpp"
#include "src/hud/left_tip_panel.hpp"
#include "src/hud/no_bullet_panel.hpp"
#include "src/hud/success_panel.hpp"
#include "src/meta/panel_layout.hpp"
#include "src/meta/ui_kit.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/play/game_play.hpp"
#include "src/shooter/bullet_control.hpp"

namespace result_panels {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace ui = engine::ui;
using R = PanelRow;

namespace {

// A full-screen panel: a dimming backdrop and a dialog box with a title ribbon.
constexpr DialogFrame LevelDialog(const char* name, Vec2 size, const char* titleTerm) {
    // Five of the six tables start from this frame and differ in name, size and title term, so a
    // change to the last three arguments reaches all five; the left tip has its own layer instead.
    return Dialog(name, size, titleTerm, 0.8f, 0.64f, false);
}

// The tables keep one object to a line or two; clang-format would put every field on a line of its own.
// clang-format off

// Untranslated text with a heavy outline.
constexpr PanelRow Plain(const char* name, const char* parent, Vec2 size, Vec2 pos, int fontSize, Color color,
                         const char* text = nullptr) {
    // The words go into text, not into term, which the translated rows use. With no text given the
    // label starts without words and code has to fill it, as SuccessPanel::Show does for
    // txt_total.
    return {.kind = R::Label, .name = name, .parent = parent, .size = size, .pos = pos, .fontSize = fontSize,
            .color = color, .text = text, .outline = true, .outlineDistance = {3, -3}};
}

// The three pictures share one position, so they would cover each other if shown together; each
// has its own field in GameTargetPanel so that they can be switched separately. The number beside
// them has neither text nor term here.
constexpr auto kGameTarget = Rows(LevelDialog("GameTargetPanel", {780, 460}, "Goal"), {
    {.kind = R::Picture, .name = "obj_1_3", .parent = "trans_root", .size = {190, 190}, .pos = {-110, -40},
     .sprite = "sprites/hud/goal_cat"},
    {.kind = R::Picture, .name = "obj_2", .parent = "trans_root", .size = {190, 190}, .pos = {-110, -40},
     .sprite = "sprites/hud/goal_caged_cat"},
    {.kind = R::Picture, .name = "obj_4", .parent = "trans_root", .size = {170, 170}, .pos = {-110, -40},
     .sprite = "sprites/hud/goal_gem"},
    {.kind = R::Label, .name = "txt_target", .parent = "trans_root", .size = {240, 150}, .pos = {130, -40},
     .fontSize = 110},
});

// Waits just off the left edge; the slide of 488 units brings it in.
constexpr PanelRow kLeftTip[] = {
    {.kind = R::Layer, .name = "LeftTipPanel"},
    {.kind = R::Box, .name = "root", .size = {480, 140}, .pos = {-8, 0}, .raycast = false, .anchored = true,
     .anchorMin = {0, 0.62f}, .anchorMax = {0, 0.62f}, .pivot = {1, 0.5f}},
    {.kind = R::Label, .name = "txt_des", .parent = "root", .size = {440, 110}, .pos = {0, 2},
     .fontSize = 44},
};

// Named because both the frame and its close button are laid out from the size; one constant keeps
// the two in step when the dialog is resized.
constexpr Vec2 kChargePropSize{860, 780};
// The advert icon hangs under btn_get, so its position is relative to the button and it moves with
// it. As in the other tables, a row stands after the row its parent path names. The close button
// is given its name here because kChargePropFields looks it up as trans_root/CloseBtn.
constexpr auto kChargeProp = Rows(LevelDialog("ChargePropPanel", kChargePropSize, "ChargeTitle"), {
    {.kind = R::Picture, .name = "icon", .parent = "trans_root", .size = {230, 230}, .pos = {0, 150},
     .sprite = "sprites/hud/charge_button"},
    {.kind = R::Label, .name = "txt_des", .parent = "trans_root", .size = {700, 170}, .pos = {0, -50},
     .term = "ChargeDesc", .fontSize = 46},
    {.kind = R::TextButton, .name = "btn_get", .parent = "trans_root", .size = {460, 150}, .pos = {0, -260},
     .term = "Fill", .fontSize = 56, .primary = true},
    {.kind = R::Picture, .name = "ad", .parent = "trans_root/btn_get", .size = {80, 80}, .pos = {-170, 4},
     .sprite = "sprites/ui/icon_ad"},
    CloseButton(kChargePropSize, "CloseBtn"),
});

// Shared by the frame and the close button, as kChargePropSize is.
constexpr Vec2 kNoBulletSize{860, 820};
// The +5 is fixed text, not a value taken from the reward, so it has to be edited by hand if the
// number of balls granted changes. The advert icon is a child of btn_ok and moves with it.
constexpr auto kNoBullet = Rows(LevelDialog("NoBulletPanel", kNoBulletSize, "OutOfBalls"), {
    {.kind = R::Picture, .name = "balls", .parent = "trans_root", .size = {220, 220}, .pos = {-90, 150},
     .sprite = "sprites/hud/goal_ball"},
    Plain("txt_more", "trans_root", {200, 130}, {120, 150}, 96, UiKit::Cream(), "+5"),
    {.kind = R::Label, .name = "txt_des", .parent = "trans_root", .size = {700, 150}, .pos = {0, -40},
     .term = "MoreBallsDesc", .fontSize = 46},
    {.kind = R::TextButton, .name = "btn_ok", .parent = "trans_root", .size = {480, 150}, .pos = {0, -250},
     .term = "MoreBalls", .fontSize = 54, .primary = true},
    {.kind = R::Picture, .name = "ad", .parent = "trans_root/btn_ok", .size = {80, 80}, .pos = {-180, 4},
     .sprite = "sprites/ui/icon_ad"},
    CloseButton(kNoBulletSize),
});

// Shared by the frame and the close button, as kChargePropSize is.
constexpr Vec2 kFailedSize{900, 860};
// Five hearts stand 150 units apart from -300 to 300; at 130 wide that leaves 20 between
// neighbours. All of them start full, and BuildFailed gives the component the full and the empty
// picture. The -1 label has the same position as the middle heart.
constexpr auto kFailed = Rows(LevelDialog("FailedPanel", kFailedSize, "LevelFailed"), {
    {.kind = R::Picture, .name = "heart_1", .parent = "trans_root", .size = {130, 130}, .pos = {-300, 90},
     .sprite = "sprites/ui/heart_full"},
    {.kind = R::Picture, .name = "heart_2", .parent = "trans_root", .size = {130, 130}, .pos = {-150, 90},
     .sprite = "sprites/ui/heart_full"},
    {.kind = R::Picture, .name = "heart_3", .parent = "trans_root", .size = {130, 130}, .pos = {0, 90},
     .sprite = "sprites/ui/heart_full"},
    {.kind = R::Picture, .name = "heart_4", .parent = "trans_root", .size = {130, 130}, .pos = {150, 90},
     .sprite = "sprites/ui/heart_full"},
    {.kind = R::Picture, .name = "heart_5", .parent = "trans_root", .size = {130, 130}, .pos = {300, 90},
     .sprite = "sprites/ui/heart_full"},
    Plain("txt_1", "trans_root", {160, 100}, {0, 90}, 64, Color::FromBytes(255, 80, 80), "-1"),
    {.kind = R::TextButton, .name = "btn_back", .parent = "trans_root", .size = {460, 150}, .pos = {0, -230},
     .term = "Retry", .fontSize = 58, .primary = true},
    CloseButton(kFailedSize),
});

// Each lit star is a child of its unlit slot, with the slot's size and no offset, so it covers the
// slot exactly. SuccessPanel::Start makes the lit stars transparent, which leaves the slots
// visible until StarAni brings the stars in. The middle pair is larger, 230 against 190, and 50
// units higher. No close button is added: btn_back is the way out.
constexpr auto kSuccess = Rows(LevelDialog("SuccessPanel", {900, 900}, "WellDone"), {
    {.kind = R::Picture, .name = "slot_1", .parent = "trans_root", .size = {190, 190}, .pos = {-230, 150},
     .sprite = "sprites/ui/star_off"},
    {.kind = R::Picture, .name = "star_1", .parent = "trans_root/slot_1", .size = {190, 190},
     .sprite = "sprites/ui/star_on"},
    {.kind = R::Picture, .name = "slot_2", .parent = "trans_root", .size = {230, 230}, .pos = {0, 200},
     .sprite = "sprites/ui/star_off"},
    {.kind = R::Picture, .name = "star_2", .parent = "trans_root/slot_2", .size = {230, 230},
     .sprite = "sprites/ui/star_on"},
    {.kind = R::Picture, .name = "slot_3", .parent = "trans_root", .size = {190, 190}, .pos = {230, 150},
     .sprite = "sprites/ui/star_off"},
    {.kind = R::Picture, .name = "star_3", .parent = "trans_root/slot_3", .size = {190, 190},
     .sprite = "sprites/ui/star_on"},
    // Tall enough for the Arabic and Urdu faces' line at full size, between the stars and the plate.
    {.kind = R::Label, .name = "txt_score", .parent = "trans_root", .size = {500, 100}, .pos = {0, 8},
     .term = "LevelN", .fontSize = 48},
    {.kind = R::Box, .name = "plate", .parent = "trans_root", .size = {380, 110}, .pos = {0, -90},
     .sprite = "sprites/hud/score_plate"},
    Plain("txt_total", "trans_root/plate", {360, 100}, {0, 0}, 68, UiKit::Cream()),
    {.kind = R::TextButton, .name = "btn_back", .parent = "trans_root", .size = {480, 150}, .pos = {0, -280},
     .term = "Continue", .fontSize = 56, .primary = true},
});

// clang-format on

}  // namespace

// clang-format off
constexpr PanelField<GameTargetPanel> kGameTargetFields[] = {
    {&GameTargetPanel::obj_1_3, "trans_root/obj_1_3"},
    {&GameTargetPanel::obj_2, "trans_root/obj_2"},
    {&GameTargetPanel::obj_4, "trans_root/obj_4"},
    {&GameTargetPanel::txt_target, "trans_root/txt_target"},
};
// These paths begin at root, not at trans_root, because this panel is a bare layer with a box and
// has no dialog frame.
constexpr PanelField<LeftTipPanel> kLeftTipFields[] = {
    {&LeftTipPanel::root, "root"},
    {&LeftTipPanel::txt_des, "root/txt_des"},
};
// btn_get has no entry here; BuildChargeProp finds it by name under root.
constexpr PanelField<ChargePropPanel> kChargePropFields[] = {
    {&ChargePropPanel::root, "trans_root"},
    {&ChargePropPanel::CloseBtn, "trans_root/CloseBtn"},
};
constexpr PanelField<NoBulletPanel> kNoBulletFields[] = {
    {&NoBulletPanel::btn_ok, "trans_root/btn_ok"},
};
// The member img_stars is named once for each heart, so it gathers five objects; the entries run
// from left to right, as the hearts do on screen.
constexpr PanelField<FailedPanel> kFailedFields[] = {
    {&FailedPanel::img_stars, "trans_root/heart_1"}, {&FailedPanel::img_stars, "trans_root/heart_2"},
    {&FailedPanel::img_stars, "trans_root/heart_3"}, {&FailedPanel::img_stars, "trans_root/heart_4"},
    {&FailedPanel::img_stars, "trans_root/heart_5"},
    {&FailedPanel::txt_1, "trans_root/txt_1"},
    {&FailedPanel::btn_back, "trans_root/btn_back"},
};
// The stars are reached through their slots and the total through its plate. SuccessPanel::Show
// asserts all six of these members, so a path that no longer matches its row shows up there in a
// build with assertions.
constexpr PanelField<SuccessPanel> kSuccessFields[] = {
    {&SuccessPanel::star_1, "trans_root/slot_1/star_1"},
    {&SuccessPanel::star_2, "trans_root/slot_2/star_2"},
    {&SuccessPanel::star_3, "trans_root/slot_3/star_3"},
    {&SuccessPanel::txt_score, "trans_root/txt_score"},
    {&SuccessPanel::txt_total, "trans_root/plate/txt_total"},
    {&SuccessPanel::btn_back, "trans_root/btn_back"},
};
// clang-format on

GameObject* BuildGameTarget(Transform* parent) {
    return PanelLayout::Build<GameTargetPanel>(parent, kGameTarget, "txt_title", kGameTargetFields);
}

// The third argument is the name of the panel's own layer, where the dialogs pass txt_title; this
// table has no title row.
GameObject* BuildLeftTip(Transform* parent) {
    return PanelLayout::Build<LeftTipPanel>(parent, kLeftTip, "LeftTipPanel", kLeftTipFields);
}

// Builds the panel, then wires its two buttons. The wiring has to follow Build, since it goes
// through root and CloseBtn, which the field table fills. The row btn_get must keep its name, its
// place directly under trans_root and its Button, because the result of the lookup is used at
// once.
GameObject* BuildChargeProp(Transform* parent) {
    GameObject* root = PanelLayout::Build<ChargePropPanel>(parent, kChargeProp, "txt_title", kChargePropFields);
    auto* p = root->GetComponent<ChargePropPanel>();
    // The listeners hold a Ref and test it at each click, so a click that finds no component
    // behind it does nothing.
    engine::Ref<ChargePropPanel> ref(p);
    ui::Button* get = p->root->transform().Find("btn_get")->gameObject()->GetComponent<ui::Button>();
    get->onClick.AddListener([ref] {
        if (ref) ref->OnGetClick();
    });
    // CloseBtn is bound as an object, not as a button, so its Button component is fetched here.
    p->CloseBtn->GetComponent<ui::Button>()->onClick.AddListener([ref] {
        if (ref) ref->OnCloseClick();
    });
    return root;
}

GameObject* BuildNoBullet(Transform* parent) {
    return PanelLayout::Build<NoBulletPanel>(parent, kNoBullet, "txt_title", kNoBulletFields);
}

// The rows can only give each heart its starting picture, so the two sprites the component needs
// for changing hearts are loaded here after the build. The member fall_heart takes the full heart,
// the same picture the rows start with.
GameObject* BuildFailed(Transform* parent) {
    GameObject* root = PanelLayout::Build<FailedPanel>(parent, kFailed, "txt_title", kFailedFields);
    auto* p = root->GetComponent<FailedPanel>();
    p->fall_heart = engine::Sprite::Load("sprites/ui/heart_full");
    p->empty_heart = engine::Sprite::Load("sprites/ui/heart_empty");
    return root;
}

// No listener is added here: SuccessPanel::Show wires btn_back itself.
GameObject* BuildSuccess(Transform* parent) {
    return PanelLayout::Build<SuccessPanel>(parent, kSuccess, "txt_title", kSuccessFields);
}

}  // namespace result_panels

// Passes the builders on as functions and builds nothing itself. It has to run before any of these
// panels is first shown, and before play code uses the two hooks set at the end.
void ResultPanelTemplates::RegisterAll() {
    using R = engine::Resources;
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::GameTargetPanel), result_panels::BuildGameTarget);
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::LeftTipPanel), result_panels::BuildLeftTip);
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::ChargePropPanel), result_panels::BuildChargeProp);
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::NoBulletPanel), result_panels::BuildNoBullet);
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::FailedPanel), result_panels::BuildFailed);
    R::RegisterPrefab(UIManager::TemplatePath(PanelKey::SuccessPanel), result_panels::BuildSuccess);
    // The level's row travels as the payload, so the goal panel is told which goal to show and
    // need not look up the current level.
    GamePlay::showGoalPanel = [](const TbLevel::Row& row) { UIManager::Show(PanelKey::GameTargetPanel, row); };
    // The shooter names its panel by string and so does not depend on PanelKey. A name that
    // matches no key opens nothing, and its payload is dropped without a message.
    BulletControl::showPanel = [](std::string_view panel, std::any payload) {
        if (std::optional<PanelKey> key = PanelKeyFromName(panel)) UIManager::Show(*key, std::move(payload));
    };
}
