// The preferences store's file (preferences.json) read by engine::Preferences,
// every key asked for as each kind the game asks for (the arrays of
// PreferencesExtension included), then written and read again: what was
// read must come back unchanged.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/storage/preferences.hpp"
#include "fuzz/fuzz_support.hpp"
#include "src/framework/preferences_extension.hpp"

namespace {
nlohmann::json Snapshot() {
    nlohmann::json all = nlohmann::json::object();
    for (const std::string& key : engine::Preferences::Keys()) {
        nlohmann::json& v = all[key];
        v["int"] = engine::Preferences::GetInt(key, -7);
        v["float"] = engine::Preferences::GetFloat(key, -7.5f);
        v["text"] = engine::Preferences::GetString(key, "none");
        v["ints"] = PreferencesExtension::GetIntArray(key, 4, 3);
        v["texts"] = PreferencesExtension::GetStringArray(key, "|", "x", 2);
    }
    return all;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = (fuzz::QuietLogs(), true);
    (void)once;
    const std::filesystem::path& dir = fuzz::FreshDataDir();
    std::ofstream(dir / engine::Preferences::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Preferences::Reload();
    const nlohmann::json first = Snapshot();
    // A write makes the store save itself (refused over a damaged file that could not be moved aside).
    if (!engine::Preferences::SetInt("fuzz_marker", 1)) return 0;
    if (!engine::Preferences::DeleteKey("fuzz_marker")) std::abort();
    engine::Preferences::Reload();
    if (Snapshot() != first) std::abort();
    return 0;
}
