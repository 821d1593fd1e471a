#pragma once
// A panel template as data: one row per object, in creation order, each
// named after the panel's field it stands for and placed under an earlier
// row by its path from the panel's root. PanelLayout walks the rows; the
// panel's builder adds its component and wires its fields between stretches
// of rows (Through), so that objects and components are created in the order
// the panel's behaviours expect.
//
// Positions and sizes are canvas units, as in UiKit; colours default to the
// house look.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "src/meta/ui_kit.hpp"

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
};

// The frame a dialog opens with: the root, its backdrop, the box (trans_root)
// and, with a title term, a ribbon with the translated title; the ribbon is
// `ribbon` of the box's width, its label `label` of it.
struct DialogFrame {
    PanelRow root, mask, box, ribbon, title;
    bool titled = false;
};
constexpr DialogFrame Dialog(const char* name, engine::Vec2 size, const char* titleTerm, float ribbon,
                             float label, bool shrunk) {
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
                 std::vector<engine::Ref<engine::ui::Image>> P::*,
                 std::vector<engine::Ref<engine::ui::Button>> P::*>
        field;
    const char* path;
};

class PanelLayout {
  public:
    // Builds the first row, the root, under `parent` (a Layer, a Box or an
    // Object). `rows` must outlive the layout.
    PanelLayout(engine::Transform* parent, std::span<const PanelRow> rows);

    engine::GameObject* root() const { return root_; }
    // Builds the rows after the last one built, up to and including the row
    // named `name` (all the rest with an empty name). A row whose parent is
    // missing, or a name that no row after the last one built has, is a fault
    // in the table: it asserts.
    void Through(std::string_view name = {});

    // Builds the rows through `lastFrameRow` (the root's name: none), then
    // adds the panel's component to the root.
    template <typename P>
    P* AddPanel(std::string_view lastFrameRow) {
        if (lastFrameRow != rows_.front().name) Through(lastFrameRow);
        return root_->AddComponent<P>();
    }
    // Sets the fields every dialog has, where the panel has them: img_mask
    // (or mask), trans_root and btn_close.
    template <typename P>
    void WireFrame(P* p) const {
        if constexpr (requires { p->img_mask; }) p->img_mask = Image("img_mask");
        if constexpr (requires { p->mask; }) p->mask = Image("img_mask");
        if constexpr (requires { p->trans_root; }) p->trans_root = Get("trans_root");
        if constexpr (requires { p->btn_close; }) p->btn_close = Button("trans_root/btn_close");
    }

    // Fills the fields from the rows built so far.
    template <typename P>
    void Wire(P* p, std::span<const PanelField<P>> fields) const {
        for (const PanelField<P>& f : fields) {
            std::visit(
                [&](auto member) {
                    auto& slot = p->*member;
                    using Slot = std::remove_reference_t<decltype(slot)>;
                    if constexpr (std::is_same_v<Slot, engine::Ref<engine::GameObject>>)
                        slot = Get(f.path);
                    else if constexpr (std::is_same_v<Slot, engine::Ref<engine::ui::Image>>)
                        slot = Image(f.path);
                    else if constexpr (std::is_same_v<Slot, engine::Ref<engine::ui::Text>>)
                        slot = Text(f.path);
                    else if constexpr (std::is_same_v<Slot, engine::Ref<engine::ui::Button>>)
                        slot = Button(f.path);
                    else if constexpr (std::is_same_v<Slot, std::vector<engine::Ref<engine::ui::Image>>>)
                        slot.emplace_back(Image(f.path));
                    else
                        slot.emplace_back(Button(f.path));
                },
                f.field);
        }
    }
    // A panel whose component needs nothing but its fields: the frame through
    // `lastFrameRow`, the component P, the other rows, the frame's fields and `fields`.
    template <typename P>
    static engine::GameObject* Build(engine::Transform* parent, std::span<const PanelRow> rows,
                                     std::string_view lastFrameRow, std::span<const PanelField<P>> fields) {
        PanelLayout l(parent, rows);
        P* p = l.AddPanel<P>(lastFrameRow);
        l.Through();
        l.WireFrame(p);
        l.Wire(p, fields);
        return l.root();
    }

    // An object built so far, by its path from the root; null if there is none.
    engine::GameObject* Get(std::string_view path) const;
    engine::ui::Image* Image(std::string_view path) const;
    engine::ui::Text* Text(std::string_view path) const;
    engine::ui::Button* Button(std::string_view path) const;

  private:
    engine::GameObject* BuildRow(const PanelRow& row, engine::Transform* parent);

    std::span<const PanelRow> rows_;
    size_t next_ = 1;
    engine::GameObject* root_ = nullptr;
};
