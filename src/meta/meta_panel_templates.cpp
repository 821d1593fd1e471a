/*
 * Holds the layouts of the meta-game's dialogs as constexpr tables and the builders that turn them
 * into prefabs. A layout table lists objects with parent paths, sizes and pictures; a field table
 * pairs a panel's members with paths into that tree. Simple panels pass both tables to
 * PanelLayout::Build, while those that need components on inner objects go through PanelLayout
 * step by step: rows first, components on the objects made so far, then the wiring. RegisterAll
 * registers the builders under their paths. Names in the layout tables, the field tables, the
 * builders and the animation clips must agree.
 */
#include "src/meta/meta_panel_templates.hpp"

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/animation_event_receiver.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/meta/add_heart_panel.hpp"
#include "src/meta/awake_scale.hpp"
#include "src/meta/exit_panel.hpp"
#include "src/meta/intro_card_template.hpp"
#include "src/meta/language_item.hpp"
#include "src/meta/language_panel.hpp"
#include "src/meta/msg_panel.hpp"
#include "src/meta/no_net_panel.hpp"
#include "src/meta/panel_layout.hpp"
#include "src/meta/rate_panel.hpp"
#include "src/meta/sure_panel.hpp"
#include "src/meta/tip_panel.hpp"
#include "src/meta/ui_kit.hpp"
#include "src/meta/xsyd_1_panel.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using R = PanelRow;

