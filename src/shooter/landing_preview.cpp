/*
 * Shows where the aimed ball would settle, by running its flight ahead of time and placing a faint
 * copy of it in the resulting cell. LateUpdate decides each frame whether a preview is due, asks
 * Predict for the cell and passes the answer to Show, where an empty one hides the ghost. Predict
 * keeps no state and changes nothing in the shooter, while Show owns the ghost and the remembered
 * cell.
 */
#include "src/shooter/landing_preview.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/global_data.hpp"
#include "src/core/tile_center.hpp"
#include "src/meta/player_data.hpp"
#include "src/play/game_play.hpp"
#include "src/play/tile_templates.hpp"
#include "src/shooter/bullet_control.hpp"

namespace {
// Whether only physics moves the board now: the forecast copies the colliders
// where they stand, so a board sliding into place (its root tweened) or a
// ball's object tweened would meet the real flight elsewhere.
bool BoardAtRest(const GamePlay& play) {
    // A missing root only skips this test, but a missing map below counts as not at rest, as there
    // is nothing to land on.
    if (play.root_rans && engine::Tweens::IsTweening(play.root_rans->transform())) return false;
    if (!play.map) return false;
    bool rest = true;
    play.map->ForEachTile([&rest](engine::Vec3Int, const engine::TileData&, engine::GameObject* go) {
        // ForEachTile is not stopped early, so once a moving tile is found `rest` merely spares
        // the remaining lookups.
        if (rest && go && engine::Tweens::IsTweening(go->transform())) rest = false;
    });
    return rest;
}
}  // namespace

bool LandingPreview::On() { return GlobalData::pData && GlobalData::pData->LandingPreviewOn; }

// Each step that fails gives an empty result, which the caller treats as "no ghost". The order is
// launch, forecast to the first ending contact, then the attach rule on that contact.
std::optional<engine::Vec3Int> LandingPreview::Predict(const BulletControl& shooter, engine::Vec3 target) {
    const GamePlay* play = GamePlay::Instance;
    if (!play || shooter.Bullets().empty()) return std::nullopt;
    const Bullet* ball = shooter.Bullets().front().Get();
    if (!ball || TileCenter::IsFeiBiao(ball->id)) return std::nullopt;  // the dart settles nowhere
    const engine::ForecastLaunch launch = ball->LaunchToward(target);
    if (!launch.body) return std::nullopt;
    // Lost must end the flight as well as Stop; otherwise the forecast would run on past the point
    // where the real ball is gone and could report a later stop.
    auto ends = [](const engine::ForecastContact& c) {
        const engine::GameObject* other = c.collider->gameObject();
        if (!other) return false;
        const Bullet::Contact k = Bullet::ContactWith(*other);
        return k == Bullet::Contact::Stop || k == Bullet::Contact::Lost;
    };
    const std::optional<engine::ForecastContact> end = engine::Physics2D::Forecast(launch, kMaxSteps, ends);
    if (!end) return std::nullopt;
    engine::GameObject* other = end->collider->gameObject();
    if (!other || Bullet::ContactWith(*other) != Bullet::Contact::Stop) return std::nullopt;
    // As the ball reports its stop (Bullet::Triggler), carried onto the board as it stands now.
    const engine::Vec2 c = end->point;
    // Moves from the contact point toward the ball's centre by kStopFraction: 0 would give the
    // contact itself, 1 the centre. ToNow comes after, because both points belong to the moment of
    // impact, when a swinging board stands elsewhere.
    const engine::Vec2 pos = end->ToNow(c + (end->position - c) * Bullet::kStopFraction);
    const engine::Vec2 contact = end->ToNow(c);
    return play->AttachCell({pos.x, pos.y, 0}, *other, {contact.x, contact.y, 0});
}

void LandingPreview::LateUpdate() {
    std::optional<engine::Vec3Int> cell;
    int32_t id = 0;
    if (On()) {
        const BulletControl* bc = BulletControl::Instance;
        const GamePlay* play = GamePlay::Instance;
        const bool ready = bc && play && bc->aiming && bc->canshoot && !bc->awaiting_next && !bc->Bullets().empty() &&
                           bc->Bullets().front();
        // BoardAtRest walks the whole board, so it runs only when a shot could be taken; the
        // forecast comes last.
        if (ready && BoardAtRest(*play)) {
            cell = Predict(*bc, bc->aim_point);
            id = bc->Bullets().front()->id;
        }
    }
    Show(cell, id);
}

void LandingPreview::Show(const std::optional<engine::Vec3Int>& cell, int32_t id) {
    cell_ = cell;
    const GamePlay* play = GamePlay::Instance;
    if (!cell || !play || !play->map) {
        if (ghost_) ghost_->SetActive(false);
        return;
    }
    // Made on first need as a child of this object; sprite_ is set together with ghost_, so the
    // code below may use both.
    if (!ghost_) {
        engine::GameObject* go = engine::GameObject::Create("landing_ghost", &transform());
        go->transform().SetLocalScale({TileTemplates::kSpriteScale, TileTemplates::kSpriteScale, 1});
        sprite_ = go->AddComponent<engine::SpriteRenderer>();
        sprite_->SetSortingLayerName(TileTemplates::kSortingLayer);
        sprite_->sortingOrder = kSortingOrder;
        ghost_ = go;
    }
    // Looked up on each showing, since a swap changes the first ball under an unchanged aim. An id
    // without a tile leaves the previous look in place.
    if (const ObjTile* tile = TileCenter::GetTile(id)) {
        sprite_->sprite = engine::Sprite::Load(tile->m_Sprite);
        engine::Color colour = tile->m_Color;
        // Scales the tile's own alpha instead of replacing it: 1.0 becomes 0.45, and 0.8 becomes
        // 0.36.
        colour.a *= kAlpha;
        sprite_->color = colour;
    }
    // The board may stand turned (a swinging one): the ghost turns with it.
    ghost_->transform().SetPosition(play->map->GetCellCenterWorld(*cell));
    ghost_->transform().SetRotation(play->map->transform().rotation());
    ghost_->SetActive(true);
}
