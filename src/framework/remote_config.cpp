/*
 * Keeps configuration records by key, filled from JSON text, and answers typed lookups on them.
 * FireBaseRemoteConfigData lets ParsePayload turn the whole text into records and merges them only
 * if that succeeds, so one bad record changes no stored value. The typed getters find the record
 * through GetFBCData, leave the conversion to it and give 0, false or an empty string for an
 * unknown key. GetConfigOldLong instead takes the text and parses it itself.
 */
#include "src/framework/remote_config.hpp"

#include <nlohmann/json.hpp>

#include "engine/storage/json_reader.hpp"

#include "engine/core/log.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_dictionary_data.hpp"

std::optional<ZelArray<std::optional<FBCData>>> RemoteConfig::ParsePayload(std::string_view dataStr,
                                                                           std::string* error) {
    // Stores the reason if the caller asked for one and gives the empty result, so each failure
    // leaves in one statement.
    auto fail = [&](const std::string& why) -> std::optional<ZelArray<std::optional<FBCData>>> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string why = "not a JSON object";
    std::optional<nlohmann::json> parsed = engine::JsonReader::Parse(dataStr, &why);
    // Two failures share this exit: if parsing failed, why carries the reason; if the text is
    // valid JSON of another kind, such as a list, there is no parse error and the fixed words are
    // used.
    if (!parsed || !parsed->is_object()) return fail(parsed ? "not a JSON object" : why);
    const nlohmann::json& j = *parsed;
    ZelArray<std::optional<FBCData>> out;
    if (auto t = j.find("mType"); t != j.end()) out.mType = engine::JsonReader::Int32(*t).value_or(0);  // unused
    auto values = j.find("mValue");
    if (values == j.end() || !values->is_array()) return fail("no \"mValue\" list");
    for (const nlohmann::json& e : *values) {
        // A null entry is no error: it keeps its place as an empty record, which the merge passes
        // over.
        if (e.is_null()) {
            out.mValue.emplace_back();
            continue;
        }
        std::string why;
        std::optional<FBCData> d = FBCData::FromJson(e, &why);
        // One bad record rejects the payload, along with the records already read from it.
        if (!d) return fail(why);
        out.mValue.push_back(std::move(d));
    }
    return out;
}

bool RemoteConfig::FireBaseRemoteConfigData(std::string_view dataStr, std::string* error) {
    // The store exists and the payload is logged before it is parsed, so a
    // payload that does not parse still leaves an (empty) store and its line.
    if (!mConfigData) mConfigData.emplace();
    ZelDebug::LogI("{0}-{1}", "RemoteConfig", dataStr);
    std::string why;
    auto payload = ParsePayload(dataStr, &why);
    if (!payload) {
        if (error) *error = why;
        else
            engine::Log::Warning(
                ZelDebug::FormatLine("RemoteConfig: dropped a payload that does not parse (" + why + ")", {}));
        return false;
    }
    for (auto& e : payload->mValue) {
        if (!e || !e->mKey) continue;
        // Copied before the record is moved: assignment evaluates its right side first, so the
        // record's own key would already be moved from when the map looked it up.
        std::string key = *e->mKey;
        (*mConfigData)[key] = std::make_shared<FBCData>(std::move(*e));
    }
    return true;
}

// The record belongs to the store. A later payload with the same key, or Clear, can destroy it, so
// callers should not hold on to the pointer.
FBCData* RemoteConfig::GetFBCData(std::string_view key) const {
    if (!mConfigData) return nullptr;
    auto it = mConfigData->find(key);
    return it == mConfigData->end() ? nullptr : it->second.get();
}

int32_t RemoteConfig::GetConfigInt(std::string_view key) {
    FBCData* d = GetFBCData(key);
    return d ? d->Int() : 0;
}
int64_t RemoteConfig::GetConfigLong(std::string_view key) {
    FBCData* d = GetFBCData(key);
    return d ? d->Long() : 0;
}
double RemoteConfig::GetConfigDouble(std::string_view key) {
    FBCData* d = GetFBCData(key);
    return d ? d->Double() : 0.0;
}
bool RemoteConfig::GetConfigBool(std::string_view key) {
    FBCData* d = GetFBCData(key);
    return d && d->Bool();
}
std::string RemoteConfig::GetConfigStr(std::string_view key) const {
    FBCData* d = GetFBCData(key);
    return d ? d->Value() : std::string();
}
int32_t RemoteConfig::GetConfigOldLong(std::string_view key) const {
    std::string text = GetConfigStr(key);
    // An unknown key and an empty value both give 0 in silence; only text that is there but does
    // not parse is reported.
    if (text.empty()) return 0;
    int32_t v = 0;
    if (!ZelDictionaryData::ParseInt32(text, v)) {
        ZelDebug::Error(ZelDebug::Format("RemoteConfig: the value '{0}' of '{1}' is not a 32-bit integer", text, key));
        return 0;
    }
    return v;
}
