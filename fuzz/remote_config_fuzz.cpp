// A remote configuration payload (the native message
// FireBaseRemoteConfigData) through RemoteConfig, every key then read as
// each type; each record must write and read back unchanged.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.hpp"
#include "src/framework/remote_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = (fuzz::QuietLogs(), true);
    (void)once;
    const std::string_view text = fuzz::Text(data, size);
    RemoteConfig config;
    std::string error;
    if (!config.FireBaseRemoteConfigData(text, &error)) return 0;
    // A second payload merges into the first.
    (void)config.FireBaseRemoteConfigData(R"({"mValue": [{"mKey": "merged", "mValue": "12"}]})");
    std::vector<std::string> keys;
    for (const auto& [key, record] : *config.Data()) keys.push_back(key);
    for (const std::string& key : keys) {
        (void)config.GetConfigStr(key);
        (void)config.GetConfigOldLong(key);
        (void)config.GetConfigInt(key);
        // The record caches its first typed read; read every type fresh too.
        for (int kind = 0; kind < 4; ++kind) {
            FBCData fresh = *config.GetFBCData(key);
            fresh.mIsAssign = false;
            switch (kind) {
                case 0: (void)fresh.Int(); break;
                case 1: (void)fresh.Long(); break;
                case 2: (void)fresh.Double(); break;
                default: (void)fresh.Bool(); break;
            }
        }
        const nlohmann::json written = config.GetFBCData(key)->ToJson();
        std::optional<FBCData> back = FBCData::FromJson(written);
        if (!back || back->ToJson() != written) std::abort();
    }
    return 0;
}
