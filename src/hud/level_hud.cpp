/*
 * Builds the level's HUD as a tree of UI objects and stores its parts in the fields of
 * GameUIPanel, which later code works through. Build is the way in: it registers the score
 * template, creates the panel, then lets each hud_layout helper add one group of widgets and
 * record it. The order of those calls matters twice: ComboBadge hangs from the header that Header
 * has stored, and siblings made later are drawn over earlier ones. PlaceSettingButton stands apart
 * and only moves parts of an existing settings menu into the header's layout.
 */
#include "src/hud/level_hud.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/core/tile_center.hpp"
#include "src/hud/game_ui_panel.hpp"
#include "src/hud/my_camera.hpp"
#include "src/meta/setting_menu.hpp"
#include "src/meta/setting_panel.hpp"
#include "src/hud/shots_left_warning.hpp"
#include "src/shooter/bullet_control.hpp"
#include "src/shooter/shooter_scene.hpp"
#include "src/shooter/tween_line.hpp"

namespace hud_layout {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

constexpr const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const Color kInk = Color::FromBytes(70, 40, 20);
const Color kLight = Color::FromBytes(255, 250, 235);

GameObject* Node(const std::string& name, GameObject* parent, Vec2 size, Vec2 pos = {}) {
    return ui::CreateUiObject(name, &parent->transform(), size, pos);
}

// Anchors and pivot at one normalised point of the parent, at `pos` from it.
void Pin(GameObject* go, Vec2 anchor, Vec2 pivot, Vec2 pos) {
    // With both anchors on one point the rect no longer stretches with its parent, so its
    // sizeDelta is simply its size. The position then runs from that anchor to the pivot: anchor
    // {1, 1} with x = -75 means 75 units in from the right edge.
    auto* rt = ui::RectOf(go);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->SetAnchoredPosition(pos);
}

// Pictures are decoration: with raycastTarget off they let taps through to what lies beneath. An
// image that must catch input, such as a button's face or a mask, is therefore added by hand
// instead of through this helper.
ui::Image* Picture(const std::string& name, GameObject* parent, const char* sprite, Vec2 size, Vec2 pos = {}) {
    auto* img = Node(name, parent, size, pos)->AddComponent<ui::Image>();
    img->SetSprite(sprite);
    img->raycastTarget = false;
    return img;
}

// Text stays on one line at a fixed size unless the caller changes it; Localized and the goal
// counter switch on bestFit afterwards.
ui::Text* Label(const std::string& name, GameObject* parent, Vec2 size, Vec2 pos, int fontSize, Color color = kLight) {
    auto* t = Node(name, parent, size, pos)->AddComponent<ui::Text>();
    t->font = kFace;
    t->fontSize = fontSize;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->wrap = false;
    t->color = color;
    t->outline.enabled = true;
    t->outline.color = Color::FromBytes(60, 30, 10, 220);
    t->outline.distance = {2.5f, -2.5f};
    return t;
}

// A text translated from a term; it shrinks to fit a longer translation.
void Localized(ui::Text* t, std::string term) {
    // The limits come from the font size the label already has, so that size must be set first: a
    // label of 52 may shrink to 26. Wrapping is switched on here, and a caller that wants a single
    // line has to switch it off again after this call.
    t->bestFit = true;
    t->maxSize = t->fontSize;
    t->minSize = t->fontSize / 2;
    t->wrap = true;
    t->gameObject()->AddComponent<ui::Localize>()->term = std::move(term);
}

// A bar whose fill grows from the left with the value; it takes no input.
ui::Slider* Bar(const std::string& name, GameObject* parent, Vec2 size, Vec2 pos, const char* bg, const char* fill) {
    // The background image sits on the same object as the slider, which is why callers fetch it
    // with GetComponent on the returned slider. The fill lives in an area inset by 4 units on each
    // side, so the background shows as a rim around it.
    GameObject* go = Node(name, parent, size, pos);
    auto* back = go->AddComponent<ui::Image>();
    back->SetSprite(bg);
    back->type = ui::ImageType::Sliced;
    back->raycastTarget = false;
    GameObject* area = Node("Fill Area", go, {0, 0});
    ui::RectOf(area)->Stretch();
    ui::RectOf(area)->SetOffsetMin({4, 4});
    ui::RectOf(area)->SetOffsetMax({-4, -4});
    GameObject* f = Node("Fill", area, {0, 0});
    auto* fi = f->AddComponent<ui::Image>();
    fi->SetSprite(fill);
    fi->type = ui::ImageType::Sliced;
    fi->raycastTarget = false;
    auto* rt = ui::RectOf(f);
    // The fill begins as a strip of no width on the left edge, as tall as its area. It is handed
    // to the slider as fillRect, which widens it with the value.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->sizeDelta = {0, 0};
    auto* s = go->AddComponent<ui::Slider>();
    s->fillRect = rt;
    s->interactable = false;
    s->transition = ui::Transition::None;
    s->SetValueWithoutNotify(0);
    return s;
}

// Canvas units above the screen's centre of a world height, for the level
// camera on the current screen.
float CanvasY(float worldY) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // Without a screen size there is nothing to divide by, so this takes the 9:16 ratio: a view 20
    // world units high over 1920 canvas units gives 96 units for each world unit.
    if (w <= 0 || h <= 0) return worldY * 96;
    const MyCamera::View view = MyCamera::LevelView(w, h, engine::Screen::safeArea());
    const float scale = static_cast<float>(w) / 1080.0f;  // the canvas follows the width
    // World units become pixels, then canvas units. On 1080 x 1920 without insets the view has
    // size 10 and y 0, so a worldY of 0.1 gives 0.1 x 1920 / 20 = 9.6; on 1440 x 2560 the scale of
    // 1.333 brings the result back to the same 9.6.
    return (worldY - view.y) * static_cast<float>(h) / (2 * view.size) / scale;
}

