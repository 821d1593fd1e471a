#pragma once

#include "tools/sfx_baker/signal.hpp"

// Reward sounds and short jingles (up to 3 s), one per catalogue clip.
namespace hexpop::sfx {

Signal EnergyFull();          // power-up rise ending in a bright chord
Signal ItemObtained();        // quick rising bell arpeggio
Signal StarEarned(int star);  // star 1, 2, 3: sparkle arpeggio, each higher
Signal DiamondChime();
Signal GoalChime();            // a rescued cat: two-note chime
Signal Countdown();            // three ticks and a go
Signal BigCheer();             // crowd swell with whistles and claps
Signal Firework(int variant);  // variant 1..3
Signal VictoryFanfare();
Signal DefeatPhrase();      // sad descending "wah wah wah waah"
Signal ComboChime();        // the combo badge popping: a quick bright upward pair
Signal LastShotsWarning();  // two soft low-high pulses: mind the last balls
Signal IntroCard();         // a stage's card sweeping in, landing on a bell chord

}  // namespace hexpop::sfx
