/*
 * Loads a JSON text of level event names and tokens into one process-wide table, checking it entry
 * by entry. adjust_dict fills the table on first use through ReloadAdjustDict, which reads the
 * resource and passes its text to LoadAdjustDict. That method builds a fresh table, reports each
 * problem and then swaps the result in, whatever went wrong. AdjustEventNames drives the check, so
 * it decides both which names count and the order in which they are stored.
 */
#include "src/framework/m_event.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/resources/resources.hpp"
#include "engine/storage/json_reader.hpp"
#include "src/framework/zel_debug.hpp"

namespace {
// The optional tells "not loaded yet" from "loaded but empty": without a value adjust_dict loads
// the resource, while an empty table counts as loaded and is not read again.
std::optional<EventParams>& Table() {
    static std::optional<EventParams> table;
    return table;
}
}  // namespace

const std::vector<std::string_view>& MEvent::Names() {
    static const std::vector<std::string_view> names = {new_game_start_click,
                                                        new_guidance_click,
                                                        new_lv1_end,
                                                        new_lv7_bag_click,
                                                        new_lv7_start_click,
                                                        new_lv7_lose,
                                                        new_lv7_win,
                                                        new_lv16_start_click,
                                                        new_lv16_skill_click,
                                                        new_lv16_skill_use,
                                                        new_lv16_lose,
                                                        new_lv16_win,
                                                        rv_power_click,
                                                        rv_power_suc,
                                                        rv_revice_click,
                                                        rv_revice_suc,
                                                        ad_rv_4,
                                                        ad_rv_6,
                                                        ad_rv_8,
                                                        ad_rv_10,
                                                        inter_bag_click,
                                                        inter_bag_show,
                                                        inter_skill_click,
                                                        inter_skill_show,
                                                        inter_settlement_show,
                                                        ad_inter_4,
                                                        ad_inter_6,
                                                        ad_inter_8,
                                                        ad_inter_10};
    return names;
}

// The prefix is the outer loop, so the names come in three blocks of 30: "enter_lv1" is at index
// 0, "win_lv1" at 30 and "lose_lv30" at 89.
std::vector<std::string> MEvent::AdjustEventNames() {
    std::vector<std::string> names;
    for (const char* prefix : {"enter_lv", "win_lv", "lose_lv"})
        for (int i = 1; i <= 30; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// Compares plain character ranges, so the locale has no influence: "abc123" passes, "ABC123" and
// "abc12" do not.
bool MEvent::IsValidToken(std::string_view token) {
    if (token.size() != 6) return false;
    for (char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool MEvent::LoadAdjustDict(std::string_view text, std::string_view source) {
    EventParams table;
    auto fail = [&](const std::string& why) {
        ZelDebug::Error(fmt::format("Attribution tokens ({}): {}", source, why));
    };
    bool ok = true;
    std::string why;
    std::optional<nlohmann::json> parsed = engine::JsonReader::Parse(text, &why);
    // Must outlive the checks below, since dict points into this value. When parsing failed it is
    // null JSON, and the branch on parsed keeps it from being searched.
    const nlohmann::json j = parsed ? std::move(*parsed) : nlohmann::json();
    const nlohmann::json* dict = nullptr;
    if (!parsed || !j.is_object()) {
        fail(parsed ? "not a JSON object; no tokens loaded" : "not a JSON object (" + why + "); no tokens loaded");
        ok = false;
    } else if (auto it = j.find("adjust_dict"); it == j.end() || !it->is_object()) {
        fail("no \"adjust_dict\" object; no tokens loaded");
        ok = false;
    } else {
        dict = &*it;
    }
    if (dict) {
        std::vector<std::string> names = AdjustEventNames();
        // known serves the search for foreign names at the end; used collects the tokens accepted
        // so far.
        std::set<std::string> known(names.begin(), names.end()), used;
        for (const std::string& name : names) {
            auto it = dict->find(name);
            if (it == dict->end()) {
                fail("no token for \"" + name + "\"");
                ok = false;
                continue;
            }
            // For a non-string the JSON text only fills the variable. The is_string test below is
            // still needed: the number 123456 dumps as six digits and would pass IsValidToken.
            std::string token = it->is_string() ? it->get<std::string>() : it->dump();
            if (!it->is_string() || !IsValidToken(token)) {
                fail("the token of \"" + name + "\" is " + it->dump() + ", not six lower-case letters and digits");
                ok = false;
                continue;
            }
            // The first event in name order keeps a shared token: if "enter_lv1" and "win_lv1"
            // both have "abc123", "win_lv1" is reported and left out of the table.
            if (!used.insert(token).second) {
                fail("the token of \"" + name + "\" (\"" + token + "\") is already another event's");
                ok = false;
                continue;
            }
            table[name] = token;
        }
        // The loop above looks up expected names only, so names the file has in excess are found
        // by this second walk over the file itself. They make the result false but do not touch
        // the table.
        for (const auto& [name, value] : dict->items())
            if (!known.count(name)) {
                fail("\"" + name + "\" is not a level event; ignored");
                ok = false;
            }
    }
    // Replaces the old table even after a failure: a text that is not a JSON object leaves it
    // empty instead of keeping the earlier tokens.
    Table() = std::move(table);
    return ok;
}

void MEvent::ReloadAdjustDict() {
    std::optional<std::string> text = engine::Resources::LoadText(kTokensResource, {".json"});
    if (!text) {
        ZelDebug::Error(std::string("Attribution tokens: the resource \"") + kTokensResource +
                        "\" (assets/config/adjust_tokens.json) is missing; no tokens loaded");
        // Storing an empty table gives adjust_dict something to dereference and stops it from
        // trying the missing resource again on each call.
        Table() = EventParams();
        return;
    }
    LoadAdjustDict(*text, kTokensResource);
}

// The reference is to the one shared table, so a later load changes what its holder sees.
const EventParams& MEvent::adjust_dict() {
    if (!Table()) ReloadAdjustDict();
    return *Table();
}
