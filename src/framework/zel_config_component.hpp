#pragma once
// The framework configuration (GameEntryBase::ZelConfig): text tables, the
// typed custom and advert tables, channel and version numbers. The values are
// the build's: read when the component wakes from the resource
// "config/zel_config" (assets/config/zel_config.json) and fixed afterwards.
// A missing or unreadable file is reported with ZelDebug::Error and leaves
// the defaults. Main thread only.
//
// Bool, text and object reads of a missing key give false, empty text and
// null. The other kinds must be present: a missing key is reported as a
// configuration error of the build and reads as zero (or empty).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "src/framework/framework_component.hpp"
#include "src/framework/zel_group.hpp"

enum class ZelLoadType { Text = 0, Bytes = 1, OnlyTextInEditor = 2, Json = 3 };

class ZelConfigComponent : public FrameworkComponent {
public:
    using TextTable = std::map<std::string, std::string, std::less<>>;
    using GroupTable = std::map<std::string, ZelGroup, std::less<>>;

    static constexpr const char* kResourcePath = "config/zel_config";
    // Framework notification id of UI events; LoadDictionary raises it with "Language".
    static constexpr int EID_UI_BASE = 90000;

    TextTable netConfigs;
    TextTable mAbTestDic;
    TextTable mQrConfigs;
    GroupTable mCustomDic;
    GroupTable mAdConfigDic;
    std::string ChannelName = "default";
    ZelLoadType LoadType = ZelLoadType::OnlyTextInEditor;
    int DataVersion = 1;
    int CodeVersion = 1;
    std::string VersionName = "1.0.0";
    int GameId = 1;
    bool IsDebugTestUrl = false;
    bool IsDebugDeviceID = false;
    bool IsDebugOpenId = false;
    std::string DebugDeviceUniqueID = "DebugDeviceUniqueID";
    std::string DebugOpenId = "zel-debug-open-id-0001";
    TextTable mTestDeviceIds;

    const TextTable& NetConfigs() const { return netConfigs; }
    const TextTable& AbTestDic() const { return mAbTestDic; }
    const TextTable& QrConfigs() const { return mQrConfigs; }
    const GroupTable& CustomDic() const { return mCustomDic; }
    const GroupTable& AdConfigDic() const { return mAdConfigDic; }
    const TextTable& TestDeviceIds() const { return mTestDeviceIds; }
    const std::string& OpenIdUniqueIdentifier() const { return DebugOpenId; }

    ZelLoadType GetLoadType() const;

    void Awake() override;
    // Replaces every value with those of the JSON text (assets/config/zel_config.json
    // shows the form). False, with an error line, when it does not parse; the
    // values are then left as they were.
    bool LoadFromText(std::string_view text);
    bool LoadFromResources(std::string_view resourcePath = kResourcePath);
    bool loaded() const { return loaded_; }

    bool CustomBool(std::string_view key) const;
    std::string CustomStr(std::string_view key) const;
    engine::GameObject* CustomObject(std::string_view key) const;
    int CustomInt(std::string_view key) const;
    float CustomFloat(std::string_view key) const;
    engine::Vec3 CustomVec3(std::string_view key) const;
    std::string CustomSprite(std::string_view key) const;
    std::string CustomFont(std::string_view key) const;

    bool AdConfigBool(std::string_view key) const;
    std::string AdConfigStr(std::string_view key) const;
    engine::GameObject* AdConfigObject(std::string_view key) const;
    int AdConfigInt(std::string_view key) const;
    float AdConfigFloat(std::string_view key) const;
    engine::Vec3 AdConfigVec3(std::string_view key) const;
    std::string AdConfigSprite(std::string_view key) const;
    std::string AdConfigFont(std::string_view key) const;

    // Binds an object entry to a live scene object (the views the simulated
    // platform builds); the entry reads the object from then on.
    bool BindObject(std::string_view key, engine::GameObject* go, bool advertTable);

    bool IsGM() const { return CustomBool("IsGM"); }
    bool IsDebug() const { return CustomBool("isDebug"); }
    bool IsLogLocalWriter() const { return CustomBool("LogLocalWriter"); }
    // False unless the configuration and the platform bridge are published;
    // then the bridge's debug flag, else "ShowNetLog".
    bool IsShowNetLog() const;
    // Set by the entry once the platform bridge exists: whether it is published
    // and whether its native debug flag is on.
    static std::function<bool()> platformPublished;
    static std::function<bool()> platformIsDebug;

    // This application's identifier of the device, the same on every run:
    // AppSpecificId of /etc/machine-id (else of an id made once and kept in
    // the preferences store). The machine id itself is never handed out.
    static std::string DeviceUniqueIdentifier();
    // HMAC-SHA256 of `machineId` keyed by this application's fixed id, in
    // lower-case hex: stable for one machine, unrelated between applications,
    // and the machine id cannot be read back from it.
    static std::string AppSpecificId(std::string_view machineId);

    // Loads the framework dictionary `dictionaryName` in the JSON form into
    // the framework localization (FrameworkDictionary).
    void LoadDictionary(std::string_view dictionaryName);
    // The resource path of a dictionary for a language and load type.
    static std::string DictionaryAssetName(std::string_view language, std::string_view dictionaryName,
                                           ZelLoadType loadType);

private:
    const ZelGroup* Find(const GroupTable& t, std::string_view key, std::string_view table, bool required) const;
    bool loaded_ = false;
    int dictionaryOk_ = 0, dictionaryFail_ = 0;
};
