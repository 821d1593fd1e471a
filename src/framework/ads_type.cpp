/*
 * Gives advert kinds their text names and sorts them into groups. The groups overlap, so a kind
 * such as AT_RewardVideo is in two of them, while AT_Native is in none.
 */
#include "src/framework/ads_type.hpp"

std::string AdsTypes::Name(AdsType type) {
    switch (type) {
        case AdsType::None: return "None";
        case AdsType::AT_Banner_Top: return "AT_Banner_Top";
        case AdsType::AT_Banner_Bottom: return "AT_Banner_Bottom";
        case AdsType::AT_Interstitial: return "AT_Interstitial";
        case AdsType::AT_RewardVideo: return "AT_RewardVideo";
        case AdsType::AT_Native: return "AT_Native";
        case AdsType::AT_FullScreenVideo: return "AT_FullScreenVideo";
        case AdsType::AT_SplashAd: return "AT_SplashAd";
        case AdsType::AT_NativeBanner: return "AT_NativeBanner";
        case AdsType::AT_Banner_Native_Top: return "AT_Banner_Native_Top";
        case AdsType::AT_Interstitial_Graphic: return "AT_Interstitial_Graphic";
        case AdsType::AT_Interactive: return "AT_Interactive";
        case AdsType::AT_Reward_IntVideo: return "AT_Reward_IntVideo";
        case AdsType::AT_Native_Int: return "AT_Native_Int";
        case AdsType::Cross_Card: return "Cross_Card";
        case AdsType::Cross_Folder: return "Cross_Folder";
        case AdsType::Cross_Icon: return "Cross_Icon";
        case AdsType::Cross_Icons: return "Cross_Icons";
        case AdsType::Cross_Float: return "Cross_Float";
        case AdsType::IA_Icon: return "IA_Icon";
        case AdsType::H5GameIcon: return "H5GameIcon";
    }
    // Reached when the number matches no enumerator, as can happen after a cast from an integer:
    // 99 gives "99".
    return std::to_string(static_cast<int32_t>(type));
}

bool AdsTypes::IsFullScreen(AdsType type) {
    return type == AdsType::AT_Interstitial || type == AdsType::AT_RewardVideo || type == AdsType::AT_FullScreenVideo ||
           type == AdsType::AT_Reward_IntVideo;
}

// AT_Banner_Native_Top is left out despite its name, so callers get false for it.
bool AdsTypes::IsBanner(AdsType type) {
    return type == AdsType::AT_Banner_Top || type == AdsType::AT_Banner_Bottom || type == AdsType::AT_NativeBanner;
}

// The same list as IsFullScreen without AT_FullScreenVideo, so that kind counts as full screen but
// not as video here. A new kind has to be weighed for both lists.
bool AdsTypes::IsVideo(AdsType type) {
    return type == AdsType::AT_Interstitial || type == AdsType::AT_RewardVideo || type == AdsType::AT_Reward_IntVideo;
}
