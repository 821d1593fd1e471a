#include "src/play/ball_evil.hpp"

#include <fmt/format.h>

#include "src/framework/zel_debug.hpp"

bool Ball_Evil::ShowFace(std::string_view name) {
    engine::SpritePtr sprite;
    if (name == kFaceNormal) sprite = nomol_spr;
    else if (name == kFaceEat) sprite = eat_spr;
    else if (name == kFaceDead) sprite = dead_spr;
    auto* renderer = face.Get();
    if (!sprite || !renderer) {
        ZelDebug::LogWarning(fmt::format("Ball_Evil: no face \"{}\" to show (faces: normal, eat, dead)", name));
        return false;
    }
    renderer->sprite = std::move(sprite);
    return true;
}
