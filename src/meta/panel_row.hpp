#pragma once
// A panel template as data: one row per object, in creation order, each
// named after the panel's field it stands for and placed under an earlier
// row by its path from the panel's root; and the component's fields with the
// rows that fill them. PanelLayout (panel_layout.hpp) walks the rows.
//
// Positions and sizes are canvas units, as in UiKit; colours default to the
// house look.
#include <array>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "src/meta/ui_kit.hpp"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

struct PanelRow {
    enum Kind : uint8_t {
        Layer,       // fills its parent (the first row: the panel's root)
        Mask,        // the full-screen dimming backdrop
        Object,      // an empty rectangle
        Box,         // a nine-sliced box of `sprite` (default "sprites/ui/panel")
        Picture,     // an image of `sprite` keeping its aspect, not taking clicks
        Label,       // text of the translation `term` (empty: set by code or `text`)
        TextButton,  // a button of `sprite` (default "sprites/ui/button_green") with the label `term`
        IconButton,  // a button showing `sprite`
    } kind = Object;
    const char* name = "";
    const char* parent = "";  // path from the root; "" is the root itself
    engine::Vec2 size{100, 100};
    engine::Vec2 pos{};
    const char* sprite = nullptr;
    const char* term = "";
    int fontSize = 0;                             // 0: UiKit's default for the kind
    engine::Color color = UiKit::Ink();           // a Label's text
    engine::Color tint = engine::Color::White();  // the image's colour
    bool raycast = true;                          // false: the image lets clicks through
    const char* text = nullptr;                   // a Label's text, untranslated
    bool outline = false;                         // outline of a Label
    engine::Color outlineColor = UiKit::Outline();
    engine::Vec2 outlineDistance{1, -1};
    float rotation = 0;   // degrees
    bool shrunk = false;  // starts at scale 0 (dialog boxes that pop in)
    bool active = true;
    bool anchored = false;  // placed by anchors instead of centred in the parent: pos is then anchored
    engine::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    bool primary = false;  // a button: the dialog's default (DefaultButton), focused when it opens
};

// The frame a dialog opens with: the root, its backdrop, the box (trans_root)
// and, with a title term, a ribbon with the translated title; the ribbon is
// `ribbon` of the box's width, its label `label` of it.
struct DialogFrame {
    PanelRow root, mask, box, ribbon, title;
    bool titled = false;
};
constexpr DialogFrame Dialog(const char* name, engine::Vec2 size, const char* titleTerm, float ribbon, float label,
                             bool shrunk) {
    // Whole canvas units, rounded half up (sizes are positive).
    const float ribbonWidth = static_cast<float>(static_cast<int>(size.x * ribbon + 0.5f));
    return {
        {.kind = PanelRow::Layer, .name = name},
        {.kind = PanelRow::Mask, .name = "img_mask"},
        {.kind = PanelRow::Box, .name = "trans_root", .size = size, .shrunk = shrunk},
        {.kind = PanelRow::Box,
         .name = "title",
         .parent = "trans_root",
         .size = {ribbonWidth, 150},
         .pos = {0, size.y * 0.5f - 6},
         .sprite = "sprites/ui/panel_title"},
        {.kind = PanelRow::Label,
         .name = "txt_title",
         .parent = "trans_root/title",
         .size = {size.x * label, 110},
         .pos = {0, 8},
         .term = titleTerm,
         .fontSize = 60,
         .color = UiKit::Cream(),
         .outline = true,
         .outlineDistance = {2, -2}},
        titleTerm[0] != '\0',
    };
}
// The round close button at the top right corner of a dialog box of `size`.
constexpr PanelRow CloseButton(engine::Vec2 size, const char* name = "btn_close") {
    return {.kind = PanelRow::IconButton,
            .name = name,
            .parent = "trans_root",
            .size = {112, 112},
            .pos = {size.x * 0.5f - 30, size.y * 0.5f - 30},
            .sprite = "sprites/ui/button_close"};
}

// The rows of one panel: its frame's, then `rest`.
template <size_t N>
struct PanelTable {
    std::array<PanelRow, N> rows{};
    size_t count = 0;
    constexpr std::span<const PanelRow> span() const { return {rows.data(), count}; }
    operator std::span<const PanelRow>() const { return span(); }  // NOLINT: a table reads as its rows
};
template <size_t N>
constexpr PanelTable<N + 5> Rows(const DialogFrame& frame, const PanelRow (&rest)[N]) {
    PanelTable<N + 5> t;
    t.rows[t.count++] = frame.root;
    t.rows[t.count++] = frame.mask;
    t.rows[t.count++] = frame.box;
    if (frame.titled) {
        t.rows[t.count++] = frame.ribbon;
        t.rows[t.count++] = frame.title;
    }
    for (const PanelRow& r : rest) t.rows[t.count++] = r;
    return t;
}

// A field of the panel's component P and the path of the row that fills it;
// a list field takes one row after the other.
template <typename P>
struct PanelField {
    std::variant<engine::Ref<engine::GameObject> P::*, engine::Ref<engine::ui::Image> P::*,
                 engine::Ref<engine::ui::Text> P::*, engine::Ref<engine::ui::Button> P::*,
                 std::vector<engine::Ref<engine::ui::Image>> P::*, std::vector<engine::Ref<engine::ui::Button>> P::*>
        field;
    const char* path;
};
