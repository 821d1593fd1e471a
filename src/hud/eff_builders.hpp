#pragma once
// The definitions of the effect templates, one per template (see
// eff_templates.hpp for the names); eff::Build turns one into its objects.
#include "src/hud/eff_def.hpp"

namespace eff {

// Board effects (eff_board_effects.cpp).
extern const EffectDef kPosui;  // ball shatter, in the colour it is built for
extern const EffectDef kSparkle18;
extern const EffectDef kSmallBomb;
extern const EffectDef kBigBomb;
extern const EffectDef kLightning24;
extern const EffectDef kLightning25;
extern const EffectDef kStone31;
extern const EffectDef kBubblePop;
extern const EffectDef kQuestionPop;
extern const EffectDef kBallSpawn;
extern const EffectDef kRainbowArea;
extern const EffectDef kRainbowBreak;
extern const EffectDef kDartHit;
extern const EffectDef kPrepareMarker;
extern const EffectDef kBallTrail;

// Show effects (eff_show_effects.cpp).
extern const EffectDef kMeteor;
extern const EffectDef kChargeTrail;
extern const EffectDef kChargeBurst;
extern const EffectDef kFireworks;
extern const EffectDef kCheerSmall;
extern const EffectDef kCheerBig;
extern const EffectDef kBalloons;
extern const EffectDef kLuckyBagLaser;       // prize 1
extern const EffectDef kLuckyBagThreeShots;  // prize 2
extern const EffectDef kLuckyBagBall;        // prize 3: one more ball
extern const EffectDef kThunder;
extern const EffectDef kBigSmoke;
extern const EffectDef kHeart;

}  // namespace eff