// Fills the header band and must run before anything that uses header_down. The band is anchored
// to both top corners, so its sizeDelta means no extra width beyond the parent's and a height of
// 128.
void Header(GameUIPanel* p, GameObject* root) {
    GameObject* header = Node("header_down", root, {0, LevelHud::kHeaderHeight});
    auto* hr = ui::RectOf(header);
    hr->anchorMin = {0, 1};
    hr->anchorMax = {1, 1};
    hr->pivot = {0.5f, 1};
    hr->SetAnchoredPosition({0, 0});
    hr->sizeDelta = {0, LevelHud::kHeaderHeight};
    p->header_down = header;

    auto* banner = Node("Banner", header, {0, 0})->AddComponent<ui::Image>();
    ui::RectOf(banner->gameObject())->Stretch();
    banner->SetSprite("sprites/hud/banner");
    banner->type = ui::ImageType::Sliced;
    banner->raycastTarget = true;  // taps on the header do not aim
    p->Banner = banner;
    p->BannerColor = {Color::FromBytes(255, 255, 255), Color::FromBytes(190, 235, 255), Color::FromBytes(255, 215, 235),
                      Color::FromBytes(215, 255, 200), Color::FromBytes(255, 230, 180)};

    // Children anchored to the header's top edge measure downwards, so the middle of the band is
    // at -64.
    const float mid = -LevelHud::kHeaderHeight / 2;
    GameObject* left = Node("level", header, {180, 96});
    Pin(left, {0, 1}, {0.5f, 0.5f}, {110, mid});
    ui::Image* plate = Picture("plate", left, "sprites/hud/score_plate", {170, 72});
    p->txt_level = Label("txt_level", left, {160, 64}, {0, 0}, 44);

    ui::Image* scorePlate = Picture("score_plate", header, "sprites/hud/score_plate", {360, 64});
    Pin(scorePlate->gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -36});
    // The position given to Label does not last: Pin moves the text to the same spot as its plate,
    // and being created later it is drawn on top.
    p->txt_score = Label("txt_score", header, {340, 60}, {0, 0}, 48);
    Pin(p->txt_score->gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -36});

    ui::Slider* bar = Bar("slider_star", header, {GameUIPanel::kStarBarWidth, 26}, {}, "sprites/hud/star_bar_bg",
                          "sprites/hud/star_bar_fill");
    Pin(bar->gameObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -84});
    p->slider_star = bar;
    // These tables of pointers to the numbered fields let one loop fill all three sets; k = 0
    // fills obj_star_1, txt_star_1 and img_star_1.
    engine::Ref<GameObject>* markers[3] = {&p->obj_star_1, &p->obj_star_2, &p->obj_star_3};
    engine::Ref<ui::Text>* texts[3] = {&p->txt_star_1, &p->txt_star_2, &p->txt_star_3};
    engine::Ref<ui::Image>* stars[3] = {&p->img_star_1, &p->img_star_2, &p->img_star_3};
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        GameObject* m = Node("obj_star_" + n, bar->gameObject(), {46, 46});
        Picture("marker", m, "sprites/hud/star_marker_off", {46, 46});
        ui::Image* on = Picture("img_star_" + n, m, "sprites/hud/star_marker_on", {46, 46});
        // The lit star lies exactly over the unlit marker, so activating it is enough to light the
        // star and the marker below needs no change.
        on->gameObject()->SetActive(false);
        *stars[k] = on;
        *texts[k] = Label("txt_star_" + n, m, {120, 24}, {0, -31}, 20);
        *markers[k] = m;
    }

    GameObject* goal = Node("goal", header, {200, 96});
    Pin(goal, {1, 1}, {0.5f, 0.5f}, {-240, mid});
    Picture("plate", goal, "sprites/hud/score_plate", {190, 72});
    // The three goal icons share one place left of the count and all start active here; showing
    // only the one that fits the level is left to the code that uses these fields.
    p->img_cat_1_3 = Picture("img_cat_1_3", goal, "sprites/hud/goal_cat", {80, 80}, {-52, 6});
    p->img_cat_2 = Picture("img_cat_2", goal, "sprites/hud/goal_caged_cat", {80, 80}, {-52, 6});
    p->img_cat_4 = Picture("img_cat_4", goal, "sprites/hud/goal_gem", {72, 72}, {-52, 4});
    p->txt_cat = Label("txt_cat", goal, {110, 60}, {36, 0}, 40);
    // Two-digit counts ("12/12") shrink to the plate.
    p->txt_cat->bestFit = true;
    p->txt_cat->maxSize = 40;
    p->txt_cat->minSize = 24;

    // Gathers header graphics so they can be treated as one group. The bar is represented by its
    // background image; the star markers and the goal icons are not in the list.
    p->head_graph = {banner,
                     plate,
                     scorePlate,
                     p->txt_level.Get(),
                     p->txt_score.Get(),
                     p->txt_cat.Get(),
                     bar->GetComponent<ui::Image>()};
}

