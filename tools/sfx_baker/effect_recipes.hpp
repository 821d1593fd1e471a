#pragma once

#include "tools/sfx_baker/signal.hpp"

// Short gameplay sounds (0.1–1.5 s), one per catalogue clip. Each returns the
// raw mono mix at a fixed length; the catalogue normalises levels.
namespace hexpop::sfx {

Signal BallBreak();       // glassy pop
Signal ManyBallsBreak();  // a rich run of pops
Signal BallImpact();      // soft thud
Signal ShotWhoosh();      // the shot leaving the launcher
Signal LauncherSwitch();  // ratchet click of the ball wheel
Signal ButtonClick();
Signal BubbleBallBreak();  // wet bubbly pop
Signal StoneBreak();       // crunchy rock
Signal LightningZap();
Signal SmallBomb();
Signal BigBomb();
Signal BigBombDouble();  // the second big-bomb variant: two blasts
Signal EvilBallEats();   // chomp and gulp
Signal DartThrow();      // swish and metallic ring
Signal QuestionBall();   // "hm?" rising blip
Signal RainbowChange();  // shimmering upward glissando
Signal PetSound();       // cute double chirp

}  // namespace hexpop::sfx
