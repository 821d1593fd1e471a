/*
 * Load sorts a store's file into missing, unreadable, damaged or usable; only a usable one returns
 * its contents, the others give an empty object plus flags that tell the owner what happened. Save
 * writes the object through AtomicFile and records the result under the file's path. Two
 * function-local statics carry outcomes across all stores: the last save result of each file and a
 * one-shot notice of an unreadable one. Save does not look at saveBlocked, so the owner must check
 * it before calling.
 */
#include "engine/storage/store_file.hpp"

#include <map>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/json_reader.hpp"

namespace engine {

namespace {
void Report(const StoreFile::ErrorSink& sink, const std::string& message) {
    if (sink) sink(message);
    else Log::Error(message);
}
// Whether the last save of each file failed. Main thread only, like the stores.
std::map<std::filesystem::path, bool>& LastSaveFailed() {
    // Keys are compared as paths are spelled, so a store should use the same path for saving and
    // for noting a refusal.
    static std::map<std::filesystem::path, bool> m;
    return m;
}
bool& UnreadableNotice() {
    static bool pending = false;
    return pending;
}
}  // namespace

// Reads and clears the flag in one step; several unreadable stores found before the call give a
// single notice.
bool StoreFile::TakeUnreadableNotice() { return std::exchange(UnreadableNotice(), false); }

bool StoreFile::AnySaveFailed() {
    for (auto& [file, failed] : LastSaveFailed())
        if (failed) return true;
    return false;
}

void StoreFile::NoteSaveRefused(const std::filesystem::path& file) { LastSaveFailed()[file] = true; }

void StoreFile::ResetSaveFailures() {
    LastSaveFailed().clear();
    UnreadableNotice() = false;
}

StoreFile::Loaded StoreFile::Load(const std::filesystem::path& file, std::string_view storeName,
                                  const ErrorSink& onError) {
    Loaded out;
    AtomicFile::RemoveStaleTemps(file);
    std::string readError;
    // The error text tells the two empty results apart: no text means there is no file, some text
    // means the file could not be read.
    std::optional<std::string> text = AtomicFile::Read(file, &readError);
    if (!text) {
        if (readError.empty()) return out;  // no file yet: a new store
        // What cannot be read may be whole (a permission, a passing I/O
        // error): moving it aside or saving over it could lose it.
        out.damaged = out.saveBlocked = out.unreadable = true;
        NoteSaveRefused(file);
        UnreadableNotice() = true;
        Report(onError, "The " + std::string(storeName) + " file " + file.string() + " cannot be read (" + readError +
                            "); it is left as it is, and this run saves nothing over it");
        return out;
    }
    std::string problem;
    std::string parseError;
    std::optional<nlohmann::json> parsed = JsonReader::Parse(*text, &parseError);
    if (!parsed) problem = parseError;
    else if (!parsed->is_object()) problem = "not a JSON object";
    else {
        out.values = std::move(*parsed);
        return out;
    }
    out.damaged = true;
    std::string keepError;
    // An empty path back means the move failed and the damaged file is still in place.
    out.keptAside = AtomicFile::KeepAside(file, &keepError);
    std::string line = "The " + std::string(storeName) + " file " + file.string() + " is unusable (" + problem + "); ";
    if (!out.keptAside.empty()) line += "kept it as " + out.keptAside.string() + " and started an empty store";
    else {
        // Unlike the unreadable case, no refusal is noted here; the owner does that when it first
        // declines a save.
        out.saveBlocked = true;
        line += "could not keep it aside (" + keepError + "); started an empty store that will not be saved over it";
    }
    Report(onError, line);
    return out;
}

bool StoreFile::Save(const std::filesystem::path& file, const nlohmann::json& values, std::string_view storeName,
                     const ErrorSink& onError) {
    std::string error;
    // The replace handler swaps invalid UTF-8 for U+FFFD where dump would otherwise throw, so one
    // bad string cannot stop the whole store from being saved.
    const bool ok =
        AtomicFile::Write(file, values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", &error);
    LastSaveFailed()[file] = !ok;
    if (ok) return true;
    Report(onError, "Cannot save the " + std::string(storeName) + " store: " + error);
    return false;
}

}  // namespace engine
