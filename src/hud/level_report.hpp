#pragma once
// What the result panels share: the "level" and "residual" parameters of
// their analytics events, the tutorial steps of level 1 sent once, the
// tutorial flags of the preferences store, and the advert requests.
//
// A rewarded advert is earned exactly when its answer's status is
// CALL_SUCCESS; any other answer (failed, not ready, refused by the advert
// lock) opens MsgPanel with "AD Loading..." and grants nothing. An
// interstitial goes on whatever its answer. Without a platform bridge no
// advert can be asked for: a rewarded offer shows "AD Loading...", an
// interstitial goes on at once.
#include <functional>
#include <string>

#include "src/framework/ads_type.hpp"

class LevelReport {
public:
    static constexpr const char* kAdLoading = "AD Loading...";

    // Sets "level" (the game service's CurStage) and "residual" (the level
    // controller's GetResidualOfLine, "0" without a level), then sends `event`.
    static void SendWithResidual(const std::string& event);
    // On level 1, sends steps[sub-level - 1] once per installation (an empty
    // entry or a sub-level past the list sends nothing).
    static void TutorialStep(std::initializer_list<const char*> steps);
    // On level 1-7 the preferences key "XS7", on level 2-1 "XS16", set to 1 when not set yet.
    static void MarkTutorialLevels();

    static void Rewarded(const std::string& placement, std::function<void()> earned);
    static void Interstitial(const std::string& placement, std::function<void()> then);
};
