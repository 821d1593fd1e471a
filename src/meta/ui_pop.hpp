#pragma once
// Small effects drawn on the UI canvas (the world's particle effects draw
// under the canvas, so panels carry their own): the heart that pops where
// refilled hearts land, and a copy of a picture.
#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct UiPop {
    // "eff_心" on the canvas: a heart at `worldPos` (UI world, screen pixels)
    // under `parent` that swells to 1.5, settles at 1.2 and fades out; gone after 1 s.
    static engine::GameObject* Heart(engine::Transform* parent, engine::Vec3 worldPos);
    // A new active image under `parent` with the sprite, colour, size and world
    // position of `proto` (its first child, drawn behind the rest).
    static engine::GameObject* CopyImage(engine::GameObject* proto, engine::Transform* parent);
};
