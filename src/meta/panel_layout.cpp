/*
 * Turns a table of rows into a tree of UI objects. The constructor builds the first row as the
 * root; later calls move a shared cursor (next_) through the remaining rows, so creation follows
 * table order and no row is built twice. Each parent is looked up by path among the objects
 * already built, and the typed getters use the same lookup to hand out components for wiring.
 */
#include "src/meta/panel_layout.hpp"

#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/meta/default_button.hpp"

namespace ui = engine::ui;
using engine::GameObject;

// `rows` must not be empty, since front() of an empty span is undefined. next_ starts at 1, so
// Through does not build the root again.
PanelLayout::PanelLayout(engine::Transform* parent, std::span<const PanelRow> rows) : rows_(rows) {
    root_ = BuildRow(rows.front(), parent);
}

void PanelLayout::Through(std::string_view name) {
    [[maybe_unused]] bool found = name.empty();
    while (next_ < rows_.size()) {
        // The cursor moves before the row is built, so a row skipped for a missing parent is not
        // tried again.
        const PanelRow& row = rows_[next_++];
        GameObject* parentGo = Get(row.parent);
        if (!HEXPOP_ASSERT(parentGo && "a row's parent comes before it")) continue;
        BuildRow(row, &parentGo->transform());
        if (!name.empty() && row.name == name) {
            found = true;
            break;
        }
    }
    HEXPOP_ASSERT(found && "no row of that name after the last one built");
}

GameObject* PanelLayout::Get(std::string_view path) const {
    if (path.empty()) return root_;
    engine::Transform* t = root_->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

// Null both when no object has the path and when the object lacks the component; Text and Button
// work the same way.
ui::Image* PanelLayout::Image(std::string_view path) const {
    GameObject* go = Get(path);
    return go ? go->GetComponent<ui::Image>() : nullptr;
}

ui::Text* PanelLayout::Text(std::string_view path) const {
    GameObject* go = Get(path);
    return go ? go->GetComponent<ui::Text>() : nullptr;
}

ui::Button* PanelLayout::Button(std::string_view path) const {
    GameObject* go = Get(path);
    return go ? go->GetComponent<ui::Button>() : nullptr;
}

GameObject* PanelLayout::BuildRow(const PanelRow& r, engine::Transform* parent) {
    // An anchored row is created at zero, because Anchor places it from r.pos further down.
    const engine::Vec2 pos = r.anchored ? engine::Vec2{} : r.pos;
    GameObject* go = nullptr;
    ui::Image* image = nullptr;
    switch (r.kind) {
        case PanelRow::Layer: go = UiKit::Layer(r.name, parent); break;
        case PanelRow::Mask: image = UiKit::Mask(parent, r.name); break;
        case PanelRow::Object: go = ui::CreateUiObject(r.name, parent, r.size, pos); break;
        case PanelRow::Box:
            image = UiKit::Box(parent, r.name, r.size, pos, r.sprite ? r.sprite : "sprites/ui/panel");
            break;
        case PanelRow::Picture: image = UiKit::Picture(parent, r.name, r.sprite, r.size, pos); break;
        case PanelRow::Label: {
            ui::Text* t = UiKit::Label(parent, r.name, r.term, r.size, pos, r.fontSize ? r.fontSize : 48, r.color);
            if (r.text) t->text = r.text;
            if (r.outline) {
                t->outline.enabled = true;
                t->outline.color = r.outlineColor;
                t->outline.distance = r.outlineDistance;
            }
            go = t->gameObject();
            break;
        }
        case PanelRow::TextButton:
            go = UiKit::TextButton(parent, r.name, r.term, r.size, pos, r.sprite ? r.sprite : "sprites/ui/button_green",
                                   r.fontSize ? r.fontSize : 52)
                     ->gameObject();
            break;
        case PanelRow::IconButton: go = UiKit::IconButton(parent, r.name, r.sprite, r.size, pos)->gameObject(); break;
    }
    // Some kit calls return the component and others the object; from here on `go` stands for
    // both.
    if (image) go = image->gameObject();
    // White means no tint was asked for, so the colour the kit gave the image stays.
    if (r.tint != engine::Color::White() || !r.raycast) {
        if (!image) image = go->GetComponent<ui::Image>();
        if (HEXPOP_ASSERT(image && "a tint or click-through needs an image")) {
            if (r.tint != engine::Color::White()) image->color = r.tint;
            if (!r.raycast) image->raycastTarget = false;
        }
    }
    if (r.anchored) UiKit::Anchor(go, r.anchorMin, r.anchorMax, r.pivot, r.pos);
    if (r.rotation != 0) go->transform().SetLocalRotation(r.rotation);
    if (r.shrunk) go->transform().SetLocalScale({0, 0, 1});
    if (r.primary && HEXPOP_ASSERT(go->GetComponent<ui::Button>() && "only a button is a default"))
        go->AddComponent<DefaultButton>();
    // Comes last, so components and placement are set before the object is switched off.
    if (!r.active) go->SetActive(false);
    return go;
}
