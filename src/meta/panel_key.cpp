/*
 * Converts between panel keys and their names through one table, so both directions agree.
 */
#include "src/meta/panel_key.hpp"

namespace {
// Indexed by the key's value, so the order must follow the enumeration: entry 3 is SurePanel.
constexpr std::string_view kPanelKeyNames[kPanelKeyCount] = {
    "FailedPanel",     "NoBulletPanel", "SuccessPanel", "SurePanel",      "AddHeartPanel",
    "GameTargetPanel", "ExitPanel",     "XSYD_1_Panel", "LeftTipPanel",   "ChargePropPanel",
    "MsgPanel",        "LanguagePanel", "NoNetPanel",   "IntroCardPanel",
};
}  // namespace

std::string_view PanelKeyName(PanelKey key) {
    auto i = static_cast<int32_t>(key);
    return i >= 0 && i < kPanelKeyCount ? kPanelKeyNames[i] : std::string_view{};
}

std::optional<PanelKey> PanelKeyFromName(std::string_view name) {
    // The match is exact, including case.
    for (int i = 0; i < kPanelKeyCount; ++i)
        if (kPanelKeyNames[i] == name) return static_cast<PanelKey>(i);
    return std::nullopt;
}