namespace {

// The frame of the meta-game's dialogs: they pop in from scale 0.
constexpr DialogFrame MetaDialog(const char* name, Vec2 size, const char* titleTerm) {
    return Dialog(name, size, titleTerm, 0.78f, 0.62f, true);
}

// The tables keep one object to a line or two; clang-format would put every field on a line of its own.
// clang-format off

constexpr Vec2 kSureSize{920, 1180};
// Rows puts the frame's rows ahead of these. A row names its parent by path, and parents stand
// before their children. Siblings further down are drawn over earlier ones, so star_n covers
// slot_n, which shows when the star is hidden. The two blind-box pictures share the spot (-210,
// 20), and obj_none covers the area of the prizes and btn_ad; they are alternatives for the panel
// to switch between. The title at y = 584 straddles the dialog's top edge at 590.
constexpr auto kSurePanel = Rows(MetaDialog("SurePanel", kSureSize, ""), {
    CloseButton(kSureSize),
    {.kind = R::Box, .name = "title", .parent = "trans_root", .size = {720, 150}, .pos = {0, 584},
     .sprite = "sprites/ui/panel_title"},
    {.kind = R::Label, .name = "txt_level", .parent = "trans_root/title", .size = {560, 110}, .pos = {0, 8},
     .term = "LevelN", .fontSize = 64, .color = UiKit::Cream(), .outline = true},
    {.kind = R::Picture, .name = "slot_1", .parent = "trans_root", .size = {170, 170}, .pos = {-200, 330},
     .sprite = "sprites/ui/star_off"},
    {.kind = R::Picture, .name = "star_1", .parent = "trans_root/slot_1", .size = {170, 170},
     .sprite = "sprites/ui/star_on"},
    {.kind = R::Picture, .name = "slot_2", .parent = "trans_root", .size = {170, 170}, .pos = {0, 370},
     .sprite = "sprites/ui/star_off"},
    {.kind = R::Picture, .name = "star_2", .parent = "trans_root/slot_2", .size = {170, 170},
     .sprite = "sprites/ui/star_on"},
    {.kind = R::Picture, .name = "slot_3", .parent = "trans_root", .size = {170, 170}, .pos = {200, 330},
     .sprite = "sprites/ui/star_off"},
    {.kind = R::Picture, .name = "star_3", .parent = "trans_root/slot_3", .size = {170, 170},
     .sprite = "sprites/ui/star_on"},
    {.kind = R::Box, .name = "bag_bg", .parent = "trans_root", .size = {800, 400}, .pos = {0, -10},
     .tint = Color::FromBytes(236, 214, 178)},
    {.kind = R::Picture, .name = "canOpenEffect", .parent = "trans_root/bag_bg", .size = {380, 380},
     .pos = {-210, 20}, .sprite = "sprites/fx/glow", .tint = Color::FromBytes(255, 214, 90)},
    {.kind = R::Picture, .name = "blindBoxActive", .parent = "trans_root/bag_bg", .size = {240, 240},
     .pos = {-210, 20}, .sprite = "sprites/ui/lucky_bag"},
    {.kind = R::Picture, .name = "blindBoxInactive", .parent = "trans_root/bag_bg", .size = {240, 240},
     .pos = {-210, 20}, .sprite = "sprites/ui/lucky_bag_off"},
    {.kind = R::Label, .name = "blindBoxTxt", .parent = "trans_root/bag_bg", .size = {320, 80},
     .pos = {-210, -150}, .term = "NoNetwork", .fontSize = 40},
    {.kind = R::Object, .name = "prizes", .parent = "trans_root/bag_bg", .size = {420, 200},
     .pos = {170, 40}},
    {.kind = R::Picture, .name = "jiguang", .parent = "trans_root/bag_bg/prizes", .size = {160, 160},
     .pos = {-95, 0}, .sprite = "sprites/ui/bonus_laser"},
    {.kind = R::Picture, .name = "sanqiu", .parent = "trans_root/bag_bg/prizes", .size = {170, 170},
     .pos = {0, 0}, .sprite = "sprites/ui/bonus_three_balls"},
    {.kind = R::Picture, .name = "sandan", .parent = "trans_root/bag_bg/prizes", .size = {160, 160},
     .pos = {95, 0}, .sprite = "sprites/ui/bonus_extra_ball"},
    {.kind = R::TextButton, .name = "btn_ad", .parent = "trans_root/bag_bg", .size = {360, 130},
     .pos = {170, -100}, .sprite = "sprites/ui/button_yellow", .term = "GetBag", .fontSize = 48},
    {.kind = R::Object, .name = "obj_none", .parent = "trans_root/bag_bg", .size = {420, 340},
     .pos = {170, 0}},
    {.kind = R::Label, .name = "txt_none", .parent = "trans_root/bag_bg/obj_none", .size = {400, 170},
     .pos = {0, 60}, .term = "BagFrom7", .fontSize = 44},
    {.kind = R::Box, .name = "plate", .parent = "trans_root/bag_bg/obj_none", .size = {220, 90},
     .pos = {0, -90}, .sprite = "sprites/hud/score_plate"},
    {.kind = R::Label, .name = "txt_progress", .parent = "trans_root/bag_bg/obj_none/plate",
     .size = {200, 80}, .pos = {0, 0}, .fontSize = 50, .color = UiKit::Cream()},
    {.kind = R::Picture, .name = "obj_hand_ad", .parent = "trans_root/bag_bg", .size = {130, 130},
     .pos = {300, -190}, .sprite = "sprites/ui/hand", .rotation = 30},
    {.kind = R::Object, .name = "tx", .parent = "trans_root/bag_bg", .size = {10, 10}, .pos = {170, 40}},
    {.kind = R::TextButton, .name = "btn_ok", .parent = "trans_root", .size = {480, 170}, .pos = {0, -420},
     .term = "Play", .fontSize = 66, .primary = true},
    {.kind = R::Picture, .name = "obj_hand", .parent = "trans_root", .size = {130, 130}, .pos = {210, -500},
     .sprite = "sprites/ui/hand", .rotation = 30},
});

constexpr Vec2 kAddHeartSize{860, 920};
// eff_guang and obj_heart have no parent path and hang from the panel's root, so the opening clip,
// which scales trans_root, leaves them alone. obj_heart is given the same (0, 130) as heart_big,
// and eff_guang starts inactive.
constexpr auto kAddHeartPanel = Rows(MetaDialog("AddHeartPanel", kAddHeartSize, "MoreLives"), {
    CloseButton(kAddHeartSize),
    {.kind = R::Picture, .name = "eff_guang", .size = {520, 520}, .pos = {0, 90}, .sprite = "sprites/fx/glow",
     .tint = Color::FromBytes(255, 120, 150), .active = false},
    {.kind = R::Picture, .name = "heart_big", .parent = "trans_root", .size = {280, 280}, .pos = {0, 130},
     .sprite = "sprites/ui/heart_full"},
    {.kind = R::Label, .name = "txt_des", .parent = "trans_root", .size = {720, 170}, .pos = {0, -90},
     .term = "RefillDesc", .fontSize = 46},
    {.kind = R::TextButton, .name = "btn_ad", .parent = "trans_root", .size = {500, 160}, .pos = {0, -300},
     .term = "Refill", .fontSize = 56, .primary = true},
    {.kind = R::Picture, .name = "icon", .parent = "trans_root/btn_ad", .size = {96, 96}, .pos = {-190, 6},
     .sprite = "sprites/ui/icon_ad"},
    {.kind = R::Picture, .name = "obj_heart", .size = {120, 120}, .pos = {0, 130},
     .sprite = "sprites/ui/heart_full"},
});

constexpr Vec2 kExitSize{860, 860};
// The hearts are 124 wide at steps of 140, centred on the third at 0, which leaves gaps of 16.
// txt_1 uses text instead of term, so "-1" is shown as it stands. It starts on the middle heart
// and, as the last row under hearts, is drawn over them.
constexpr auto kExitPanel = Rows(MetaDialog("ExitPanel", kExitSize, "LeaveLevel"), {
    CloseButton(kExitSize),
    {.kind = R::Object, .name = "hearts", .parent = "trans_root", .size = {760, 150}, .pos = {0, 120}},
    {.kind = R::Picture, .name = "heart_1", .parent = "trans_root/hearts", .size = {124, 124},
     .pos = {-280, 0}, .sprite = "sprites/ui/heart_full"},
    {.kind = R::Picture, .name = "heart_2", .parent = "trans_root/hearts", .size = {124, 124},
     .pos = {-140, 0}, .sprite = "sprites/ui/heart_full"},
    {.kind = R::Picture, .name = "heart_3", .parent = "trans_root/hearts", .size = {124, 124}, .pos = {0, 0},
     .sprite = "sprites/ui/heart_full"},
    {.kind = R::Picture, .name = "heart_4", .parent = "trans_root/hearts", .size = {124, 124},
     .pos = {140, 0}, .sprite = "sprites/ui/heart_full"},
    {.kind = R::Picture, .name = "heart_5", .parent = "trans_root/hearts", .size = {124, 124},
     .pos = {280, 0}, .sprite = "sprites/ui/heart_full"},
    {.kind = R::Label, .name = "txt_1", .parent = "trans_root/hearts", .size = {160, 110}, .pos = {0, 0},
     .fontSize = 72, .color = Color::FromBytes(230, 40, 50), .text = "-1", .outline = true,
     .outlineColor = {1, 1, 1, 0.9f}},
    {.kind = R::Label, .name = "txt_des", .parent = "trans_root", .size = {740, 160}, .pos = {0, -70},
     .term = "LoseHeart", .fontSize = 48},
    {.kind = R::TextButton, .name = "btn_ok", .parent = "trans_root", .size = {440, 160}, .pos = {0, -290},
     .sprite = "sprites/ui/button_red", .term = "Leave", .fontSize = 58, .primary = true},
});

constexpr Vec2 kNoNetSize{860, 800};
constexpr auto kNoNetPanel = Rows(MetaDialog("NoNetPanel", kNoNetSize, "NoConnection"), {
    CloseButton(kNoNetSize),
    {.kind = R::Picture, .name = "icon", .parent = "trans_root", .size = {200, 200}, .pos = {0, 130},
     .sprite = "sprites/ui/lucky_bag_off"},
    {.kind = R::Label, .name = "txt_des", .parent = "trans_root", .size = {740, 170}, .pos = {0, -60},
     .term = "NoNetDesc", .fontSize = 46},
    {.kind = R::TextButton, .name = "btn_ok", .parent = "trans_root", .size = {480, 150}, .pos = {0, -260},
     .sprite = "sprites/ui/button_blue", .term = "OpenSettings", .fontSize = 54, .primary = true},
});

// No dialog frame here: the root is a bare layer, and the toast box has raycast off, so the box
// itself takes no presses.
constexpr PanelRow kMsgPanel[] = {
    {.kind = R::Layer, .name = "MsgPanel"},
    {.kind = R::Box, .name = "toast", .size = {780, 150}, .pos = {0, -260}, .sprite = "sprites/ui/toast",
     .tint = {1, 1, 1, 0.92f}, .raycast = false},
    {.kind = R::Label, .name = "messageText", .parent = "toast", .size = {720, 120}, .term = "AD Loading...",
     .fontSize = 50, .color = UiKit::Cream()},
};

// The frame's title term is empty and txt_title is a row of its own, wired in kTipFields.
// btn_close is a Cancel button beside OK here, in place of a CloseButton row.
constexpr auto kTipPanel = Rows(MetaDialog("TipPanel", {840, 660}, ""), {
    {.kind = R::Label, .name = "txt_title", .parent = "trans_root", .size = {740, 100}, .pos = {0, 230},
     .fontSize = 58},
    {.kind = R::Label, .name = "txt_des", .parent = "trans_root", .size = {720, 280}, .pos = {0, 40},
     .fontSize = 54},
    {.kind = R::TextButton, .name = "btn_ok", .parent = "trans_root", .size = {320, 140}, .pos = {-180, -210},
     .term = "OK", .fontSize = 56, .primary = true},
    {.kind = R::TextButton, .name = "btn_close", .parent = "trans_root", .size = {320, 140},
     .pos = {180, -210}, .sprite = "sprites/ui/button_grey", .term = "Cancel", .fontSize = 56},
});

constexpr Vec2 kRateSize{880, 860};
// The five star buttons stand 150 apart, from -300 to 300, and begin with the lit picture. They
// are numbered from left to right, and kRateFields lists them in that order.
constexpr auto kRatePanel = Rows(MetaDialog("RatePanel", kRateSize, "RateUs"), {
    CloseButton(kRateSize),
    {.kind = R::Label, .name = "txt_des", .parent = "trans_root", .size = {760, 160}, .pos = {0, 170},
     .term = "RateDesc", .fontSize = 48},
    {.kind = R::IconButton, .name = "btn_star1", .parent = "trans_root", .size = {140, 140}, .pos = {-300, 0},
     .sprite = "sprites/ui/star_on"},
    {.kind = R::IconButton, .name = "btn_star2", .parent = "trans_root", .size = {140, 140}, .pos = {-150, 0},
     .sprite = "sprites/ui/star_on"},
    {.kind = R::IconButton, .name = "btn_star3", .parent = "trans_root", .size = {140, 140}, .pos = {0, 0},
     .sprite = "sprites/ui/star_on"},
    {.kind = R::IconButton, .name = "btn_star4", .parent = "trans_root", .size = {140, 140}, .pos = {150, 0},
     .sprite = "sprites/ui/star_on"},
    {.kind = R::IconButton, .name = "btn_star5", .parent = "trans_root", .size = {140, 140}, .pos = {300, 0},
     .sprite = "sprites/ui/star_on"},
    {.kind = R::TextButton, .name = "btn_submit", .parent = "trans_root", .size = {440, 150},
     .pos = {0, -250}, .term = "Submit", .fontSize = 56, .primary = true},
});

// Box and hand are anchored to the middle of the parent's lower edge, so their y counts up from
// there at any screen height. The box covers 480 to 920 and the hand 300 to 460, which keeps the
// hand clear below the box. The hand's place is also the first point of the drag clip in
// BuildXsyd1Panel; move both together.
constexpr PanelRow kXsyd1Panel[] = {
    {.kind = R::Layer, .name = "XSYD_1_Panel"},
    {.kind = R::Mask, .name = "img_mask", .tint = {0, 0, 0, 0.35f}},
    {.kind = R::Box, .name = "trans_root", .size = {860, 440}, .pos = {0, 700}, .anchored = true,
     .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}},
    {.kind = R::Label, .name = "txt_des", .parent = "trans_root", .size = {760, 200}, .pos = {0, 70},
     .term = "AimHint", .fontSize = 50},
    {.kind = R::TextButton, .name = "btn_ok", .parent = "trans_root", .size = {380, 140}, .pos = {0, -120},
     .term = "GotIt", .fontSize = 54, .primary = true},
    {.kind = R::Picture, .name = "hand", .size = {160, 160}, .pos = {120, 380}, .sprite = "sprites/ui/hand",
     .anchored = true, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}},
};

