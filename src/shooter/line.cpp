/*
 * Draws the guide line in the form the flag selects and turns the other form off in the same call.
 * A changed flag therefore shows at the next SetPosition, not at once.
 */
#include "src/shooter/line.hpp"

#include "engine/core/game_object.hpp"
#include "src/core/tile_center.hpp"

void Line::ShowCorner(bool show, engine::Vec3 at) {
    engine::ParticleSystem* corner = guaijiao.Get();
    if (!corner) return;
    // Moved before it is switched on, so the effect does not appear at its old place.
    if (show) corner->transform().SetPosition(at);
    corner->gameObject()->SetActive(show);
}

void Line::Hide() {
    if (tLine) tLine->Hide();
    if (rLine) rLine->SetEnabled(false);
    ShowCorner(false);
}

void Line::SetPosition(const std::vector<engine::Vec3>& points) {
    if (isLineRenderer) {
        std::vector<engine::Vec3> laser = points;
        if (laser.size() >= 2) {
            const engine::Vec3 before = laser[laser.size() - 2];
            // Stretches the last segment from its start, on a copy that leaves the caller's points
            // alone: (0, 0) to (0, 10) ends at (0, 10.5).
            laser.back() = before + (laser.back() - before) * kLaserOvershoot;
        }
        if (rLine) {
            rLine->SetPositions(laser);
            rLine->SetEnabled(true);
        }
        // More than two points means the line bends; only the first bend, at index 1, gets the
        // effect.
        if (laser.size() > 2) ShowCorner(true, laser[1]);
        else ShowCorner(false);
        if (tLine) tLine->Hide();
    } else {
        if (rLine) rLine->SetEnabled(false);
        ShowCorner(false);
        if (tLine) tLine->SetPosition(points, true);
    }
}

void Line::SetSpriteId(int id) {
    if (!isLineRenderer) {
        if (tLine) tLine->SetSpriteId(id);
        return;
    }
    const engine::Color colour = TileCenter::GetBallColor(id);
    if (rLine) rLine->material.color = colour;
    if (guaijiao) {
        guaijiao->main.startColor = colour;
        guaijiao->main.startColor2 = colour;
    }
}
