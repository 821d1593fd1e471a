/*
 * Packs lists of integers or strings into one text value of the engine's preferences and unpacks
 * them again. Setters join the elements and hand the text to Preferences::SetString; getters check
 * the key, read the text and cut it with Split. String overloads without a separator pass on to
 * those with one, using a newline. A default list is built only when the key is absent, so a
 * stored empty text still reads as an empty list.
 */
#include "src/framework/preferences_extension.hpp"

#include <algorithm>

#include "engine/storage/preferences.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_dictionary_data.hpp"

namespace {
// Both separators are part of the stored format: changing one makes arrays saved earlier read back
// wrongly.
constexpr std::string_view kIntSeparator = "|";
constexpr std::string_view kLineSeparator = "\n";

// The separator goes before each part but the first: 3 and 7 with "|" give "3|7", and no parts
// give an empty text. Nothing is escaped, so a part must not contain the separator if it is to
// come back whole.
std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

std::vector<int> ParseInts(std::string_view key, const std::string& text) {
    std::vector<int> out;
    // Split gives one empty piece for an empty text, which would turn an empty array into an array
    // of one.
    if (text.empty()) return out;
    for (const std::string& piece : PreferencesExtension::Split(text, kIntSeparator)) {
        int32_t v = 0;
        if (!ZelDictionaryData::ParseInt32(piece, v))
            ZelDebug::Error(ZelDebug::Format("PreferencesExtension: '{0}' in '{1}' is not an integer", piece, key));
        // A piece that does not parse still takes its place, so the elements after it keep their
        // index.
        out.push_back(v);
    }
    return out;
}
}  // namespace

// Gives one piece more than there are separators, so the result is never empty: "a||b" cut at "|"
// gives "a", "" and "b".
std::vector<std::string> PreferencesExtension::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    // An empty separator is found at every position without moving start, so the loop below would
    // not end.
    if (separator.empty()) {
        out.emplace_back(text);
        return out;
    }
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// An empty array is stored as an empty text; the key then exists, and the getters' defaults no
// longer apply.
bool PreferencesExtension::SetIntArray(std::string_view key, const std::vector<int>& intArray) {
    std::vector<std::string> parts;
    parts.reserve(intArray.size());
    for (int v : intArray) parts.push_back(std::to_string(v));
    return engine::Preferences::SetString(key, Join(parts, kIntSeparator));
}

std::vector<int> PreferencesExtension::GetIntArray(std::string_view key) {
    if (!engine::Preferences::HasKey(key)) return {};
    return ParseInts(key, engine::Preferences::GetString(key));
}

std::vector<int> PreferencesExtension::GetIntArray(std::string_view key, int defaultValue, int defaultSize) {
    if (engine::Preferences::HasKey(key)) return GetIntArray(key);
    // A negative size counts as 0; cast directly to size_t it would become a huge length.
    return std::vector<int>(static_cast<size_t>(std::max(defaultSize, 0)), defaultValue);
}

std::vector<int> PreferencesExtension::GetIntArrayDefaultInts(std::string_view key,
                                                              const std::vector<int>& defaultValue, int defaultSize) {
    if (engine::Preferences::HasKey(key)) return GetIntArray(key);
    // Takes the leading elements, limited by both lengths: {1, 2, 3} with size 2 gives {1, 2}, and
    // with size 5 all three.
    size_t n = std::min(defaultValue.size(), static_cast<size_t>(std::max(defaultSize, 0)));
    return std::vector<int>(defaultValue.begin(), defaultValue.begin() + static_cast<std::ptrdiff_t>(n));
}

bool PreferencesExtension::SetStringArray(std::string_view key, std::string_view separator,
                                          const std::vector<std::string>& stringArray) {
    // Unlike SetIntArray, an empty list is refused and the key keeps whatever it held.
    if (stringArray.empty()) return false;
    return engine::Preferences::SetString(key, Join(stringArray, separator));
}

bool PreferencesExtension::SetStringArray(std::string_view key, const std::vector<std::string>& stringArray) {
    return SetStringArray(key, kLineSeparator, stringArray);
}

std::vector<std::string> PreferencesExtension::GetStringArray(std::string_view key, std::string_view separator) {
    if (!engine::Preferences::HasKey(key)) return {};
    std::string text = engine::Preferences::GetString(key);
    // Without this a stored empty text would give one empty string. A list of a single empty
    // string therefore reads back as empty too.
    if (text.empty()) return {};
    return Split(text, separator);
}

std::vector<std::string> PreferencesExtension::GetStringArray(std::string_view key) {
    return GetStringArray(key, kLineSeparator);
}

std::vector<std::string> PreferencesExtension::GetStringArray(std::string_view key, std::string_view separator,
                                                              std::string_view defaultValue, int defaultSize) {
    if (engine::Preferences::HasKey(key)) return GetStringArray(key, separator);
    return std::vector<std::string>(static_cast<size_t>(std::max(defaultSize, 0)), std::string(defaultValue));
}

// The second argument is the default element here, not a separator as in the two-argument
// overload.
std::vector<std::string> PreferencesExtension::GetStringArray(std::string_view key, std::string_view defaultValue,
                                                              int defaultSize) {
    return GetStringArray(key, kLineSeparator, defaultValue, defaultSize);
}