constexpr Vec2 kLanguageSize{980, 1560};
// The content is as large as its full grid: two cells of 444 and a gap of 16 make 904, eight rows
// of 140 and seven gaps of 12 make 1204. BuildLanguagePanel sets the same cell and gap sizes, so a
// change there has to be repeated here.
constexpr auto kLanguagePanel = Rows(MetaDialog("LanguagePanel", kLanguageSize, "Language"), {
    CloseButton(kLanguageSize),
    // Eight rows of two languages.
    {.kind = R::Object, .name = "content", .parent = "trans_root", .size = {904, 8 * 140 + 7 * 12},
     .pos = {0, 40}},
    {.kind = R::TextButton, .name = "btn_confirm", .parent = "trans_root", .size = {420, 150},
     .pos = {0, -660}, .term = "OK", .fontSize = 56, .primary = true},
});

// The row is one grid cell of 444 by 140. Across it the flag takes -202 to -90, the name -76 to
// 132 and the checkmark 134 to 210, so a wider name box would run into the checkmark.
constexpr PanelRow kLanguageItem[] = {
    {.kind = R::Box, .name = "LanguageItem", .size = {444, 140}, .tint = Color::FromBytes(250, 238, 214)},
    {.kind = R::Picture, .name = "flag", .size = {112, 84}, .pos = {-146, 0},
     .sprite = "sprite/UI/Setting/ui_Country_icon_1"},
    // Between the flag and the checkmark, clear of both; one line (BuildLanguageItem).
    {.kind = R::Label, .name = "country", .size = {208, 90}, .pos = {28, 0}, .fontSize = 42},
    {.kind = R::Picture, .name = "Checkmark", .size = {76, 76}, .pos = {172, 0},
     .sprite = "sprites/ui/icon_check"},
};

