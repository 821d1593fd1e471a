/*
 * Lays out the settings menu's objects and hands them to a SettingPanel through its Refs. The
 * full-screen mask comes first, then a safe-area layer with the gear and the column, which is
 * filled from top to bottom with the help of two small lambdas. Entries that a kind lacks keep an
 * empty Ref, which SettingPanel skips. Opening, closing and the initial hiding belong to
 * SettingPanel, whose Start must find these Refs filled.
 */
#include "src/meta/setting_menu.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/meta/setting_panel.hpp"
#include "src/meta/ui_kit.hpp"

namespace ui = engine::ui;
using engine::GameObject;

SettingPanel* SettingMenu::Build(engine::Transform* canvas, Kind kind) {
    GameObject* root = UiKit::Layer("SettingPanel", canvas);
    auto* p = root->AddComponent<SettingPanel>();
    // The backdrop behind the open menu: a full-screen button that closes it.
    ui::Image* mask = UiKit::Mask(&root->transform(), "btn_mask");
    auto* maskButton = mask->gameObject()->AddComponent<ui::Button>();
    maskButton->transition = ui::Transition::None;
    p->btn_mask = maskButton;
    GameObject* safe = UiKit::Layer("safe", &root->transform());
    p->safe_area = ui::RectOf(safe);

    ui::Button* gear = UiKit::IconButton(&safe->transform(), "btn_setting", "sprites/ui/icon_settings", {130, 130});
    UiKit::Anchor(gear->gameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-90, -100});
    p->btn_setting = gear;
    p->trans_cl = gear->gameObject();

    const bool map = kind == Kind::Map;
    // Must match the number of place calls below: five switches plus language and quit for the
    // map, or plus home for a level. It sets the column's height, 60 + 150 * 7 = 1110 or 960.
    const int entries = map ? 7 : 6;
    const float step = 150;
    ui::Image* column = UiKit::Box(&safe->transform(), "setting_root", {360, 60 + step * static_cast<float>(entries)});
    // The pivot is the top centre and the column is 360 wide, so -180 puts its right side on the
    // safe area's edge; its top lies 15 below the gear, which ends at -165.
    UiKit::Anchor(column->gameObject(), {1, 1}, {1, 1}, {0.5f, 1}, {-180, -180});
    p->setting_root = column->gameObject();
    engine::Transform* col = &column->transform();
    // Half a step below a margin of 30: the first entry's centre is at -105, the next at -255 and
    // the map's seventh at -1005, which leaves the same 30 at the bottom.
    float y = -30 - step * 0.5f;
    auto next = [&y, step] {
        float v = y;
        y -= step;
        return engine::Vec2{0, v};
    };
    auto place = [](GameObject* go, engine::Vec2 pos) {
        UiKit::Anchor(go, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, pos);
    };
    if (map) {
        p->btn_language = UiKit::IconButton(col, "btn_language", "sprites/ui/icon_language", {120, 120});
        place(p->btn_language->gameObject(), next());
    }
    p->tog_bgm = UiKit::Switch(col, "tog_bgm", "sprites/ui/icon_music");
    place(p->tog_bgm->gameObject(), next());
    p->tog_music = UiKit::Switch(col, "tog_music", "sprites/ui/icon_sound");
    place(p->tog_music->gameObject(), next());
    p->tog_zhendong = UiKit::Switch(col, "tog_zhendong", "sprites/ui/icon_vibration");
    place(p->tog_zhendong->gameObject(), next());
    p->tog_symbols = UiKit::Switch(col, "tog_symbols", "sprites/ui/icon_symbols");
    place(p->tog_symbols->gameObject(), next());
    p->tog_preview = UiKit::Switch(col, "tog_preview", "sprites/ui/icon_preview");
    place(p->tog_preview->gameObject(), next());
    if (map) {
        p->btn_quit = UiKit::IconButton(col, "btn_quit", "sprites/ui/icon_quit", {120, 120});
        place(p->btn_quit->gameObject(), next());
    } else {
        p->btn_home = UiKit::IconButton(col, "btn_home", "sprites/ui/icon_home", {120, 120});
        place(p->btn_home->gameObject(), next());
    }
    return p;
}
