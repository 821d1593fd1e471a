/*
 * Builds the map scene's object tree in code, along with the two templates for level buttons and
 * cloud covers. RegisterTemplates hands the template builders to the resource system; Build
 * creates the canvas and then, from back to front, the scroll view with its five level items, the
 * start and test buttons, the header and menu, and an invisible blocker. The builders store what
 * they create in the components' fields, so MapPanel exists before its parts are made, and Header
 * fills in fields of both MainPanel and MapPanel.
 */
#include "src/meta/map_scene.hpp"

#include <nlohmann/json.hpp>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/framework/platform_interface.hpp"
#include "src/meta/animator_offset.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/back_key_menu.hpp"
#include "src/meta/level_fazhen.hpp"
#include "src/meta/level_item.hpp"
#include "src/meta/main_panel.hpp"
#include "src/meta/map_panel.hpp"
#include "src/meta/setting_menu.hpp"
#include "src/meta/sub_level_item.hpp"
#include "src/meta/ui_kit.hpp"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

namespace {
constexpr Vec2 kPicture{1080, 2048};  // a level picture on the canvas
constexpr float kBannerInset = 160;   // the placeholder bottom banner covers this much of the screen

// The fifteen road stops of a level picture, from the art manifest (pixels
// of the baked picture, top-left origin), as canvas offsets from its centre.
std::array<Vec2, 15> RoadStops(const std::string& sprite) {
    std::array<Vec2, 15> out{};
    // Even spacing comes first, so each early return still gives fifteen stops, bottom to top:
    // stop 0 lies at -1024 + 2048 * 0.5 / 15, about -956, and stop 7 at 0.
    for (int i = 0; i < 15; ++i)
        out[static_cast<size_t>(i)] = {0, -kPicture.y * 0.5f + kPicture.y * (static_cast<float>(i) + 0.5f) / 15};
    auto text = engine::Resources::LoadText("sprites/manifest", {".json"});
    if (!text) return out;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    // Parsing runs without exceptions: malformed text gives a discarded value, which is no object
    // and ends here.
    if (!j.is_object() || !j["sprites"].is_array()) return out;
    for (const auto& s : j["sprites"]) {
        if (!s.is_object() || s.value("path", "") != sprite || !s["anchors"].is_array() || s["anchors"].size() != 15)
            continue;
        float w = s.value("width", 540.0f), h = s.value("height", 1024.0f);
        for (size_t i = 0; i < 15; ++i) {
            const auto& a = s["anchors"][i];
            if (!a.is_array() || a.size() != 2 || !a[0].is_number() || !a[1].is_number()) return out;
            // Scales the pixel to the picture and flips y, which the manifest counts downwards. In
            // a 540 by 1024 picture the anchor (270, 896) becomes (0, -768). If a later anchor is
            // malformed, the stops already set are kept and the rest stay evenly spaced.
            out[i] = {(a[0].get<float>() / w - 0.5f) * kPicture.x, (0.5f - a[1].get<float>() / h) * kPicture.y};
        }
        return out;
    }
    engine::Log::Warning("No road stops for " + sprite + " in the art manifest; stops are spaced evenly");
    return out;
}

ui::Text* Number(Transform* parent, const char* name, Vec2 size, Vec2 pos, int fontSize) {
    ui::Text* t = UiKit::Label(parent, name, "", size, pos, fontSize, UiKit::Cream());
    t->bestFit = false;  // numbers of up to four digits fit at their size
    t->wrap = false;
    t->outline.enabled = true;
    t->outline.color = UiKit::Outline();
    t->outline.distance = {3, -3};
    return t;
}

// Builds one level button; siblings made later are drawn over earlier ones, so the pedestal lies
// beneath the button and the stars and hand above it. The pedestal starts at scale 0 and the hand
// inactive, so neither shows until it is changed through its field.
GameObject* BuildSubLevelItem(Transform* parent) {
    GameObject* go = ui::CreateUiObject("SubLevelItem", parent, {160, 160});
    auto* item = go->AddComponent<SubLevelItem>();
    ui::Image* zhuang = UiKit::Picture(&go->transform(), "obj_zhuang", "sprites/map/pedestal_1", {210, 105}, {0, -50});
    zhuang->transform().SetLocalScale({0, 0, 1});
    item->obj_zhuang = zhuang->gameObject();
    ui::Button* b = UiKit::IconButton(&go->transform(), "btn_self", "sprites/map/level_unlocked", {150, 150});
    item->btn_self = b;
    item->sp_open = engine::Sprite::Load("sprites/map/level_unlocked");
    item->sp_current = engine::Sprite::Load("sprites/map/level_current");
    item->txt_level = Number(&b->transform(), "txt_level", {140, 90}, {0, 4}, 56);
    item->sp_color = engine::Sprite::Load("sprites/map/level_star_on");
    item->sp_grey = engine::Sprite::Load("sprites/map/level_star_off");
    const Vec2 at[3] = {{-50, -74}, {0, -88}, {50, -74}};
    // Pointers to the three fields let one loop fill them; stars[i] belongs to at[i].
    engine::Ref<ui::Image>* stars[3] = {&item->img_star_1, &item->img_star_2, &item->img_star_3};
    for (int i = 0; i < 3; ++i)
        *stars[i] = UiKit::Picture(&go->transform(), "img_star_" + std::to_string(i + 1), "sprites/map/level_star_off",
                                   {50, 50}, at[i]);
    ui::Image* hand = UiKit::Picture(&go->transform(), "obj_hand", "sprites/ui/hand", {120, 120}, {-2, 460});
    hand->rectTransform()->pivot = {0.5f, 1};
    // The pivot is on the top edge, so the half turn swings the hand up to stand upside down above
    // (-2, 460).
    hand->transform().SetLocalRotation(180);
    hand->gameObject()->SetActive(false);
    item->obj_hand = hand->gameObject();
    return go;
}

// Builds the cover of a locked level: eight clouds and a lock, with an open clip that clears them
// away. The clip finds its targets by child name, so the names given to the objects and to the
// tracks must agree.
GameObject* BuildCloud(Transform* parent) {
    GameObject* root = UiKit::Layer("Cloud", parent);
    ui::AnimationClip open("open", 2.0f);
    const Vec2 spots[] = {{-260, 760},  {280, 620},  {-300, 250},  {260, 80},
                          {-240, -320}, {300, -480}, {-200, -820}, {240, -900}};
    int i = 0;
    for (Vec2 s : spots) {
        std::string n = "cloud_" + std::to_string(++i);
        ui::Image* c = UiKit::Picture(&root->transform(), n, "sprites/map/cloud", {900, 450}, s);
        c->raycastTarget = true;  // locked levels take no presses
        // Each cloud breathes, out of step with the others.
        ui::AnimationClip breathe("breathe", 4.0f, true);
        // The second half returns to the scale the first began with, so the loop has no jump.
        // Breathing changes scale alone, while the open clip moves and fades the clouds, so the
        // two don't clash.
        breathe.Scale("", 0, 2.0f, 1.0f, 1.05f, engine::Ease::InOutSine)
            .Scale("", 2.0f, 2.0f, 1.05f, 1.0f, engine::Ease::InOutSine);
        auto* a = c->gameObject()->AddComponent<ui::Animator>();
        a->AddState("breathe", std::move(breathe)).cycleOffsetParameter = "Offset";
        c->gameObject()->AddComponent<AnimatorOffset>()->ani = a;
        float away = s.x < 0 ? -1100.0f : 1100.0f;
        // Clouds leave towards the side they stand on, delayed by 0, 0.1 or 0.2 seconds through i
        // % 3. The last move ends at 1.7 seconds and the fades at 1.8, inside the 2-second clip;
        // longer tracks need a longer clip.
        open.AnchoredMove(n, 0.1f * static_cast<float>(i % 3), 1.5f, s, {s.x + away, s.y + 120}, engine::Ease::InCubic)
            .Fade(n, 0.6f, 1.2f, 1, 0);
    }
    ui::Image* lock = UiKit::Picture(&root->transform(), "lock", "sprites/ui/icon_lock", {180, 180}, {0, 0});
    open.Fade("lock", 0, 0.4f, 1, 0).Scale("lock", 0, 0.4f, 1, 1.6f);
    (void)lock;
    root->AddComponent<ui::Animator>()->AddState("open", std::move(open));
    return root;
}

// Builds the item with index k, anchored by its centre to the content's top edge, which is how
// MapPanel::RenderItem measures positions. The starting places run downwards, -1024 for k = 0 and
// -9216 for k = 4, and are replaced when the item is drawn.
LevelItem* BuildLevelItem(Transform* content, int k) {
    GameObject* go = ui::CreateUiObject("item_" + std::to_string(k + 1), content, kPicture);
    UiKit::Anchor(go, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -kPicture.y * (static_cast<float>(k) + 0.5f)});
    auto* item = go->AddComponent<LevelItem>();
    std::string sprite = "sprites/map/map_" + std::to_string(k + 1);
    ui::Image* bg = UiKit::Picture(&go->transform(), "bg", sprite, kPicture);
    // The picture must fill kPicture exactly, because RoadStops maps its pixels onto that size.
    bg->preserveAspect = false;
    bg->raycastTarget = false;
    item->bg = bg;
    if (k == 0) {
        // Beside the road's bends (its stops keep within 265 units of the middle), at the height of
        // sub-levels 3 to 7, whose corners it lights.
        GameObject* circle = ui::CreateUiObject("l_fazhen", &go->transform(), {320, 320}, {-405, -520});
        circle->transform().SetLocalScale({0.6f, 0.6f, 1});
        auto* f = circle->AddComponent<Level_法阵>();
        f->center =
            UiKit::Picture(&circle->transform(), "center", "sprites/map/magic_circle", {300, 300})->gameObject();
        for (int c = 0; c < 5; ++c) {
            // Corners stand 72 degrees apart from the top, counter-clockwise: c = 0 is at (0, 175)
            // and c = 1 at about (-166, 54). The dim and the lit picture of a corner share the
            // place and the index in jiao and eff_jiao.
            float a = (90.0f + 72.0f * static_cast<float>(c)) * 3.14159265f / 180.0f;
            Vec2 at{std::cos(a) * 175, std::sin(a) * 175};
            ui::Image* dim = UiKit::Picture(&circle->transform(), "jiao_" + std::to_string(c + 1),
                                            "sprites/map/magic_corner", {96, 96}, at);
            dim->color = {0.55f, 0.5f, 0.65f, 0.8f};
            f->jiao.emplace_back(dim->gameObject());
            ui::Image* lit = UiKit::Picture(&circle->transform(), "eff_jiao_" + std::to_string(c + 1),
                                            "sprites/fx/glow", {150, 150}, at);
            lit->color = engine::Color::FromBytes(200, 140, 255);
            UiKit::Picture(&lit->transform(), "corner", "sprites/map/magic_corner", {96, 96});
            f->eff_jiao.emplace_back(lit->gameObject());
        }
        // Set on the first item alone; the other four are built without a circle or pet. As items
        // are recycled, this one draws levels 1, 6, 11 and so on.
        item->l_fazhen = f;
        item->go_peat =
            UiKit::Picture(&go->transform(), "go_peat", "sprites/tile/tile_12", {200, 200}, {380, -690})->gameObject();
    }
    std::array<Vec2, 15> stops = RoadStops(sprite);
    for (int s = 0; s < 15; ++s)
        item->subitemroot.emplace_back(ui::CreateUiObject("sub_" + std::to_string(s + 1), &go->transform(), {10, 10},
                                                          stops[static_cast<size_t>(s)]));
    // Made last, so that what is put in it covers the picture and the stops.
    item->cloud_trans = UiKit::Layer("cloud_trans", &go->transform());
    // All five stay active: the map draws up to two levels above the centred one,
    // under their clouds beyond the frontier, even where the content ends below them.
    return item;
}