// The paths start below the panel's root and have to match the rows of kSurePanel, so a renamed or
// moved object needs its path changed here too. txt_level, shake_Ani and jump_ani are left out
// because BuildSurePanel assigns them itself.
constexpr PanelField<SurePanel> kSureFields[] = {
    {&SurePanel::canOpenEffect, "trans_root/bag_bg/canOpenEffect"},
    {&SurePanel::blindBoxActive, "trans_root/bag_bg/blindBoxActive"},
    {&SurePanel::blindBoxInactive, "trans_root/bag_bg/blindBoxInactive"},
    {&SurePanel::blindBoxTxt, "trans_root/bag_bg/blindBoxTxt"},
    {&SurePanel::jiguang, "trans_root/bag_bg/prizes/jiguang"},
    {&SurePanel::sanqiu, "trans_root/bag_bg/prizes/sanqiu"},
    {&SurePanel::sandan, "trans_root/bag_bg/prizes/sandan"},
    {&SurePanel::btn_ad, "trans_root/bag_bg/btn_ad"},
    {&SurePanel::txt_progress, "trans_root/bag_bg/obj_none/plate/txt_progress"},
    {&SurePanel::obj_none, "trans_root/bag_bg/obj_none"},
    {&SurePanel::obj_hand_ad, "trans_root/bag_bg/obj_hand_ad"},
    {&SurePanel::tx, "trans_root/bag_bg/tx"},
    {&SurePanel::btn_ok, "trans_root/btn_ok"},
    {&SurePanel::obj_hand, "trans_root/obj_hand"},
    {&SurePanel::star_1, "trans_root/slot_1/star_1"},
    {&SurePanel::star_2, "trans_root/slot_2/star_2"},
    {&SurePanel::star_3, "trans_root/slot_3/star_3"},
};
constexpr PanelField<AddHeartPanel> kAddHeartFields[] = {
    {&AddHeartPanel::eff_guang, "eff_guang"},
    {&AddHeartPanel::btn_ad, "trans_root/btn_ad"},
    {&AddHeartPanel::obj_heart, "obj_heart"},
};
// One member in several rows collects the objects in row order, so img_stars holds the hearts from
// left to right.
constexpr PanelField<ExitPanel> kExitFields[] = {
    {&ExitPanel::img_stars, "trans_root/hearts/heart_1"},
    {&ExitPanel::img_stars, "trans_root/hearts/heart_2"},
    {&ExitPanel::img_stars, "trans_root/hearts/heart_3"},
    {&ExitPanel::img_stars, "trans_root/hearts/heart_4"},
    {&ExitPanel::img_stars, "trans_root/hearts/heart_5"},
    {&ExitPanel::txt_1, "trans_root/hearts/txt_1"},
    {&ExitPanel::btn_ok, "trans_root/btn_ok"},
};
constexpr PanelField<NoNetPanel> kNoNetFields[] = {
    {&NoNetPanel::btn_ok, "trans_root/btn_ok"},
};
constexpr PanelField<MsgPanel> kMsgFields[] = {
    {&MsgPanel::messageText, "toast/messageText"},
};
constexpr PanelField<TipPanel> kTipFields[] = {
    {&TipPanel::txt_title, "trans_root/txt_title"},
    {&TipPanel::txt_des, "trans_root/txt_des"},
    {&TipPanel::btn_ok, "trans_root/btn_ok"},
};
// Each star object is bound twice, once for its Button and once for its Image. Both lists must
// keep the same order, so that an index means the same star in btn_star and img_stars.
constexpr PanelField<RatePanel> kRateFields[] = {
    {&RatePanel::btn_star, "trans_root/btn_star1"}, {&RatePanel::btn_star, "trans_root/btn_star2"},
    {&RatePanel::btn_star, "trans_root/btn_star3"}, {&RatePanel::btn_star, "trans_root/btn_star4"},
    {&RatePanel::btn_star, "trans_root/btn_star5"},
    {&RatePanel::img_stars, "trans_root/btn_star1"}, {&RatePanel::img_stars, "trans_root/btn_star2"},
    {&RatePanel::img_stars, "trans_root/btn_star3"}, {&RatePanel::img_stars, "trans_root/btn_star4"},
    {&RatePanel::img_stars, "trans_root/btn_star5"},
    {&RatePanel::btn_submit, "trans_root/btn_submit"},
};
constexpr PanelField<XSYD_1_Panel> kXsyd1Fields[] = {
    {&XSYD_1_Panel::btn_ok, "trans_root/btn_ok"},
};
constexpr PanelField<LanguagePanel> kLanguageFields[] = {
    {&LanguagePanel::content, "trans_root/content"},
    {&LanguagePanel::btn_confirm, "trans_root/btn_confirm"},
};
// toggle is absent because the Toggle doesn't come from the table: BuildLanguageItem adds it and
// sets the field.
constexpr PanelField<LanguageItem> kLanguageItemFields[] = {
    {&LanguageItem::flag, "flag"},
    {&LanguageItem::country, "country"},
};

