#pragma once
// Build information and the framework's default dictionary, from text assets
// (resource paths under assets/config). Only the Android version record is
// read, as on a device; the others are carried.
#include <optional>
#include <string>

#include "src/framework/build_info.hpp"
#include "src/framework/framework_component.hpp"
#include "src/framework/version_info.hpp"

class BuiltinDataComponent : public FrameworkComponent {
public:
    // Resource paths of the text assets.
    std::string m_BuildInfoTextAsset = "config/build_info";
    std::string m_DefaultDictionaryTextAsset = "config/default_dictionary";
    std::string mWinBuildInfoTextAsset = "config/version_info_windows";
    std::string mIosBuildInfoTextAsset = "config/version_info_ios";
    std::string mAndroidBuildInfoTextAsset = "config/version_info_android";

    std::optional<BuildInfo> m_BuildInfo;
    std::optional<VersionInfo> mVersionInfo;
    const std::optional<BuildInfo>& GetBuildInfo() const { return m_BuildInfo; }
    const std::optional<VersionInfo>& GetVersionInfo() const { return mVersionInfo; }

    void InitBuildInfo();
    void InitDefaultDictionary();
};
