#pragma once
// Builds an effect template from its definition (eff_def.hpp).
#include "engine/core/game_object.hpp"
#include "src/hud/eff_def.hpp"

namespace eff {

// The whole effect under `parent`; returns its root, named def.name. `ball`
// is the colour that Ball tints take.
engine::GameObject* Build(const EffectDef& def, engine::Transform* parent, engine::Color ball = engine::Color::White());

}  // namespace eff
