#pragma once
// The landing preview: while the player aims, a faint ghost of the ball in
// the cell where the shot will settle. The cell is not guessed from the guide
// line: the flight itself is forecast in a copy of the physics world
// (Physics2D::Forecast) with the ball's own launch and contact rules (Bullet),
// and the end of that flight goes through the level's attach rule
// (GamePlay::AttachCell), so the ghost stands where the ball will.
//
// Shown only with the player's switch on (PlayerData::LandingPreviewOn),
// while the shooter aims (BulletControl::aiming) at a moment it could fire,
// for a ball that settles (not the dart), and while nothing but physics moves
// the board: a board sliding into place after a shot is carried by tweens,
// which the forecast cannot know of, so the ghost waits for it. (The shake of
// a landing moves only the balls' pictures: their colliders stay put.)
// Recomputed every frame while shown: a swinging board changes the answer
// even when the aim does not. With the switch off it does nothing at all.
//
// Owns its ghost (made the first time it shows); reads the shooter and the
// level controller through their Instance.
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite_renderer.hpp"

class BulletControl;

class LandingPreview : public engine::Behaviour {
public:
    static constexpr float kAlpha = 0.45f;
    static constexpr int kMaxSteps = 600;     // 10 s of flight at 1/60 s
    static constexpr int kSortingOrder = -1;  // under the balls around its cell

    // Whether the player's switch is on.
    static bool On();
    // The cell a shot of the first ball toward `target` (world) would settle
    // in if fired now: none for the dart, a ball lost at the bottom, a flight
    // that touches nothing, or no free cell near where it stops.
    static std::optional<engine::Vec3Int> Predict(const BulletControl& shooter, engine::Vec3 target);

    // The cell the ghost shows, while shown.
    const std::optional<engine::Vec3Int>& cell() const { return cell_; }
    engine::GameObject* ghost() const { return ghost_.Get(); }

    void LateUpdate() override;

private:
    void Show(const std::optional<engine::Vec3Int>& cell, int32_t id);

    engine::Ref<engine::GameObject> ghost_;
    engine::Ref<engine::SpriteRenderer> sprite_;
    std::optional<engine::Vec3Int> cell_;
};