// clang-format on

// An opening clip for panels that open by animator: the root pops in and the
// clip's end calls CloseAni.
template <typename P>
ui::Animator* OpenAnimator(GameObject* root, P* panel) {
    ui::AnimationClip open("open", 0.45f);
    // The scale runs past 1 and settles back by 0.4 seconds, and the event comes at 0.45, the
    // clip's end, when the root is at rest. trans_root must be a child of the object that carries
    // the animator.
    open.Scale("trans_root", 0, 0.4f, 0, 1, engine::Ease::OutBack).Event(0.45f, "CloseAni");
    auto* a = root->AddComponent<ui::Animator>();
    a->AddState("open", std::move(open));
    // The receiver sits on the same object as the animator and matches the event by its name. The
    // callback holds a Ref instead of the bare pointer and calls CloseAni only if it still yields
    // a panel.
    root->AddComponent<engine::ui::AnimationEventReceiver>()->RegisterAnimationEvent("CloseAni",
                                                                                     [r = engine::Ref<P>(panel)] {
                                                                                         if (P* q = r.Get())
                                                                                             q->CloseAni();
                                                                                     });
    return a;
}

// Builds the rows in stages: Through(name) lays them down as far as that name, so the objects
// fetched with Get by the next lines exist by then. The stages therefore have to follow the
// table's order. The wiring comes last, when the objects of kSureFields are there.
GameObject* BuildSurePanel(Transform* parent) {
    PanelLayout l(parent, kSurePanel);
    auto* p = l.AddPanel<SurePanel>("btn_close");
    l.Through("txt_level");
    p->txt_level = l.Get("trans_root/title/txt_level")->GetComponent<ui::Localize>();
    auto* pop = l.root()->AddComponent<AwakeScale>();  // the star slots come in one after another
    l.Through("star_3");
    // The slots are listed, not the lit stars: a star is its slot's child and scales along with
    // it.
    for (const char* slot : {"trans_root/slot_1", "trans_root/slot_2", "trans_root/slot_3"})
        pop->items.emplace_back(l.Get(slot));
    l.Through("blindBoxActive");
    {
        ui::AnimationClip idle("idle", 1.0f, true);
        ui::AnimationClip shake("shake", 1.2f, true);
        // Swings to 10 degrees, across to -10 and back to 0 by 0.6 seconds, then rests for the
        // other half of the 1.2-second loop.
        shake.Rotate("", 0, 0.15f, 0, 10).Rotate("", 0.15f, 0.3f, 10, -10).Rotate("", 0.45f, 0.15f, -10, 0);
        auto* a = l.Get("trans_root/bag_bg/blindBoxActive")->AddComponent<ui::Animator>();
        a->AddState("idle", std::move(idle));
        a->AddState("shake", std::move(shake));
        // CanOpen alone decides: true moves idle to shake, false moves it back. idle has no
        // tracks; it is the state for a bag at rest.
        a->AddTransition({"idle", "shake", SurePanel::CanOpen, true});
        a->AddTransition({"shake", "idle", SurePanel::CanOpen, false});
        p->shake_Ani = a;
    }
    l.Through("sandan");
    {
        ui::AnimationClip jump("sure_jump", 0.5f);
        // The empty path means the animator's own object, prizes, so the three pictures grow as
        // one, to 1.15 at 0.35 seconds and back to 1 at 0.5.
        jump.Scale("", 0, 0.35f, 0, 1.15f, engine::Ease::OutBack).Scale("", 0.35f, 0.15f, 1.15f, 1);
        auto* a = l.Get("trans_root/bag_bg/prizes")->AddComponent<ui::Animator>();
        a->AddState("sure_jump", std::move(jump));
        // Switched off so that the prizes don't pop as soon as the dialog appears; the clip can
        // run once the animator is enabled through jump_ani.
        a->SetEnabled(false);
        p->jump_ani = a;
    }
    l.Through("tx");
    {
        // Six sparks fly out from the prizes.
        GameObject* tx = l.Get("trans_root/bag_bg/tx");
        ui::AnimationClip play("play", 1.0f);
        for (int i = 0; i < 6; ++i) {
            std::string n = "spark_" + std::to_string(i);
            UiKit::Picture(&tx->transform(), n, "sprites/fx/star", {70, 70})->color = Color::FromBytes(255, 230, 120);
            // The sparks fly out 60 degrees apart to a flattened ring that reaches 220 sideways
            // and 160 up and down: spark 1 ends at about (110, 139). Their fade is the last track
            // to finish, at 0.9 of the clip's 1.0 seconds.
            float a = static_cast<float>(i) * 60.0f * 3.14159265f / 180.0f;
            Vec2 to{std::cos(a) * 220, std::sin(a) * 160};
            play.AnchoredMove(n, 0, 0.8f, {0, 0}, to, engine::Ease::OutCubic)
                .Fade(n, 0.3f, 0.6f, 1, 0)
                .Scale(n, 0, 0.8f, 0.4f, 1.2f);
        }
        tx->AddComponent<ui::Animator>()->AddState("play", std::move(play));
    }
    // Lays down the rows after tx, btn_ok and obj_hand among them, which the wiring below looks
    // up.
    l.Through();
    l.WireFrame(p);
    l.Wire<SurePanel>(p, kSureFields);
    return l.root();
}

