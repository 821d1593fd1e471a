#pragma once
// Attribution names: event constants whose values are their names, and the
// attribution tokens of the level events (adjust_dict). The tokens are build
// configuration, read once from "config/adjust_tokens"
// (assets/config/adjust_tokens.json): the 90 names "enter_lv1" … "enter_lv30",
// "win_lv1" … "win_lv30", "lose_lv1" … "lose_lv30", in that order, each with
// a distinct six-character token of lower-case letters and digits. A missing
// or damaged file, a missing name or a malformed, repeated or unknown token
// is reported with ZelDebug::Error; every good entry is kept.
#include <string>
#include <string_view>
#include <vector>

#include "src/framework/event_params.hpp"

class MEvent {
public:
    static constexpr const char* new_game_start_click = "new_game_start_click";
    static constexpr const char* new_guidance_click = "new_guidance_click";
    static constexpr const char* new_lv1_end = "new_lv1_end";
    static constexpr const char* new_lv7_bag_click = "new_lv7_bag_click";
    static constexpr const char* new_lv7_start_click = "new_lv7_start_click";
    static constexpr const char* new_lv7_lose = "new_lv7_lose";
    static constexpr const char* new_lv7_win = "new_lv7_win";
    static constexpr const char* new_lv16_start_click = "new_lv16_start_click";
    static constexpr const char* new_lv16_skill_click = "new_lv16_skill_click";
    static constexpr const char* new_lv16_skill_use = "new_lv16_skill_use";
    static constexpr const char* new_lv16_lose = "new_lv16_lose";
    static constexpr const char* new_lv16_win = "new_lv16_win";
    static constexpr const char* rv_power_click = "rv_power_click";
    static constexpr const char* rv_power_suc = "rv_power_suc";
    static constexpr const char* rv_revice_click = "rv_revice_click";
    static constexpr const char* rv_revice_suc = "rv_revice_suc";
    static constexpr const char* ad_rv_4 = "ad_rv_4";
    static constexpr const char* ad_rv_6 = "ad_rv_6";
    static constexpr const char* ad_rv_8 = "ad_rv_8";
    static constexpr const char* ad_rv_10 = "ad_rv_10";
    static constexpr const char* inter_bag_click = "inter_bag_click";
    static constexpr const char* inter_bag_show = "inter_bag_show";
    static constexpr const char* inter_skill_click = "inter_skill_click";
    static constexpr const char* inter_skill_show = "inter_skill_show";
    static constexpr const char* inter_settlement_show = "inter_settlement_show";
    static constexpr const char* ad_inter_4 = "ad_inter_4";
    static constexpr const char* ad_inter_6 = "ad_inter_6";
    static constexpr const char* ad_inter_8 = "ad_inter_8";
    static constexpr const char* ad_inter_10 = "ad_inter_10";

    static constexpr const char* kTokensResource = "config/adjust_tokens";

    // The 29 constants above, in order.
    static const std::vector<std::string_view>& Names();
    // The 90 event names in their order.
    static std::vector<std::string> AdjustEventNames();
    static bool IsValidToken(std::string_view token);

    // Event name → token, in the order of AdjustEventNames (loaded on first use).
    static const EventParams& adjust_dict();
    // Replaces the table with the one in `text` (the file's form); false when
    // anything was wrong (reported), the good entries are kept all the same.
    static bool LoadAdjustDict(std::string_view text, std::string_view source = "text");
    static void ReloadAdjustDict();
};
