#pragma once
// Build information, parsed from the build-information asset
// (assets/config/build_info.json). JSON keys are the member names with or
// without the "m" prefix ("GameVersion" or "mGameVersion"); missing keys keep
// their defaults. Each member has a read-write accessor without the prefix.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class BuildInfo {
public:
    std::string mGameVersion;
    int32_t mInternalGameVersion = 0;
    std::string mNewVersion;
    std::string mResourceVersionName;
    std::string mCheckVersionUrl, mCheckVersionIosUrl, mCheckVersionAndroidUrl;
    std::string mStandaloneAppUrl, mIosAppUrl, mAndroidAppUrl;
    int32_t mStronger = 0;
    int32_t mShenhe = 0;
    std::string mEND_OF_JSON;

    std::string& GameVersion() { return mGameVersion; }
    int32_t& InternalGameVersion() { return mInternalGameVersion; }
    std::string& NewVersion() { return mNewVersion; }
    std::string& ResourceVersionName() { return mResourceVersionName; }
    std::string& CheckVersionUrl() { return mCheckVersionUrl; }
    std::string& CheckVersionIosUrl() { return mCheckVersionIosUrl; }
    std::string& CheckVersionAndroidUrl() { return mCheckVersionAndroidUrl; }
    std::string& StandaloneAppUrl() { return mStandaloneAppUrl; }
    std::string& IosAppUrl() { return mIosAppUrl; }
    std::string& AndroidAppUrl() { return mAndroidAppUrl; }
    int32_t& Stronger() { return mStronger; }
    int32_t& Shenhe() { return mShenhe; }
    std::string& END_OF_JSON() { return mEND_OF_JSON; }

    // nullopt (and the reason in `error`) when the text is not a JSON object
    // or a member has the wrong kind of value.
    static std::optional<BuildInfo> Parse(std::string_view text, std::string* error = nullptr);
};
