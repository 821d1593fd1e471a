/*
 * Keeps a symbol child on coloured balls, both on the board and in the shooter, and swaps the
 * aiming dots for symbol versions while the player's setting is on. LateUpdate drives it: it reads
 * the setting, passes board objects and bullets to Mark, then calls Dots. Mark creates a symbol
 * once and later only hides or updates it, while applied_ and dotsOn_ carry the state between
 * frames.
 */
#include "src/play/color_symbols.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/extention.hpp"
#include "src/core/global_data.hpp"
#include "src/core/tile_center.hpp"
#include "src/meta/player_data.hpp"
#include "src/play/game_play.hpp"
#include "src/play/tile_templates.hpp"
#include "src/shooter/bullet_control.hpp"

bool ColorSymbols::On() { return GlobalData::pData && GlobalData::pData->ColorSymbolsOn; }

// Maps a tile id to a colour from 1 to 7, going through CatBall first; any other result becomes 0,
// which Mark takes as "no symbol".
int ColorSymbols::ColourOf(int32_t id) {
    const int c = TileCenter::CatBall(id);
    return c >= 1 && c <= 7 ? c : 0;
}

std::string ColorSymbols::SymbolSprite(int colour) { return fmt::format("sprites/symbol/symbol_{}", colour); }

void ColorSymbols::LateUpdate() {
    const bool on = On();
    // Costs nothing until the setting is first on. From then on the pass also runs while it is
    // off, so that symbols already made get hidden.
    if (!on && !applied_) return;
    applied_ = true;
    if (GamePlay* play = GamePlay::Instance; play && play->map) {
        engine::Tilemap& map = *play->map;
        map.ForEachTile([&](engine::Vec3Int cell, const engine::TileData&, engine::GameObject* go) {
            if (!go) return;
            const int32_t id = Extention::TileId(map, cell).value_or(0);
            Mark(go, on ? ColourOf(id) : 0, id >= TileCenter::ID_红猫 && id <= TileCenter::ID_紫猫);
        });
    }
    if (BulletControl* bc = BulletControl::Instance) {
        for (const auto& ball : bc->Bullets())
            if (Bullet* b = ball.Get()) Mark(b->gameObject(), on ? ColourOf(b->id) : 0, false);
    }
    Dots(on);
}

void ColorSymbols::Mark(engine::GameObject* ball, int colour, bool cat) {
    engine::Transform* found = ball->transform().Find(kChild);
    // Colour 0 hides an existing symbol but never creates one.
    if (!colour) {
        if (found) found->gameObject()->SetActive(false);
        return;
    }
    engine::SpriteRenderer* sr = nullptr;
    if (!found) {
        engine::GameObject* go = engine::GameObject::Create(kChild, &ball->transform());
        sr = go->AddComponent<engine::SpriteRenderer>();
        sr->SetSortingLayerName(TileTemplates::kSortingLayer);
        sr->sortingOrder = kSortingOrder;
        found = &go->transform();
    } else {
        sr = found->gameObject()->GetComponent<engine::SpriteRenderer>();
        found->gameObject()->SetActive(true);
    }
    if (!sr) return;
    engine::SpritePtr sprite = engine::Sprite::Load(SymbolSprite(colour));
    if (sr->sprite != sprite) sr->sprite = sprite;
    // The grey sweep tints every picture of a cell: the symbol keeps its own.
    sr->color = engine::Color::White();
    const float span = 2 * TileTemplates::kBallRadius * kBallShare;
    // Fits the picture's width to the span whatever its own size: a span of 0.5 and a width of 2
    // give 0.25. Without a sprite the scale stays 1.
    const float scale = sprite ? span / sprite->size().x : 1.0f;
    found->SetLocalScale({scale, scale, 1});
    found->SetLocalPosition({0, cat ? -kCatDrop : 0.0f, 0});
}

void ColorSymbols::Dots(bool on) {
    // dotsOn_ changes only once a line has been found, so a switch made while there is none is
    // tried again on the next frame.
    if (on == dotsOn_) return;
    BulletControl* bc = BulletControl::Instance;
    TweenLine* dots = bc && bc->line ? bc->line->tLine.Get() : nullptr;
    if (!dots) return;
    dotsOn_ = on;
    if (on) {
        // Saved before the loop overwrites entries, since switching off restores this copy.
        plainDots_ = dots->sps;
        // Entry 0 stays plain, and a shorter list limits the loop: with 5 sprites, only 1 to 4 are
        // replaced.
        for (size_t id = 1; id < dots->sps.size() && id <= 7; ++id)
            dots->sps[id] = engine::Sprite::Load(fmt::format("sprites/shooter/dot_sym_{}", id));
    } else if (!plainDots_.empty()) {
        dots->sps = plainDots_;
    }
    // Now, not after the usual fade-in delay of a new colour.
    const int id = !bc->Bullets().empty() && bc->Bullets().front() ? bc->Bullets().front()->id : 0;
    // The front bullet's id doubles as the sprite index, or 0 when there is none; an id beyond the
    // list leaves the dots as they are.
    if (id >= 0 && static_cast<size_t>(id) < dots->sps.size()) dots->SetSprite(dots->sps[static_cast<size_t>(id)]);
}