GameObject* BuildAddHeartPanel(Transform* parent) {
    GameObject* root = PanelLayout::Build<AddHeartPanel>(parent, kAddHeartPanel, "btn_close", kAddHeartFields);
    auto* p = root->GetComponent<AddHeartPanel>();
    // OpenAnimator adds to the root and calls back into the panel, so both have to exist first.
    p->openAni = OpenAnimator(root, p);
    return root;
}

GameObject* BuildExitPanel(Transform* parent) {
    GameObject* root = PanelLayout::Build<ExitPanel>(parent, kExitPanel, "btn_close", kExitFields);
    auto* p = root->GetComponent<ExitPanel>();
    // The table starts the hearts as full; the panel holds both sprites to draw a heart either
    // way.
    p->fall_heart = engine::Sprite::Load("sprites/ui/heart_full");
    p->empty_heart = engine::Sprite::Load("sprites/ui/heart_empty");
    return root;
}

GameObject* BuildNoNetPanel(Transform* parent) {
    return PanelLayout::Build<NoNetPanel>(parent, kNoNetPanel, "btn_close", kNoNetFields);
}

GameObject* BuildMsgPanel(Transform* parent) {
    return PanelLayout::Build<MsgPanel>(parent, kMsgPanel, "MsgPanel", kMsgFields);
}