// The children are created from back to front: glows, button, red flash, gauge, hand. The flash
// and the hand cover the button but come from Picture, so they do not take its taps.
void Meter(GameUIPanel* p, GameObject* panel, float worldY) {
    const float y = CanvasY(worldY);
    GameObject* root = Node("peat_root", panel, {136, 200}, {GameUIPanel::kPeatHomeX, y});
    p->peat_root = root;
    ui::Image* glow = Picture("peat_shanguang", root, "sprites/hud/charge_glow", {136, 136}, {0, 20});
    ui::Image* yellow = Picture("yellowshanguang", root, "sprites/hud/charge_glow_yellow", {120, 120}, {0, 20});
    p->peat_shanguang = glow->gameObject();
    p->yellowshanguang = yellow->gameObject();
    GameObject* btn = Node("btn_peat", root, {124, 124}, {0, 20});
    // Added directly and not through Picture, which would turn off raycastTarget on the very image
    // the button needs for its taps.
    auto* face = btn->AddComponent<ui::Image>();
    face->SetSprite("sprites/hud/charge_button");
    auto* button = btn->AddComponent<ui::Button>();
    button->transition = ui::Transition::Scale;
    p->btn_peat = button;
    ui::Image* red = Picture("red_shanguang", root, "sprites/hud/charge_flash_red", {124, 124}, {0, 20});
    red->gameObject()->SetActive(false);
    p->red_shanguang = red;
    ui::Slider* gauge =
        Bar("slider_peat", root, {136, 30}, {0, -66}, "sprites/hud/charge_bg", "sprites/hud/charge_fill");
    p->slider_peat = gauge;
    GameObject* hand = Picture("peat_GuideHand", root, "sprites/ui/hand", {88, 88}, {-40, -10})->gameObject();
    hand->transform().SetLocalRotation(30);
    hand->SetActive(false);
    p->peat_GuideHand = hand;
    p->peat_graph = {face, gauge->GetComponent<ui::Image>(), gauge->fillRect->GetComponent<ui::Image>()};
}

