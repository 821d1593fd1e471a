#pragma once
// The placement keys of the game's adverts, by role. The values are build
// configuration shared with the native side: the advert table of the
// framework configuration (assets/config/zel_config.json). A key is two
// lower-case letters, an underscore and three digits ("rv_001"); a missing or
// malformed key is reported with ZelDebug::Error and reads as empty text, so
// nothing malformed reaches the native side.
#include <string>
#include <string_view>

class AdPlacements {
public:
    static constexpr const char* kBanner = "BannerPlacement";
    static constexpr const char* kHeartRefill = "HeartRefillPlacement";
    static constexpr const char* kExtraBalls = "ExtraBallsPlacement";
    static constexpr const char* kChargeOffer = "ChargeOfferPlacement";
    static constexpr const char* kFailureInterstitial = "FailureInterstitialPlacement";
    static constexpr const char* kSuccessInterstitial = "SuccessInterstitialPlacement";
    static constexpr const char* kExitInterstitial = "ExitInterstitialPlacement";

    static std::string Banner() { return Get(kBanner); }                            // AT_Banner_Bottom
    static std::string HeartRefill() { return Get(kHeartRefill); }                  // AT_RewardVideo
    static std::string ExtraBalls() { return Get(kExtraBalls); }                    // AT_RewardVideo
    static std::string ChargeOffer() { return Get(kChargeOffer); }                  // AT_RewardVideo
    static std::string FailureInterstitial() { return Get(kFailureInterstitial); }  // AT_Interstitial
    static std::string SuccessInterstitial() { return Get(kSuccessInterstitial); }  // AT_Interstitial
    static std::string ExitInterstitial() { return Get(kExitInterstitial); }        // AT_Interstitial

    static bool IsValidKey(std::string_view key);
    // The configured key of `configKey`, checked.
    static std::string Get(std::string_view configKey);
};
