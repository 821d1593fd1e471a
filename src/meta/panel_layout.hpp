#pragma once
// Builds a panel template from its rows (panel_row.hpp). The panel's builder
// adds its component and wires its fields between stretches of rows
// (Through), so that objects and components are created in the order the
// panel's behaviours expect.
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "src/meta/panel_row.hpp"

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
                    if constexpr (std::is_same_v<Slot, engine::Ref<engine::GameObject>>) slot = Get(f.path);
                    else if constexpr (std::is_same_v<Slot, engine::Ref<engine::ui::Image>>) slot = Image(f.path);
                    else if constexpr (std::is_same_v<Slot, engine::Ref<engine::ui::Text>>) slot = Text(f.path);
                    else if constexpr (std::is_same_v<Slot, engine::Ref<engine::ui::Button>>) slot = Button(f.path);
                    else if constexpr (std::is_same_v<Slot, std::vector<engine::Ref<engine::ui::Image>>>)
                        slot.emplace_back(Image(f.path));
                    else slot.emplace_back(Button(f.path));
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
