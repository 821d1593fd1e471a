/*
 * One process-wide State holds the parsed object, the path it came from and whether it has unsaved
 * edits. Reads and edits reach it through Loaded(), which loads the file when the wanted path
 * differs from the cached one. An edit changes the object in memory, then Changed() marks it dirty
 * and Save() writes the whole object through StoreFile. The dirty flag is cleared only after a
 * successful write or when the state is replaced.
 */
#include "engine/storage/preferences.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/storage/app_paths.hpp"
#include "engine/storage/json_reader.hpp"
#include "engine/storage/store_file.hpp"

namespace engine {

namespace {

struct State {
    std::filesystem::path file;  // empty: not loaded
    nlohmann::json values = nlohmann::json::object();
    bool dirty = false;
    bool saveBlocked = false;
    bool unreadable = false;  // reported when it was found
};

State& S() {
    static State s;
    return s;
}

// The path serves as the cache key. When it changes, values and flags are replaced together, so
// edits that never reached the old file are dropped.
State& Loaded() {
    State& s = S();
    std::filesystem::path want = Preferences::FilePath();
    if (s.file != want) {
        StoreFile::Loaded l = StoreFile::Load(want, "preferences");
        s.file = std::move(want);
        s.values = std::move(l.values);
        s.saveBlocked = l.saveBlocked;
        s.unreadable = l.unreadable;
        s.dirty = false;
    }
    return s;
}

// Call it after editing through Loaded(), so that the flag lands on the state that was edited.
bool Changed() {
    S().dirty = true;
    return Preferences::Save();
}

}  // namespace

std::filesystem::path Preferences::FilePath() { return AppPaths::DataDir() / kFileName; }

// The fresh State has an empty path, which differs from FilePath(), and that makes the next
// Loaded() read the file. Unsaved edits are lost.
void Preferences::Reload() { S() = State{}; }

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const auto& v = Loaded().values;
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    // Integral floats are not accepted here: a stored 4.0 or 3000000000 gives the default, whereas
    // GetFloat also reads a stored integer 4.
    return JsonReader::Int32(*it).value_or(defaultValue);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const auto& v = Loaded().values;
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    return JsonReader::Float(*it).value_or(defaultValue);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const auto& v = Loaded().values;
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return std::string(defaultValue);
    return it->get<std::string>();
}

bool Preferences::SetInt(std::string_view key, int value) {
    Loaded().values[std::string(key)] = value;
    return Changed();
}

bool Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; they would come back as null.
    if (!std::isfinite(value)) {
        Log::Error("Preferences: refusing the non-finite value of " + std::string(key));
        return false;
    }
    // Widening to double is exact, so GetFloat returns the same float.
    Loaded().values[std::string(key)] = static_cast<double>(value);
    return Changed();
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    Loaded().values[std::string(key)] = std::string(value);
    return Changed();
}

bool Preferences::HasKey(std::string_view key) { return Loaded().values.contains(key); }

bool Preferences::DeleteKey(std::string_view key) {
    auto& v = Loaded().values;
    auto it = v.find(key);
    // A missing key counts as success and causes no write.
    if (it == v.end()) return true;
    v.erase(it);
    return Changed();
}

bool Preferences::DeleteAll() {
    // Going through Loaded() first keeps the file's saveBlocked flag in force, so clearing the
    // store does not lift the block.
    Loaded().values = nlohmann::json::object();
    return Changed();
}

bool Preferences::Save() {
    State& s = Loaded();
    // With nothing to write the answer is true even for a blocked file; the refusal below starts
    // with the first edit.
    if (!s.dirty) return true;
    if (s.saveBlocked) {
        if (!s.unreadable) Log::Error("Preferences: not saving over the unreadable file " + s.file.string());
        StoreFile::NoteSaveRefused(s.file);
        return false;
    }
    if (!StoreFile::Save(s.file, s.values, "preferences")) return false;
    s.dirty = false;
    return true;
}

bool Preferences::SaveBlocked() { return Loaded().saveBlocked; }

std::vector<std::string> Preferences::Keys() {
    std::vector<std::string> out;
    for (auto& [k, v] : Loaded().values.items()) out.push_back(k);
    return out;
}

}  // namespace engine
