#pragma once
// The framework's text key-value table, stored as the object
// "ZelDictionaryData" in the settings store. Every change is handed to the
// settings store at once (SaveData); the settings store reaches its file when
// it is saved. The table is read from the store on the first Instance() call
// made while a settings store exists; if the store holds no table, Instance()
// stays null for the run (nothing here creates one; see CreateInStore).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

class SettingComponent;

struct ZelDictionary {
    std::string mKey;
    std::string mValue;
    const std::string& Key() const { return mKey; }
    const std::string& Value() const { return mValue; }
};
void to_json(nlohmann::json& j, const ZelDictionary& d);
void from_json(const nlohmann::json& j, ZelDictionary& d);

class ZelDictionaryData {
public:
    static constexpr const char* kSettingName = "ZelDictionaryData";

    std::vector<ZelDictionary> mList;                     // serialised form, insertion order
    std::unordered_map<std::string, size_t> mDictionary;  // key -> index in mList

    static ZelDictionaryData* Instance();
    // Forgets the loaded table so that the next Instance() reads the store again.
    static void ResetInstance();
    // Puts an empty table into `store` unless it holds one (set-up of a new
    // installation, tests); the next Instance() after ResetInstance() finds it.
    static void CreateInStore(SettingComponent& store);

    // The entry, or null; valid until the table next changes.
    const ZelDictionary* GetDictionary(std::string_view key) const;
    // A missing key is added with `value` first (and saved).
    std::string GetValue(std::string_view key, std::string_view value);
    void SetValue(std::string_view key, std::string_view value);
    // Typed reads go through GetValue. A stored text that does not parse as the
    // asked number is reported with ZelDebug::Error and gives `value`; the
    // table is left as it is.
    int32_t GetInt(std::string_view key, int32_t value);
    bool GetBool(std::string_view key, bool value);
    float GetFloat(std::string_view key, float value);
    int64_t GetLong(std::string_view key, int64_t value);
    void SetValue(std::string_view key, int32_t value, bool isAdd = false);
    void SetValue(std::string_view key, float value);
    void SetValue(std::string_view key, int64_t value);
    void SetValue(std::string_view key, bool value);
    void SetValue(std::string_view key, const char* value) { SetValue(key, std::string_view(value)); }
    void SetList(std::string_view key, const std::vector<std::string>& lsit);
    void AddData(ZelDictionary data, bool isSave);
    void CleanAllData();
    void SaveData();

    void RebuildLookup();

    // Number formats shared with the time utilities: decimal integers and
    // shortest round-trip floats with a point, whatever the locale.
    static std::string FloatText(float value);
    static bool ParseInt32(std::string_view text, int32_t& out);
    static bool ParseInt64(std::string_view text, int64_t& out);
    static bool ParseFloat(std::string_view text, float& out);
};
void to_json(nlohmann::json& j, const ZelDictionaryData& d);
void from_json(const nlohmann::json& j, ZelDictionaryData& d);
