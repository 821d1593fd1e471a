/*
 * Builds the settings menu in code and hands its parts to a SettingPanel component, which is
 * returned to the caller. A backdrop button fills the root, while the gear and the column of
 * entries sit in a separate safe layer. The column is sized from the number of entries, then
 * filled from top to bottom by a local helper that places each control and its label. The map and
 * the other kind share the five switches and differ in the buttons around them.
 */
#include "src/meta/setting_menu.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/meta/setting_panel.hpp"
#include "src/meta/ui_kit.hpp"

namespace ui = engine::ui;
using engine::GameObject;

namespace {
// Canvas units, in the column (its centre is x 0).
constexpr float kIconX = 110;      // centre of every entry's icon
constexpr float kLabelRight = 30;  // labels end here, right-aligned against the icons
constexpr float kLabelWidth = 350;
}  // namespace

SettingPanel* SettingMenu::Build(engine::Transform* canvas, Kind kind) {
    GameObject* root = UiKit::Layer("SettingPanel", canvas);
    auto* p = root->AddComponent<SettingPanel>();
    // The backdrop behind the open menu: a full-screen button that closes it.
    ui::Image* mask = UiKit::Mask(&root->transform(), "btn_mask");
    auto* maskButton = mask->gameObject()->AddComponent<ui::Button>();
    // The backdrop covers the whole screen, so it should show no pressed or highlighted look of
    // its own.
    maskButton->transition = ui::Transition::None;
    p->btn_mask = maskButton;
    GameObject* safe = UiKit::Layer("safe", &root->transform());
    // The gear and the column are children of this layer and move with it; the backdrop is not, so
    // it still covers the full screen.
    p->safe_area = ui::RectOf(safe);

    ui::Button* gear = UiKit::IconButton(&safe->transform(), "btn_setting", "sprites/ui/icon_settings", {130, 130});
    UiKit::Anchor(gear->gameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-90, -100});
    p->btn_setting = gear;
    p->trans_cl = gear->gameObject();

    const bool map = kind == Kind::Map;
    // Must match the number of place calls below: five switches plus language, editor and quit on
    // the map, or plus home otherwise. The column is then 1260 or 960 units tall.
    const int entries = map ? 8 : 6;
    const float step = 150;
    ui::Image* column =
        UiKit::Box(&safe->transform(), "setting_root", {kColumnWidth, 60 + step * static_cast<float>(entries)});
    UiKit::Anchor(column->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-kColumnRight, -180});
    p->setting_root = column->gameObject();
    engine::Transform* col = &column->transform();
    // Centre of the first slot, -105: a margin of 30 and half a step. With eight entries the last
    // centre is -1155 and its slot ends at -1230, leaving 30 below.
    float y = -30 - step * 0.5f;
    // Every entry stands right of its label: a switch with its icon at kIconX
    // (the switch's own icon is 88 left of its centre), a button on that icon.
    auto place = [&y, step](GameObject* go, float x, const char* term) {
        // Positions count from the column's top centre, so y is negative downwards. Each call uses
        // up one slot, which makes the order of the calls the order on screen.
        UiKit::Anchor(go, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {x, y});
        // The label is a child of the entry, so the entry's own x is subtracted to line all labels
        // up. A switch at 198 gets -343 and a button at 110 gets -255; both put the label's centre
        // at -145 and its right edge at 30.
        ui::Text* label = UiKit::Label(&go->transform(), "txt_label", term, {kLabelWidth, 110},
                                       {kLabelRight - kLabelWidth * 0.5f - x, 0}, 44);
        label->alignment = ui::TextAnchor::MiddleRight;
        y -= step;
    };
    const float switchX = kIconX + 88;
    if (map) {
        p->btn_language = UiKit::IconButton(col, "btn_language", "sprites/ui/icon_language", {120, 120});
        place(p->btn_language->gameObject(), kIconX, "Language");
    }
    p->tog_bgm = UiKit::Switch(col, "tog_bgm", "sprites/ui/icon_music");
    place(p->tog_bgm->gameObject(), switchX, "SetMusic");
    p->tog_music = UiKit::Switch(col, "tog_music", "sprites/ui/icon_sound");
    place(p->tog_music->gameObject(), switchX, "SetSounds");
    p->tog_zhendong = UiKit::Switch(col, "tog_zhendong", "sprites/ui/icon_vibration");
    place(p->tog_zhendong->gameObject(), switchX, "SetVibration");
    p->tog_symbols = UiKit::Switch(col, "tog_symbols", "sprites/ui/icon_symbols");
    place(p->tog_symbols->gameObject(), switchX, "SetSymbols");
    p->tog_preview = UiKit::Switch(col, "tog_preview", "sprites/ui/icon_preview");
    place(p->tog_preview->gameObject(), switchX, "SetPreview");
    // Only the buttons of the chosen kind are assigned: the map gets no btn_home, and the other
    // kind no btn_language, btn_editor or btn_quit. Code that uses these fields has to allow for
    // that.
    if (map) {
        p->btn_editor = UiKit::IconButton(col, "btn_editor", "sprites/ui/icon_editor", {120, 120});
        place(p->btn_editor->gameObject(), kIconX, "SetEditor");
        p->btn_quit = UiKit::IconButton(col, "btn_quit", "sprites/ui/icon_quit", {120, 120});
        place(p->btn_quit->gameObject(), kIconX, "SetQuit");
    } else {
        p->btn_home = UiKit::IconButton(col, "btn_home", "sprites/ui/icon_home", {120, 120});
        place(p->btn_home->gameObject(), kIconX, "SetHome");
    }
    return p;
}
