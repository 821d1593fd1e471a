#include "src/core/game_layers.hpp"

#include <fmt/format.h>

#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_2d.hpp"
#include "src/framework/zel_debug.hpp"

bool GameLayers::Define() {
    using engine::LayerMask;
    bool ok = true;
    const std::pair<int, std::string_view> table[] = {
        {kBallIndex, kBall}, {kBulletIndex, kBullet}, {kWallIndex, kWall}};
    for (const auto& [index, name] : table) {
        if (LayerMask::LayerToName(index) == name) continue;
        if (!LayerMask::SetLayerName(index, std::string(name))) {
            ZelDebug::Error(fmt::format("collision layer {} cannot be named \"{}\": it is \"{}\"", index, name,
                                        LayerMask::LayerToName(index)));
            ok = false;
        }
    }
    engine::Physics2D::IgnoreLayerCollision(kBallIndex, kBallIndex);
    // Ball and Wall do collide: a resting board never touches the static
    // edges, but a swinging board's balls run into them, which is how its
    // edges (dead lines there) remove them.
    engine::Physics2D::IgnoreLayerCollision(kBallIndex, kWallIndex, false);
    engine::Physics2D::IgnoreLayerCollision(kWallIndex, kWallIndex);
    return ok;
}
