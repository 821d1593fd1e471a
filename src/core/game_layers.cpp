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
    engine::Physics2D::IgnoreLayerCollision(kBallIndex, kWallIndex);
    engine::Physics2D::IgnoreLayerCollision(kWallIndex, kWallIndex);
    return ok;
}
