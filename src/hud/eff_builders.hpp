#pragma once
// Builders of the effect templates, one per template (see eff_templates.hpp
// for the names). Each builds the whole effect under `parent` and returns
// its root, named after the template.
#include "engine/core/game_object.hpp"

namespace eff {

using Parent = engine::Transform*;

// Board effects (eff_board_effects.cpp).
engine::GameObject* Posui(Parent parent, int colour);  // ball shatter of colour 1..7
engine::GameObject* Sparkle18(Parent parent);
engine::GameObject* SmallBomb(Parent parent);
engine::GameObject* BigBomb(Parent parent);
engine::GameObject* Lightning24(Parent parent);
engine::GameObject* Lightning25(Parent parent);
engine::GameObject* Stone31(Parent parent);
engine::GameObject* BubblePop(Parent parent);
engine::GameObject* QuestionPop(Parent parent);
engine::GameObject* BallSpawn(Parent parent);
engine::GameObject* RainbowArea(Parent parent);
engine::GameObject* RainbowBreak(Parent parent);
engine::GameObject* DartHit(Parent parent);
engine::GameObject* PrepareMarker(Parent parent);
engine::GameObject* BallTrail(Parent parent);

// Show effects (eff_show_effects.cpp).
engine::GameObject* Meteor(Parent parent);
engine::GameObject* ChargeTrail(Parent parent);
engine::GameObject* ChargeBurst(Parent parent);
engine::GameObject* Fireworks(Parent parent);
engine::GameObject* CheerSmall(Parent parent);
engine::GameObject* CheerBig(Parent parent);
engine::GameObject* Balloons(Parent parent);
engine::GameObject* LuckyBag(Parent parent, int prize);  // 1 laser, 2 three shots, 3 one more ball
engine::GameObject* Thunder(Parent parent);
engine::GameObject* BigSmoke(Parent parent);
engine::GameObject* Heart(Parent parent);

}  // namespace eff
