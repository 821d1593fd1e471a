#pragma once
// Array values in the engine's preferences store, kept as joined text.
// Int arrays: decimal numbers joined by "|". Text arrays: joined by a
// separator ("\n" unless given). Setters give false when the store refuses
// the value; nothing here throws. An int element that does not parse is
// reported and read as 0.
#include <string>
#include <string_view>
#include <vector>

class PreferencesExtension {
public:
    static bool SetIntArray(std::string_view key, const std::vector<int>& intArray);
    static std::vector<int> GetIntArray(std::string_view key);
    static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);
    static std::vector<int> GetIntArrayDefaultInts(std::string_view key, const std::vector<int>& defaultValue,
                                                   int defaultSize);

    static bool SetStringArray(std::string_view key, std::string_view separator,
                               const std::vector<std::string>& stringArray);
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& stringArray);
    static std::vector<std::string> GetStringArray(std::string_view key, std::string_view separator);
    static std::vector<std::string> GetStringArray(std::string_view key);
    static std::vector<std::string> GetStringArray(std::string_view key, std::string_view separator,
                                                   std::string_view defaultValue, int defaultSize);
    static std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue,
                                                   int defaultSize);

    // Splits at every occurrence of `separator` (empty pieces kept).
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
};