GameObject* BuildTipPanel(Transform* parent) {
    return PanelLayout::Build<TipPanel>(parent, kTipPanel, "trans_root", kTipFields);
}

GameObject* BuildRatePanel(Transform* parent) {
    PanelLayout l(parent, kRatePanel);
    auto* p = l.AddPanel<RatePanel>("btn_close");
    p->grey_star = engine::Sprite::Load("sprites/ui/star_off");
    p->shinny_star = engine::Sprite::Load("sprites/ui/star_on");
    l.Through("txt_des");
    auto* pop = l.root()->AddComponent<AwakeScale>();  // the stars come in one after another
    l.Through();
    l.WireFrame(p);
    l.Wire<RatePanel>(p, kRateFields);
    // Filled after Wire, as btn_star is empty until the field table has been applied; earlier, the
    // loop would run over nothing and no star would pop in.
    for (const engine::Ref<ui::Button>& b : p->btn_star) pop->items.emplace_back(b->gameObject());
    return l.root();
}

GameObject* BuildXsyd1Panel(Transform* parent) {
    GameObject* root = PanelLayout::Build<XSYD_1_Panel>(parent, kXsyd1Panel, "XSYD_1_Panel", kXsyd1Fields);
    ui::AnimationClip drag("drag", 1.6f, true);
    // The hand goes from 120 to -120 in 0.8 seconds and back in the next 0.8, ending where it
    // began, so the loop is smooth. The clip's 1.6 seconds are the sum of the two.
    drag.AnchoredMove("hand", 0, 0.8f, {120, 380}, {-120, 380}, engine::Ease::InOutSine)
        .AnchoredMove("hand", 0.8f, 0.8f, {-120, 380}, {120, 380}, engine::Ease::InOutSine);
    root->AddComponent<ui::Animator>()->AddState("drag", std::move(drag));
    return root;
}

