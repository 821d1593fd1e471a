#pragma once
// The framework's dictionary of localized strings (GameEntryBase::Localization):
// raw strings by key for the current language, read from JSON objects of
// key -> text. ReadData reports the outcome to the success or failure
// subscribers before it returns, passing the caller's user data so each
// caller can tell its own answers. The game's own language handling is
// separate; the framework uses this for its "Default" dictionary.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/framework/framework_component.hpp"

class FrameworkDictionary : public FrameworkComponent {
public:
    using SuccessHandler = std::function<void(std::string_view assetName, const void* userData)>;
    using FailureHandler =
        std::function<void(std::string_view assetName, std::string_view errorMessage, const void* userData)>;

    std::string language = "English";

    void RemoveAllRawStrings() { strings_.clear(); }
    // Adds the strings of a JSON object; false (nothing added) when the text
    // is not a JSON object of texts.
    bool ParseData(std::string_view text, std::string* error = nullptr);
    // Loads the resource `assetName` (".json") and parses it.
    void ReadData(std::string_view assetName, const void* userData);

    bool HasRawString(std::string_view key) const { return strings_.find(key) != strings_.end(); }
    // The string, or "<NoKey>key" when there is none.
    std::string GetString(std::string_view key) const;
    int Count() const { return static_cast<int>(strings_.size()); }

    int SubscribeLoadSuccess(SuccessHandler handler);
    int SubscribeLoadFailure(FailureHandler handler);
    void Unsubscribe(int token);

private:
    std::map<std::string, std::string, std::less<>> strings_;
    std::vector<std::pair<int, SuccessHandler>> onSuccess_;
    std::vector<std::pair<int, FailureHandler>> onFailure_;
    int next_ = 1;
};
