#include "src/meta/intro_card_template.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/localize.hpp"
#include "src/meta/intro_card_panel.hpp"
#include "src/meta/panel_layout.hpp"
#include "src/meta/panel_row.hpp"

using engine::Color;
using engine::Vec2;
using R = PanelRow;

namespace {

constexpr Vec2 kIntroCardSize{960, 1240};  // covers the start dialog (920 x 1180) it opens over
constexpr Vec2 kIntroPictureAt{0, 210};    // the element's picture, in the upper half of the box
constexpr float kSwingBall = 150;          // a ball of the swinging board's ring, canvas units
constexpr float kSwingStep = 150;          // from the ring's centre to a ball
constexpr float kSwingRow = 130;           // kSwingStep * sin 60°, rounded

constexpr const char* kSwingBoard = "trans_root/obj_swing/board";
// A tile of the swinging board's picture, at `pos` from its centre.
constexpr PanelRow SwingTile(const char* name, Vec2 pos, const char* sprite) {
    return {.kind = R::Picture,
            .name = name,
            .parent = kSwingBoard,
            .size = {kSwingBall, kSwingBall},
            .pos = pos,
            .sprite = sprite};
}

// clang-format off
// The title term and the picture are the first element's; IntroCardPanel::SetElement sets the card's own.
constexpr auto kIntroCardRows = Rows(Dialog("IntroCardPanel", kIntroCardSize, "IntroQuestionMark", 0.78f, 0.62f,
                                            true), {
    CloseButton(kIntroCardSize),
    {.kind = R::Picture, .name = "img_glow", .parent = "trans_root", .size = {640, 640}, .pos = kIntroPictureAt,
     .sprite = "sprites/fx/glow", .tint = Color::FromBytes(255, 222, 140)},
    {.kind = R::Picture, .name = "img_element", .parent = "trans_root", .size = {380, 380}, .pos = kIntroPictureAt,
     .sprite = "sprites/tile/tile_15"},
    {.kind = R::Object, .name = "obj_swing", .parent = "trans_root", .size = {480, 480}, .pos = kIntroPictureAt,
     .active = false},
    // The board rocks (its animator); the two arrows along its rim, up either way, stay still.
    {.kind = R::Object, .name = "board", .parent = "trans_root/obj_swing", .size = {480, 480}},
    {.kind = R::Picture, .name = "rim", .parent = kSwingBoard, .size = {470, 470}, .sprite = "sprites/fx/ring",
     .tint = Color::FromBytes(196, 150, 96)},
    SwingTile("ball_1", {kSwingStep, 0}, "sprites/ball/ball_1"),
    SwingTile("ball_2", {kSwingStep / 2, kSwingRow}, "sprites/ball/ball_2"),
    SwingTile("ball_3", {-kSwingStep / 2, kSwingRow}, "sprites/ball/ball_3"),
    SwingTile("ball_4", {-kSwingStep, 0}, "sprites/ball/ball_4"),
    SwingTile("ball_5", {-kSwingStep / 2, -kSwingRow}, "sprites/ball/ball_5"),
    SwingTile("ball_6", {kSwingStep / 2, -kSwingRow}, "sprites/ball/ball_6"),
    SwingTile("pivot", {0, 0}, "sprites/tile/tile_12"),
    {.kind = R::Picture, .name = "arrow_left", .parent = "trans_root/obj_swing", .size = {90, 90},
     .pos = {-225, -120}, .sprite = "sprites/ui/arrow_down", .rotation = -150},
    {.kind = R::Picture, .name = "arrow_right", .parent = "trans_root/obj_swing", .size = {90, 90},
     .pos = {225, -120}, .sprite = "sprites/ui/arrow_down", .rotation = 150},
    {.kind = R::Label, .name = "txt_des", .parent = "trans_root", .size = {780, 260}, .pos = {0, -170},
     .term = "IntroQuestionMarkDesc", .fontSize = 54},
    {.kind = R::TextButton, .name = "btn_ok", .parent = "trans_root", .size = {460, 160}, .pos = {0, -440},
     .term = "GotIt", .fontSize = 60, .primary = true},
});

constexpr PanelField<IntroCardPanel> kIntroCardFields[] = {
    {&IntroCardPanel::img_element, "trans_root/img_element"},
    {&IntroCardPanel::obj_swing, "trans_root/obj_swing"},
    {&IntroCardPanel::btn_ok, "trans_root/btn_ok"},
};
// clang-format on

}  // namespace

engine::GameObject* IntroCardTemplate::Build(engine::Transform* parent) {
    PanelLayout l(parent, kIntroCardRows);
    auto* p = l.AddPanel<IntroCardPanel>("txt_title");
    l.Through();
    l.WireFrame(p);
    l.Wire<IntroCardPanel>(p, kIntroCardFields);
    p->txt_title = l.Get("trans_root/title/txt_title")->GetComponent<engine::ui::Localize>();
    p->txt_des = l.Get("trans_root/txt_des")->GetComponent<engine::ui::Localize>();
    // The board rocks about its centre cell, as a swinging board does when hit.
    engine::ui::AnimationClip swing("swing", 2.4f, true);
    swing.Rotate("", 0, 1.2f, -14, 14, engine::Ease::InOutSine)
        .Rotate("", 1.2f, 1.2f, 14, -14, engine::Ease::InOutSine);
    l.Get("trans_root/obj_swing/board")->AddComponent<engine::ui::Animator>()->AddState("swing", std::move(swing));
    return l.root();
}
