#pragma once
// A key-value store kept as one readable JSON object in one file. Loading
// never fails: a missing file is an empty store; a file that is not JSON, is
// nested too deeply (JsonReader) or is not a JSON object is kept aside
// (AtomicFile::KeepAside), reported, and the store starts empty, so the next
// save cannot destroy what was there. A file that cannot be read at all (no
// permission, an I/O error, a directory, anything AtomicFile::Read refuses)
// is left exactly where it is: the store starts empty, is reported once and
// must not be saved this run (saveBlocked; the refusal is noted at once, so the
// exit status tells it). Saving replaces the file atomically.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class StoreFile {
public:
    using ErrorSink = std::function<void(std::string_view message)>;

    struct Loaded {
        nlohmann::json values = nlohmann::json::object();
        std::filesystem::path keptAside;  // where a bad file went; empty when none was moved
        bool damaged = false;             // the file existed but could not be used
        // The damaged file could not be moved and is still in place: the owner
        // must not save over it.
        bool saveBlocked = false;
        // The file is there but could not be read; saveBlocked is set, the load
        // has reported it and noted the refused save.
        bool unreadable = false;
    };

    // `storeName` names the store in error lines ("preferences", "settings").
    // Errors go to `onError`, or to the engine log when it is empty.
    static Loaded Load(const std::filesystem::path& file, std::string_view storeName, const ErrorSink& onError = {});

    // Writes `values` indented, so a person can read and mend the file.
    static bool Save(const std::filesystem::path& file, const nlohmann::json& values, std::string_view storeName,
                     const ErrorSink& onError = {});

    // Process-wide: whether some store's last save failed or was refused
    // (NoteSaveRefused), so what it holds is not on disk. A later successful
    // save of the same file clears it. The program's exit status reports it.
    static bool AnySaveFailed();
    // For owners that decline to save (a damaged file that could not be kept aside).
    static void NoteSaveRefused(const std::filesystem::path& file);
    static void ResetSaveFailures();  // tests
    // Whether a load found an unreadable store since the last call (the
    // window tells the player once).
    static bool TakeUnreadableNotice();
};

}  // namespace engine