void Header(Transform* canvas, MapPanel* map) {
    GameObject* panel = UiKit::Layer("MainPanel", canvas);
    auto* mp = panel->AddComponent<MainPanel>();
    GameObject* root = UiKit::Layer("root", &panel->transform());
    GameObject* header = UiKit::Layer("header", &root->transform());
    mp->trans_header = ui::RectOf(header);
    Transform* h = &header->transform();

    ui::Image* banner = UiKit::Box(h, "Banner", {0, 210}, {}, "sprites/hud/banner");
    UiKit::Anchor(banner->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
    // With the anchors spread across the parent, sizeDelta.x adds to the parent's width, so 0
    // spans the full width.
    ui::RectOf(banner->gameObject())->sizeDelta = {0, 210};
    // The banner takes presses so that they don't reach the map behind it.
    banner->raycastTarget = true;
    map->Banner = banner;
    ui::Text* title =
        UiKit::Label(&banner->transform(), "LevelName", "Level{0}", {520, 120}, {0, -96}, 66, UiKit::Cream());
    UiKit::Anchor(title->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100});
    title->outline.enabled = true;
    title->outline.color = UiKit::Outline();
    title->outline.distance = {3, -3};
    // MapPanel hooks this Localize to put the level number in place of {0}, so the term must keep
    // that mark.
    map->LevelName = title->GetComponent<ui::Localize>();

    GameObject* cat = ui::CreateUiObject("cat", h, {320, 160});
    UiKit::Anchor(cat, {0, 1}, {0, 1}, {0.5f, 0.5f}, {180, -104});
    UiKit::Picture(&cat->transform(), "Cat", "sprites/ui/heart_full", {150, 150}, {-70, 0});
    mp->txt_heart_num = Number(&cat->transform(), "txt_heart_num", {110, 90}, {-70, 4}, 60);
    ui::Text* time = UiKit::Label(&cat->transform(), "txt_heart_time", "", {170, 70}, {80, -10}, 44, UiKit::Cream());
    time->outline.enabled = true;
    time->outline.color = UiKit::Outline();
    mp->txt_heart_time = time;
    ui::Button* plus =
        UiKit::IconButton(&cat->transform(), "brn_ad_heart", "sprites/ui/icon_plus", {72, 72}, {-10, -52});
    mp->brn_ad_heart = plus;

    GameObject* gm = ui::CreateUiObject("gm_Level", h, {1000, 100});
    UiKit::Anchor(gm, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -270});
    // Labels and actions are matched by index; a new action needs an entry in both, and the loop's
    // count raised.
    const char* labels[] = {"+L", "+10L", "Ad", "Ev1", "Ev2"};
    void (MainPanel::*actions[])() = {&MainPanel::AddLevel, &MainPanel::AddLevel10, &MainPanel::ShowAd,
                                      &MainPanel::LogEvent1, &MainPanel::LogEvent2};
    for (int i = 0; i < 5; ++i) {
        ui::Button* b =
            UiKit::TextButton(&gm->transform(), std::string("gm_") + labels[i], "", {180, 90},
                              {-400.0f + 200.0f * static_cast<float>(i), 0}, "sprites/ui/button_purple", 40);
        UiKit::LabelOf(b)->text = labels[i];  // test actions: not for players, not translated
        engine::Ref<MainPanel> r(mp);
        auto action = actions[i];
        b->onClick.AddListener([r, action] {
            if (MainPanel* m = r.Get()) (m->*action)();
        });
    }
    gm->SetActive(false);
    mp->gm_Level = gm;
}
}  // namespace

