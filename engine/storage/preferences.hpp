#pragma once
// The engine's preferences store: named int, float and text values that
// outlive the process, kept as the JSON object "preferences.json" in
// AppPaths::DataDir(). Every change is written through at once (atomically),
// so a value set is on disk when the setter returns true; Save() retries a
// write that failed. The file is read on first use and again whenever the
// data directory changes. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";

    // A key holding another kind of value, or a number the type cannot hold,
    // reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // False when the value could not be written to disk (it is kept in memory
    // and written by the next successful write).
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Writes the store if anything is not on disk yet.
    static bool Save();
    // Whether the file is one that must not be saved over (it could not be
    // read, or could not be kept aside): no write succeeds this run, and the
    // load has said why.
    static bool SaveBlocked();

    static std::vector<std::string> Keys();
    static std::filesystem::path FilePath();
    // Forgets the in-memory copy; the next call reads the file again.
    static void Reload();
};

}  // namespace engine
