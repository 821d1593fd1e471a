/*
 * Reads a placement key from the framework configuration and lets it through only in the expected
 * form; otherwise the caller gets empty text after a logged error.
 */
#include "src/framework/ad_placements.hpp"

#include "src/framework/game_entry_base.hpp"
#include "src/framework/zel_config_component.hpp"
#include "src/framework/zel_debug.hpp"

bool AdPlacements::IsValidKey(std::string_view key) {
    // The length is tested first, so the indexing here and in the loops stays in range. In
    // "rv_001" the underscore is at 2 and the digits at 3 to 5.
    if (key.size() != 6 || key[2] != '_') return false;
    for (size_t i = 0; i < 2; ++i)
        if (key[i] < 'a' || key[i] > 'z') return false;
    for (size_t i = 3; i < 6; ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

std::string AdPlacements::Get(std::string_view configKey) {
    ZelConfigComponent* cfg = GameEntryBase::ZelConfig;
    if (!cfg) {
        ZelDebug::Error(
            ZelDebug::Format("Advert placement '{0}': the framework configuration is not published", configKey));
        return {};
    }
    std::string key = cfg->AdConfigStr(configKey);
    if (IsValidKey(key)) return key;
    ZelDebug::Error(ZelDebug::Format(
        "Advert placement '{0}' is '{1}' in the advert table: a placement key is two lower-case letters, an "
        "underscore and three digits (like \"rv_001\")",
        configKey, key));
    return {};
}
