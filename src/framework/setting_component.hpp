#pragma once
// The framework's settings store (GameEntryBase::Setting): named bool, int,
// float, text and object values, held in memory and written as one readable
// JSON object to "settings.json" in the application data directory by Save().
// It is read when the component wakes. An unusable file is kept aside (see
// engine::StoreFile), reported with ZelDebug::Error, and the store starts
// empty; one that cannot be read is left alone and never saved over. Save() runs by itself when the application pauses
// and when it quits (only when something changed since the last save), and when the component is destroyed at framework
// shutdown.
//
// Objects are stored as nested JSON; any T with nlohmann to_json/from_json
// (found by ADL) can be stored. A missing name gives the default (nullopt for
// an object); a name holding another kind of value also gives the default.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/framework/framework_component.hpp"

class SettingComponent : public FrameworkComponent {
public:
    static constexpr const char* kFileName = "settings.json";

    void Awake() override;
    void OnDestroy() override;

    bool HasSetting(std::string_view name) const;
    void RemoveSetting(std::string_view name);
    void RemoveAllSettings();
    int Count() const { return static_cast<int>(values_.size()); }
    std::vector<std::string> GetAllSettingNames() const;

    bool GetBool(std::string_view name, bool defaultValue = false) const;
    void SetBool(std::string_view name, bool value);
    int GetInt(std::string_view name, int defaultValue = 0) const;
    void SetInt(std::string_view name, int value);
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    std::string GetString(std::string_view name, std::string_view defaultValue = {}) const;
    void SetString(std::string_view name, std::string_view value);

    std::optional<nlohmann::json> GetObjectJson(std::string_view name) const;
    void SetObjectJson(std::string_view name, nlohmann::json value);
    // nullopt when the name is missing or its value does not convert to T
    // (the latter is reported; the stored value is left as it is).
    template <typename T>
    std::optional<T> GetObject(std::string_view name) const {
        std::optional<nlohmann::json> j = GetObjectJson(name);
        if (!j) return std::nullopt;
        try {
            return j->get<T>();
        } catch (const nlohmann::json::exception& e) {
            ReportBadObject(name, e.what());
            return std::nullopt;
        }
    }
    template <typename T>
    void SetObject(std::string_view name, const T& value) {
        SetObjectJson(name, nlohmann::json(value));
    }

    // Writes the whole store to its file; false (and an error line) when it
    // could not be written. The in-memory values are kept either way.
    bool Save();
    // Replaces the in-memory values with the file's (Awake does this).
    void Load();
    bool dirty() const { return dirty_; }
    std::filesystem::path FilePath() const;

private:
    void Changed() {
        dirty_ = true;
        saveFailed_ = false;
    }
    static void ReportBadObject(std::string_view name, std::string_view what);

    nlohmann::json values_ = nlohmann::json::object();
    std::filesystem::path file_;
    bool dirty_ = false;
    bool saveBlocked_ = false;
    bool unreadable_ = false;  // the file could not be read (and is left alone)
    bool saveFailed_ = false;  // the last Save failed and nothing changed since
    std::string lastError_;    // the failure last reported; repeats are not
    bool loaded_ = false;
};