// The paths are LevelItem's own constants. Both builders have to be registered before a template
// is first instantiated.
void MapScene::RegisterTemplates() {
    engine::Resources::RegisterPrefab(LevelItem::kSubLevelPath, BuildSubLevelItem);
    engine::Resources::RegisterPrefab(LevelItem::kCloudPath, BuildCloud);
}

void MapScene::Build(engine::Scene&) {
    AudioManager::Create();  // first, so that it has started when the map music is asked for
    GameObject* canvas = ui::CreateCanvas("Canvas");
    Transform* c = &canvas->transform();

    GameObject* panel = UiKit::Layer("MapPanel", c);
    auto* map = panel->AddComponent<MapPanel>();
    GameObject* view = UiKit::Layer("scorll", &panel->transform());
    // With no banner view the map runs down to the screen's bottom edge.
    const bool banner = PlatformInterface::views == PlatformInterface::Views::Placeholders;
    ui::RectOf(view)->SetOffsetMin({0, banner ? kBannerInset : 0});
    view->AddComponent<ui::Image>()->color = engine::Color::FromBytes(120, 200, 110);
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->vertical = true;
    scroll->horizontal = false;
    map->scorll = scroll;
    GameObject* content = ui::CreateUiObject("content", &view->transform(), {0, kPicture.y});
    // Anchored to the view's lower edge with the pivot at the bottom, the content grows upwards
    // when MapPanel::Start sets its height, and the first level stays at the foot.
    UiKit::Anchor(content, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0});
    scroll->content = ui::RectOf(content);
    map->content = ui::RectOf(content);
    // Five is the span of levels MapPanel::RenderItem draws at once. With fewer items, two of
    // those levels would claim the same one.
    for (int k = 0; k < 5; ++k) map->LevelStageItems.emplace_back(BuildLevelItem(&content->transform(), k));
    GameObject* bottom = ui::CreateUiObject("trans_bottom", &content->transform(), {10, 10});
    UiKit::Anchor(bottom, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -kPicture.y});
    map->trans_bottom = ui::RectOf(bottom);

    GameObject* marker = ui::CreateUiObject("obj_rwbz", &content->transform(), {10, 10});
    UiKit::Anchor(marker, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0});
    // The offset 197 cancels Zhuang's -197, so the pedestal is centred on the marker;
    // MapPanel::Start sets x relative to this same offset when it swaps the picture.
    GameObject* deco = ui::CreateUiObject("deco", &marker->transform(), {10, 10}, {197, 0});
    map->Zhuang = UiKit::Picture(&deco->transform(), "Zhuang", "sprites/map/pedestal_1", {192, 96}, {-197, -78});
    UiKit::Picture(&marker->transform(), "pin", "sprites/map/marker", {150, 188}, {0, 160});
    map->Hand = UiKit::Picture(&deco->transform(), "Hand", "sprites/map/hand_1", {128, 128}, {-90, 210});
    // Pushed in numeric order, since MapPanel::Start picks by index: index 2 is hand_3 with
    // pedestal_3.
    for (int i = 1; i <= 5; ++i) {
        map->HandSprites.push_back(engine::Sprite::Load("sprites/map/hand_" + std::to_string(i)));
        map->ZhuangSprites.push_back(engine::Sprite::Load("sprites/map/pedestal_" + std::to_string(i)));
    }
    ui::Image* guide = UiKit::Picture(&marker->transform(), "MapGuideHand", "sprites/ui/hand", {130, 130}, {80, -70});
    guide->transform().SetLocalRotation(30);
    map->MapGuideHand = guide;
    map->obj_rwbz = marker;

    // Off the road and its level buttons, which keep within 270 units of the middle.
    ui::Button* start =
        UiKit::TextButton(&panel->transform(), "StartBtn", "Play", {250, 130}, {}, "sprites/ui/button_green", 52);
    // Anchored to the lower right corner: 250 wide with its centre 140 in, the button reaches 265
    // from the edge, which on a 1080-wide canvas is 275 from the middle.
    UiKit::Anchor(start->gameObject(), {1, 0}, {1, 0}, {0.5f, 0.5f}, {-140, 270});
    engine::Ref<MapPanel> mr(map);
    start->onClick.AddListener([mr] {
        if (MapPanel* m = mr.Get()) m->OnStartClick();
    });
    // Hidden until MapPanel::OnValueChanged sees the map scrolled above 0.01.
    start->gameObject()->SetActive(false);
    map->StartBtn = start->gameObject();

    GameObject* test = ui::CreateUiObject("TestNode", &panel->transform(), {220, 220});
    UiKit::Anchor(test, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-130, 0});
    ui::Button* t1 =
        UiKit::TextButton(&test->transform(), "TestBtn1", "", {200, 90}, {0, 55}, "sprites/ui/button_purple", 36);
    UiKit::LabelOf(t1)->text = "L x10";  // test actions: not for players, not translated
    ui::Button* t2 =
        UiKit::TextButton(&test->transform(), "TestBtn2", "", {200, 90}, {0, -55}, "sprites/ui/button_purple", 36);
    UiKit::LabelOf(t2)->text = "L max";
    map->TestNode = test;
    map->TestBtn1 = t1;
    map->TestBtn2 = t2;
    test->SetActive(false);

    Header(c, map);
    SettingMenu::Build(c, SettingMenu::Kind::Map);
    canvas->AddComponent<BackKeyMenu>()->mode = BackKeyMenu::Mode::Quit;

    ui::Image* block = UiKit::Mask(c, "obj_mask");  // over the header and the menu too
    // Fully transparent, so it stops presses without being seen; it stays inactive until obj_mask
    // is switched on.
    block->color = {0, 0, 0, 0};
    block->gameObject()->SetActive(false);
    map->obj_mask = block->gameObject();
}