// Neither control gets a position here, only a pivot: the ball count is held by its bottom edge
// and the swap button by its top edge. Set to the same point, the count stands above it and the
// button hangs below it.
void Launcher(GameUIPanel* p, GameObject* panel) {
    ui::Text* balls = Label("txt_bull_num", panel, {150, 64}, {}, 52);
    ui::RectOf(balls->gameObject())->pivot = {0.5f, 0};
    p->txt_bull_num = balls;
    p->shotsWarning = balls->gameObject()->AddComponent<ShotsLeftWarning>();
    GameObject* swap = Node("btn_shift", panel, {112, 112});
    ui::RectOf(swap)->pivot = {0.5f, 1};
    swap->AddComponent<ui::Image>()->SetSprite("sprites/hud/swap_button");
    auto* b = swap->AddComponent<ui::Button>();
    b->transition = ui::Transition::Scale;
    p->btn_shift = b;
}

// The combo badge: under the header, below the score; hidden until a second
// erasing shot in a row.
void ComboBadge(GameUIPanel* p, GameObject* header) {
    // Anchored to the header's bottom edge and held by its own top edge, the badge hangs 6 units
    // below the band and moves with it.
    ui::Text* t = Label("txt_combo", header, {360, 64}, {}, 46, Color::FromBytes(255, 214, 70));
    Pin(t->gameObject(), {0.5f, 0}, {0.5f, 1}, {0, -6});
    Localized(t, "Combo");
    // This must follow Localized, which turns wrapping on; a long translation now has to shrink on
    // one line.
    t->wrap = false;
    t->gameObject()->SetActive(false);
    p->txt_combo = t;
}

// Builds both tutorials hidden. Their masks are full-screen images that keep their input setting,
// unlike those made by Picture, and each tip is a localized label that may shrink from 52 to 26.
void Tutorials(GameUIPanel* p, GameObject* panel) {
    // The meter tutorial: a dim mask, a tip and an arrow that bobs toward the meter.
    GameObject* mask = Node("yd_mask", panel, {0, 0});
    ui::RectOf(mask)->Stretch();
    auto* dim = mask->AddComponent<ui::Image>();
    dim->color = {0, 0, 0, 0.6f};
    Localized(Label("txt_tip", mask, {760, 120}, {0, -80}, 52), "MeterHint");
    ui::Image* arrow = Picture("ydjt", mask, "sprites/ui/arrow_down", {96, 96}, {233, -234});
    arrow->transform().SetLocalRotation(35);
    p->ydjt = arrow->gameObject();
    mask->SetActive(false);
    p->yd_mask = mask;

    // The swap tutorial: a light mask and a button over the swap button.
    GameObject* guide = Node("ShiftGuide", panel, {0, 0});
    ui::RectOf(guide)->Stretch();
    guide->AddComponent<ui::Image>()->color = {0, 0, 0, 0.35f};
    Localized(Label("txt_tip", guide, {760, 120}, {0, -80}, 52), "SwapHint");
    GameObject* btn = Node("btn_guide_shift", guide, {140, 140});
    // The same pivot as btn_shift, so giving both the same position lines up their top edges, with
    // the larger guide button covering the real one.
    ui::RectOf(btn)->pivot = {0.5f, 1};
    btn->AddComponent<ui::Image>()->SetSprite("sprites/hud/swap_button");
    // The listener holds a Ref and tests it, so a click that arrives after the panel is gone does
    // nothing.
    btn->AddComponent<ui::Button>()->onClick.AddListener([p = engine::Ref<GameUIPanel>(p)] {
        if (p) p->OnGuideShiftClick();
    });
    Picture("hand", btn, "sprites/ui/hand", {96, 96}, {40, -70});
    guide->SetActive(false);
    p->ShiftGuide = guide;
}

// The list is indexed by id, so all 32 entries must be there and in order. Ids 1 to 7 take their
// ball's colour, 0 and 8 to 31 an orange. Each is darkened by 35 percent, which turns (255, 170,
// 30) into about (166, 111, 20), and the alpha is then forced to 1.
std::vector<ScoreFont> Fonts() {
    std::vector<ScoreFont> fonts;
    for (int id = 0; id <= 31; ++id) {
        Color c = id >= 1 && id <= 7 ? TileCenter::GetBallColor(id) : Color::FromBytes(255, 170, 30);
        c = Color::Lerp(c, Color::Black(), 0.35f);
        c.a = 1;
        fonts.push_back({kFace, c});
    }
    return fonts;
}

