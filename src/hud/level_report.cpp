/*
 * Sends the level's analytics events and asks for adverts on behalf of the result panels, through
 * the platform object held by GameEntry. Each call reads the level state afresh and keeps nothing
 * between calls. Callers pass what should happen next as a function, which travels with the advert
 * request and runs when the answer comes.
 */
#include "src/hud/level_report.hpp"

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "engine/storage/preferences.hpp"
#include "src/core/global_data.hpp"
#include "src/framework/ad_param_struct.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/zel_ad_data.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/play/game_play.hpp"

void LevelReport::SendWithResidual(const std::string& event) {
    PlatformComponent* p = GameEntry::Platform;
    if (!p) return;
    // The cast to float keeps the text short: a third is sent as 0.33333334 and not with the
    // digits of a double.
    const double residual = GamePlay::Instance ? GamePlay::Instance->GetResidualOfLine() : 0.0;
    p->SetParam("level", std::to_string(GameService::Instance()->CurStage));
    p->SetParam("residual", fmt::format("{}", static_cast<float>(residual)));
    p->OnEvent(event);
}

void LevelReport::TutorialStep(std::initializer_list<const char*> steps) {
    PlatformComponent* p = GameEntry::Platform;
    const int sub = GlobalData::sub_level();
    // The range test must come before the lookup. With three steps, sub-level 2 reads entry 1 and
    // sub-level 4 leaves here.
    if (!p || GlobalData::level() != 1 || sub < 1 || sub > static_cast<int>(steps.size())) return;
    const char* step = steps.begin()[sub - 1];
    if (step && *step) p->OnEventOnce(step);
}

void LevelReport::MarkTutorialLevels() {
    const char* key = GlobalData::level() == 1 && GlobalData::sub_level() == 7   ? "XS7"
                      : GlobalData::level() == 2 && GlobalData::sub_level() == 1 ? "XS16"
                                                                                 : nullptr;
    // A key that is absent reads as 0; any other stored value is left as it is.
    if (key && engine::Preferences::GetInt(key, 0) == 0) engine::Preferences::SetInt(key, 1);
}

void LevelReport::Rewarded(const std::string& placement, std::function<void()> earned) {
    PlatformComponent* p = GameEntry::Platform;
    if (!p) {
        UIManager::Show(PanelKey::MsgPanel, std::string(kAdLoading));
        return;
    }
    AdParamStruct request;
    request.mCpPlaceId = placement;
    request.mType = AdsType::AT_RewardVideo;
    // The callback is moved into the closure because the answer may come after this function has
    // returned. An empty callback is allowed.
    p->ShowConfigAd(request, PlatformComponentBase::AdResult([earned = std::move(earned)](const ZelAdData& answer) {
                        if (answer.mStatus == CallBackStatus::CALL_SUCCESS) {
                            if (earned) earned();
                        } else {
                            UIManager::Show(PanelKey::MsgPanel, std::string(kAdLoading));
                        }
                    }));
}

void LevelReport::Interstitial(const std::string& placement, std::function<void()> then) {
    PlatformComponent* p = GameEntry::Platform;
    if (!p) {
        if (then) then();
        return;
    }
    AdParamStruct request;
    request.mCpPlaceId = placement;
    request.mType = AdsType::AT_Interstitial;
    // The answer is ignored, so the caller's flow continues after a failed advert too.
    p->ShowConfigAd(request, [then = std::move(then)](ZelModelBase*) {
        if (then) then();
    });
}
