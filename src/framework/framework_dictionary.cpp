/*
 * Loads JSON objects of strings into one map and tells subscribers how it went. ReadData fetches
 * the text, ParseData checks and merges it, and then either the success or the failure handlers
 * run, in order of subscription.
 */
#include "src/framework/framework_dictionary.hpp"

#include <nlohmann/json.hpp>

#include "engine/storage/json_reader.hpp"
#include "src/framework/builtin/resource_component.hpp"

bool FrameworkDictionary::ParseData(std::string_view text, std::string* error) {
    std::string why;
    std::optional<nlohmann::json> parsed = engine::JsonReader::Parse(text, &why);
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    if (!parsed) return fail(why);
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) return fail("not a JSON object");
    // Checks every value before storing the first, so a bad entry cannot leave half a dictionary
    // behind.
    for (auto& [k, v] : j.items())
        if (!v.is_string()) return fail("a value is not text");
    // Merges into the map: an existing key gets the new text and other keys stay.
    for (auto& [k, v] : j.items()) strings_[k] = v.get<std::string>();
    return true;
}

void FrameworkDictionary::ReadData(std::string_view assetName, const void* userData) {
    std::string error;
    auto text = ResourceComponent::Text(assetName, {".json"});
    bool ok = false;
    if (!text) error = "Can not find the dictionary asset '" + std::string(assetName) + "'";
    else ok = ParseData(*text, &error);
    // Handlers unsubscribe themselves: iterate over a copy.
    if (ok) {
        // A handler that another one unsubscribes during this loop is still called, since the copy
        // holds it.
        auto handlers = onSuccess_;
        for (auto& [t, fn] : handlers) fn(assetName, userData);
    } else {
        auto handlers = onFailure_;
        for (auto& [t, fn] : handlers) fn(assetName, error, userData);
    }
}

std::string FrameworkDictionary::GetString(std::string_view key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? "<NoKey>" + std::string(key) : it->second;
}

int FrameworkDictionary::SubscribeLoadSuccess(SuccessHandler handler) {
    onSuccess_.emplace_back(next_, std::move(handler));
    // Both kinds of subscription draw from one counter, so a token is found in just one of the
    // lists Unsubscribe searches.
    return next_++;
}

int FrameworkDictionary::SubscribeLoadFailure(FailureHandler handler) {
    onFailure_.emplace_back(next_, std::move(handler));
    return next_++;
}

void FrameworkDictionary::Unsubscribe(int token) {
    std::erase_if(onSuccess_, [token](auto& e) { return e.first == token; });
    std::erase_if(onFailure_, [token](auto& e) { return e.first == token; });
}