// The aiming tutorial's own dotted line, like the shooter's.
TweenLine* GuideLine() {
    // Created without a parent, so the line lives in the world and not on the canvas. The dot
    // sprites are pushed in id order, 0 to 7, which makes the id the index into sps.
    GameObject* go = GameObject::Create("guide_line");
    auto* line = go->AddComponent<TweenLine>();
    line->sp = engine::Sprite::Load("sprites/shooter/dot_0");
    line->snap = ShooterScene::kDotSpacing;
    line->speed = ShooterScene::kDotSpeed;
    for (int id = 0; id <= 7; ++id)
        line->sps.push_back(engine::Sprite::Load("sprites/shooter/dot_" + std::to_string(id)));
    go->SetActive(false);
    return line;
}

}  // namespace hud_layout

// Accepts a missing menu, gear or column and places whatever is there. The gear is 104 high and
// centred in the 128 band, leaving 12 units above and below; the column hangs by its top right
// corner, 8 units under the band.
void LevelHud::PlaceSettingButton(SettingPanel* menu) {
    if (!menu) return;
    if (engine::ui::Button* gear = menu->btn_setting.Get()) {
        hud_layout::Pin(gear->gameObject(), {1, 1}, {0.5f, 0.5f}, {-75, -kHeaderHeight / 2});
        engine::ui::RectOf(gear->gameObject())->sizeDelta = {104, 104};
    }
    if (engine::GameObject* column = menu->setting_root.Get())
        hud_layout::Pin(column, {1, 1}, {1, 1}, {-SettingMenu::kColumnRight, -kHeaderHeight - 8});
}

void LevelHud::RegisterTemplates() {
    // The builder captures nothing, so it does not depend on any panel and registering it again
    // supplies the same thing. It sets font, size and outline but no text colour.
    engine::Resources::RegisterPrefab(kScoreItem, [](engine::Transform* parent) {
        engine::GameObject* go = engine::ui::CreateUiObject("score_item", parent, {260, 96});
        auto* t = go->AddComponent<engine::ui::Text>();
        t->font = hud_layout::kFace;
        t->fontSize = GameUIPanel::kScoreFontSize;
        t->alignment = engine::ui::TextAnchor::MiddleCenter;
        t->wrap = false;
        t->outline.enabled = true;
        t->outline.distance = {3, -3};
        return go;
    });
}

GameUIPanel* LevelHud::Build(engine::Camera* camera, engine::Transform* canvas, BulletControl* shooter) {
    namespace ui = engine::ui;
    using engine::GameObject;
    RegisterTemplates();
    GameObject* panelObject = ui::CreateUiObject("GameUIPanel", canvas, {0, 0});
    ui::RectOf(panelObject)->Stretch();
    auto* p = panelObject->AddComponent<GameUIPanel>();
    p->mainCamera = camera;
    p->go_score_item = kScoreItem;
    p->fonts = hud_layout::Fonts();

    // Made first, so the header and the badge inside it lie under the tutorial masks that follow.
    GameObject* save = ui::CreateUiObject("root_save", &panelObject->transform(), {0, 0});
    ui::RectOf(save)->Stretch();
    hud_layout::Header(p, save);
    hud_layout::ComboBadge(p, p->header_down.Get());
    GameObject* cheer = ui::CreateUiObject("trans_喝彩", &panelObject->transform(), {10, 10});
    p->trans_喝彩 = cheer;
    // Runs before Meter on purpose: yd_mask must be an earlier sibling than peat_root, or the
    // dimming would cover the very meter the tip is about. ShiftGuide is made here as well and is
    // moved to the end once the launcher's controls exist, so that it covers them.
    hud_layout::Tutorials(p, panelObject);
    // The meter's height is worked out once, from the shooter's position at this moment. With the
    // shooter at y = -5 the world height is -4.9, which is -470.4 canvas units on a 9:16 screen.
    // Without a shooter the height is kLabelY alone.
    hud_layout::Meter(p, panelObject, shooter ? shooter->transform().position().y + kLabelY : kLabelY);
    hud_layout::Launcher(p, panelObject);
    // The tutorials draw over the meter's neighbours, the meter over the mask.
    p->ShiftGuide->transform().SetAsLastSibling();

    // As a child of the shooter the anchor follows it; without one it becomes a root object and
    // the same offsets count as world coordinates.
    GameObject* anchor = GameObject::Create("bulletPos", shooter ? &shooter->transform() : nullptr);
    anchor->transform().SetLocalPosition({kLabelX, kLabelY, 0});
    p->bulletPos = anchor;
    p->bulletControl = shooter;
    p->tweenLine = hud_layout::GuideLine();
    return p;
}
