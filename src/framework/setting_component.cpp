/*
 * Holds named settings in one JSON object in memory and moves it to and from a file. Awake loads
 * the file and hooks pause and quit; setters and removals edit values_ and call Changed, which
 * marks the store dirty and forgets an earlier failed save. Save writes the whole object and
 * clears the dirty mark only on success, so unsaved changes are tried again at the next occasion.
 * Scalar getters fall back to the caller's default instead of reporting a missing or unsuitable
 * value.
 */
#include "src/framework/setting_component.hpp"

#include <cmath>

#include "engine/app/runtime.hpp"
#include "engine/core/object.hpp"
#include "engine/storage/app_paths.hpp"
#include "engine/storage/json_reader.hpp"
#include "engine/storage/store_file.hpp"
#include "src/framework/zel_debug.hpp"

namespace {
void ReportError(std::string_view message) { ZelDebug::Error(message); }
}  // namespace

// Before the first Load file_ is empty, so the path is worked out here the same way Load does it.
std::filesystem::path SettingComponent::FilePath() const {
    return file_.empty() ? engine::AppPaths::DataDir() / kFileName : file_;
}

void SettingComponent::Awake() {
    FrameworkComponent::Awake();
    // An earlier Save may already have loaded the file; loading again would drop values set since
    // then.
    if (!loaded_) Load();
    // The runtime has no way to remove a handler: they hold a handle that
    // reads null once this component is gone.
    auto& rt = engine::Runtime::Current();
    engine::Ref<SettingComponent> self(this);
    rt.AddPauseHandler([self](bool paused) {
        if (SettingComponent* s = self.Get(); s && paused && s->dirty()) s->Save();
    });
    rt.AddQuitHandler([self] {
        if (SettingComponent* s = self.Get(); s && s->dirty()) s->Save();
    });
}

// Saves before the base class's OnDestroy runs. Changed clears saveFailed_, so a value set after a
// failed quit save still gets its attempt here.
void SettingComponent::OnDestroy() {
    // The quit handler has just tried; the same values would fail the same way.
    if (dirty_ && !saveFailed_) Save();
    FrameworkComponent::OnDestroy();
}

// Drops unsaved changes along with the old values. The path is fixed here and reused by Save, so a
// different data directory counts only from the next Load.
void SettingComponent::Load() {
    file_ = engine::AppPaths::DataDir() / kFileName;
    engine::StoreFile::Loaded l = engine::StoreFile::Load(file_, "settings", ReportError);
    values_ = std::move(l.values);
    // saveBlocked_ stops every write until another Load; unreadable_ only decides whether Save
    // reports the refusal.
    saveBlocked_ = l.saveBlocked;
    unreadable_ = l.unreadable;
    dirty_ = false;
    loaded_ = true;
}

bool SettingComponent::Save() {
    // Sets file_ and the blocking flags that the rest relies on. Since this replaces values_,
    // settings should be changed only after the store has been loaded.
    if (!loaded_) Load();
    // Counts as failed until the write has succeeded, so both early returns leave the flag set and
    // OnDestroy does not repeat the attempt.
    saveFailed_ = true;
    // The player record saves at its own moments besides pause and quit: a
    // store that cannot be written says so once, not at every attempt.
    auto report = [this](std::string_view message) {
        // Only the latest message is remembered: a different failure is reported, and a successful
        // save clears it, so the same failure later is reported anew.
        if (message == lastError_) return;
        lastError_ = message;
        ReportError(message);
    };
    if (saveBlocked_) {
        // An unreadable file was reported as it was found.
        if (!unreadable_) report("Settings: not saving over the unreadable file " + file_.string());
        engine::StoreFile::NoteSaveRefused(file_);
        return false;
    }
    if (!engine::StoreFile::Save(file_, values_, "settings", report)) return false;
    dirty_ = saveFailed_ = false;
    lastError_.clear();
    return true;
}

bool SettingComponent::HasSetting(std::string_view name) const { return values_.contains(name); }

void SettingComponent::RemoveSetting(std::string_view name) {
    auto it = values_.find(name);
    // Removing a name that is not there leaves the store clean, so it causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    Changed();
}

void SettingComponent::RemoveAllSettings() {
    // An explicit empty object, because a default json value is null and not the object the file
    // is meant to hold.
    values_ = nlohmann::json::object();
    Changed();
}

// Names come in sorted key order, as nlohmann::json keeps its objects, not in the order they were
// set.
std::vector<std::string> SettingComponent::GetAllSettingNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : values_.items()) out.push_back(k);
    return out;
}

// Only a JSON boolean counts: a stored 1 or "true" gives the default.
bool SettingComponent::GetBool(std::string_view name, bool defaultValue) const {
    auto it = values_.find(name);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

void SettingComponent::SetBool(std::string_view name, bool value) {
    values_[std::string(name)] = value;
    Changed();
}

int SettingComponent::GetInt(std::string_view name, int defaultValue) const {
    auto it = values_.find(name);
    return it != values_.end() ? engine::JsonReader::Int32(*it).value_or(defaultValue) : defaultValue;
}

void SettingComponent::SetInt(std::string_view name, int value) {
    values_[std::string(name)] = value;
    Changed();
}

float SettingComponent::GetFloat(std::string_view name, float defaultValue) const {
    auto it = values_.find(name);
    return it != values_.end() ? engine::JsonReader::Float(*it).value_or(defaultValue) : defaultValue;
}

void SettingComponent::SetFloat(std::string_view name, float value) {
    // JSON has no notation for NaN or infinity, and nlohmann would write null in its place. The
    // earlier value stays and the store is not marked dirty.
    if (!std::isfinite(value)) {
        ZelDebug::Error("Settings: refusing the non-finite value of " + std::string(name));
        return;
    }
    // Every float is exactly representable as a double, so widening loses nothing.
    values_[std::string(name)] = static_cast<double>(value);
    Changed();
}

std::string SettingComponent::GetString(std::string_view name, std::string_view defaultValue) const {
    auto it = values_.find(name);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(defaultValue);
}

void SettingComponent::SetString(std::string_view name, std::string_view value) {
    values_[std::string(name)] = std::string(value);
    Changed();
}

// Gives a copy, so the caller can change it without touching the store. Only objects and arrays
// qualify; a number or text under the name gives nullopt.
std::optional<nlohmann::json> SettingComponent::GetObjectJson(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end() || !(it->is_object() || it->is_array())) return std::nullopt;
    return *it;
}

void SettingComponent::SetObjectJson(std::string_view name, nlohmann::json value) {
    values_[std::string(name)] = std::move(value);
    Changed();
}

void SettingComponent::ReportBadObject(std::string_view name, std::string_view what) {
    ZelDebug::Error(
        ZelDebug::Format("Settings: the value of '{0}' does not read as the asked object: {1}", name, what));
}