GameObject* BuildLanguagePanel(Transform* parent) {
    PanelLayout l(parent, kLanguagePanel);
    auto* p = l.AddPanel<LanguagePanel>("btn_close");
    l.Through("content");
    GameObject* content = l.Get("trans_root/content");
    auto* grid = content->AddComponent<ui::GridLayoutGroup>();
    // The cell is the size of the LanguageItem row in kLanguageItem. With a fixed count of two
    // columns, sixteen items fill the eight rows that content has room for.
    grid->cellSize = {444, 140};
    grid->spacing = {16, 12};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    p->toggleGroup = content->AddComponent<ui::ToggleGroup>();
    l.Through();
    l.WireFrame(p);
    l.Wire<LanguagePanel>(p, kLanguageFields);
    p->openAni = OpenAnimator(l.root(), p);
    return l.root();
}

// Adds what the table doesn't give: a Toggle whose graphic is the checkmark and which has no
// transition effect of its own. The children are found by name, so Checkmark and country have to
// keep their names in kLanguageItem.
GameObject* BuildLanguageItem(Transform* parent) {
    GameObject* row = PanelLayout::Build<LanguageItem>(parent, kLanguageItem, "LanguageItem", kLanguageItemFields);
    auto* item = row->GetComponent<LanguageItem>();
    auto* t = row->AddComponent<ui::Toggle>();
    t->graphic = row->transform().Find("Checkmark")->gameObject()->GetComponent<ui::Image>();
    t->transition = ui::Transition::None;
    item->toggle = t;
    // A language's name never breaks: a long one ("Bahasa Indonesia") shrinks to the width.
    row->transform().Find("country")->gameObject()->GetComponent<ui::Text>()->wrap = false;
    return row;
}

}  // namespace

// Within this function R means engine::Resources and hides the file's alias for PanelRow. Tip,
// rate and language item use the path constants of their classes; the other paths are written out
// here, so they must match the strings used to load them. A prefab has to be registered before it
// is first loaded.
void MetaPanelTemplates::RegisterAll() {
    using R = engine::Resources;
    R::RegisterPrefab("panel/SurePanel", BuildSurePanel);
    R::RegisterPrefab("panel/AddHeartPanel", BuildAddHeartPanel);
    R::RegisterPrefab("panel/ExitPanel", BuildExitPanel);
    R::RegisterPrefab("panel/NoNetPanel", BuildNoNetPanel);
    R::RegisterPrefab("panel/MsgPanel", BuildMsgPanel);
    R::RegisterPrefab(TipPanel::path, BuildTipPanel);
    R::RegisterPrefab(RatePanel::path, BuildRatePanel);
    R::RegisterPrefab("panel/XSYD_1_Panel", BuildXsyd1Panel);
    R::RegisterPrefab("panel/LanguagePanel", BuildLanguagePanel);
    R::RegisterPrefab(LanguageItem::path, BuildLanguageItem);
    R::RegisterPrefab("panel/IntroCardPanel", IntroCardTemplate::Build);
}
