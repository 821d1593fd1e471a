#pragma once
// The pop-up panels UIManager opens, by key. The template of a panel is the
// resource "panel/" + the key's name ("panel/SurePanel"); the values are
// part of the contract (0-13).
#include <cstdint>
#include <optional>
#include <string_view>

enum class PanelKey : int32_t {
    FailedPanel = 0,
    NoBulletPanel = 1,
    SuccessPanel = 2,
    SurePanel = 3,        // payload SurePanelData
    AddHeartPanel = 4,    // payload none or AddHeartCallBackData
    GameTargetPanel = 5,  // payload the level's table row
    ExitPanel = 6,        // payload the scene name (std::string)
    XSYD_1_Panel = 7,
    LeftTipPanel = 8,  // payload text (std::string)
    ChargePropPanel = 9,
    MsgPanel = 10,  // payload text (std::string)
    LanguagePanel = 11,
    NoNetPanel = 12,      // payload SurePanelData
    IntroCardPanel = 13,  // payload IntroCardData
};

inline constexpr int kPanelKeyCount = 14;

// "SurePanel" for PanelKey::SurePanel; empty for a value outside the enumeration.
std::string_view PanelKeyName(PanelKey key);
std::optional<PanelKey> PanelKeyFromName(std::string_view name);
