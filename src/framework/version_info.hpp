#pragma once
// Version information of a platform build, parsed from its version asset
// (assets/config/version_info_android.json is the one read). JSON keys are the
// member names; missing keys keep their defaults.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VersionInfo {
public:
    bool ForceGameUpdate = false;
    std::string LatestGameVersion;
    std::string InternalGameVersion;
    int32_t InternalResourceVersion = 0;
    std::string GameUpdateUrl;
    std::string GameUpdateTestUrl;
    int32_t VersionListLength = 0;
    int32_t VersionListHashCode = 0;
    int32_t VersionListZipLength = 0;
    int32_t VersionListZipHashCode = 0;

    static std::optional<VersionInfo> Parse(std::string_view text, std::string* error = nullptr);
};
