#pragma once
// The remote configuration store of the platform bridge: the values the
// native side pushes with FireBaseRemoteConfigData, by key. Absent until the
// first payload; a later payload merges into it (same key: the later record,
// with a fresh parse cache, replaces the earlier). Not saved. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/framework/fbc_data.hpp"
#include "src/framework/zel_array.hpp"

class RemoteConfig {
public:
    using Store = std::map<std::string, std::shared_ptr<FBCData>, std::less<>>;

    // Payload: {"mValue": [FBCData…], "mType": n (unused)}. Creates the store
    // if it is absent and writes the gated line "RemoteConfig-<payload>",
    // then parses the payload once. One that does not parse is dropped whole:
    // false, with the reason in `error` (or, without `error`, a warning line);
    // entries without a key are skipped.
    bool FireBaseRemoteConfigData(std::string_view dataStr, std::string* error = nullptr);
    // The payload as records; nullopt when it does not parse.
    static std::optional<ZelArray<std::optional<FBCData>>> ParsePayload(std::string_view dataStr,
                                                                        std::string* error = nullptr);

    int32_t GetConfigInt(std::string_view key);
    int64_t GetConfigLong(std::string_view key);
    double GetConfigDouble(std::string_view key);
    bool GetConfigBool(std::string_view key);
    std::string GetConfigStr(std::string_view key) const;
    std::string GetConfigJson(std::string_view key) const { return GetConfigStr(key); }
    int32_t GetConfigOldLong(std::string_view key) const;
    FBCData* GetFBCData(std::string_view key) const;

    bool HasStore() const { return mConfigData.has_value(); }
    const std::optional<Store>& Data() const { return mConfigData; }
    void Clear() { mConfigData.reset(); }

private:
    std::optional<Store> mConfigData;
};
