/*
 * Applies the game's own switches to calls that otherwise go on to PlatformComponentBase, and
 * takes in messages from the platform. GetTestConfig can set m_IsSkipAd, which ShowConfigAd reads
 * to grant an advert without showing it; Vibrate asks GameService first. OnEvent and OnEventOnce
 * both send what has been put in ParamDict and then empty it, so parameters have to be filled in
 * before each call.
 */
#include "src/framework/platform_component.hpp"

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/storage/json_reader.hpp"
#include "engine/storage/preferences.hpp"
#include "src/framework/ad_placements.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_interface.hpp"
#include "src/framework/zel_ad_data.hpp"
#include "src/framework/zel_debug.hpp"

void PlatformComponent::ShowConfigAd(const AdParamStruct& s, CallBack callBack) {
    ZelDebug::Log("播放" + AdsTypes::Name(s.mType) + "广告");
    if (m_IsSkipAd) {
        engine::Trace::Write("platform_skipped", {{"type", static_cast<int32_t>(s.mType)}, {"placeId", s.mCpPlaceId}});
        if (callBack) {
            // Lives on the stack and the callback runs before this method returns, so the callback
            // must not keep the pointer.
            ZelAdData granted(s.mType, CallBackStatus::CALL_SUCCESS);
            callBack(&granted);
        }
        return;
    }
    PlatformComponentBase::ShowConfigAd(s, std::move(callBack));
}

void PlatformComponent::AdStatusListen(std::string_view json) {
    // Progress of an advert: read, and of no further use to the game.
    PlatformComponentBase::AdStatusListen(json);
}

void PlatformComponent::OnVideoAdReward(std::string_view json) { PlatformComponentBase::OnVideoAdReward(json); }

void PlatformComponent::Vibrate(int timeMillis) {
    if (!GameService::Instance()->ZhenDongOn) return;
    PlatformComponentBase::Vibrate(timeMillis);
}

void PlatformComponent::EnterForeground(std::string_view) { RecoveryCheckNetWork(); }

// The message's arrival is the signal; its text is ignored.
void PlatformComponent::InitSDKFinish(std::string_view) { GameEntry::InitSDKFinished = true; }

void PlatformComponent::GetTestConfig(std::string_view json) {
    std::string why = "not a JSON object";
    std::optional<nlohmann::json> parsed = engine::JsonReader::Parse(json, &why);
    // `why` is passed on only when parsing failed; text that parses to something else, such as
    // [1], gets the fixed message.
    if (!parsed || !parsed->is_object()) return DropMessage("GetTestConfig", parsed ? "not a JSON object" : why, json);
    const nlohmann::json& j = *parsed;
    auto gm = j.find("IsGM"), skip = j.find("IsSkipAd");
    // Both keys are optional, and both are checked before either is stored: {"IsGM": true,
    // "IsSkipAd": 1} is dropped whole and leaves m_IsGM as it was.
    if ((gm != j.end() && !gm->is_boolean()) || (skip != j.end() && !skip->is_boolean()))
        return DropMessage("GetTestConfig", "IsGM and IsSkipAd must be bools", json);
    if (gm != j.end()) m_IsGM = gm->get<bool>();
    if (skip != j.end()) m_IsSkipAd = skip->get<bool>();
}

void PlatformComponent::InitBanner() {
    AdParamStruct s;
    s.mCpPlaceId = AdPlacements::Banner();
    s.mType = AdsType::AT_Banner_Bottom;
    // Goes through ShowConfigAd, so m_IsSkipAd suppresses the banner too; the null callback is
    // tested for there.
    ShowConfigAd(s, nullptr);
}

void PlatformComponent::SwitchBanner(const std::string&, bool) {}

void PlatformComponent::CloseAd(AdsType type) {
    engine::Trace::Write("platform", {{"op", "closeAd"}, {"type", static_cast<int32_t>(type)}});
    Implementation()->CloseAd(type);
}

void PlatformComponent::OnEvent(const std::string& eventName) {
    SendEvent(eventName, &ParamDict, false);
    ParamDict.clear();
}

void PlatformComponent::OnEventOnce(const std::string& eventName) {
    // The event name doubles as the preferences key, and any non-zero value means already sent.
    // The parameters are cleared even then, or they would go out with the next event.
    if (engine::Preferences::GetInt(eventName, 0) != 0) {
        ParamDict.clear();
        return;
    }
    // A file that must not be saved over was reported when it was read.
    if (!engine::Preferences::SetInt(eventName, 1) && !engine::Preferences::SaveBlocked())
        engine::Log::Warning(ZelDebug::FormatLine("OnEventOnce: '" + eventName +
                                                      "' could not be written to the preferences file yet; it is "
                                                      "kept in memory and written with the next change",
                                                  {}));
    // Sent even when the write failed, so a storage problem does not lose the event.
    SendEvent(eventName, &ParamDict, false);
    ParamDict.clear();
}
