#pragma once
// Crash-safe whole-file replacement. A write goes to a temporary file in the
// same directory (so the rename cannot cross file systems), is flushed and
// fsync()ed, then renamed over the old file, and the directory is fsync()ed so
// the rename itself survives a power cut. A reader therefore sees either the
// complete old content or the complete new content, never a torn mix.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Replaces `file` with `content`, creating the parent directory if needed.
    // On failure the old file is untouched, the temporary file is removed and
    // `error` (when given) says what went wrong.
    static bool Write(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);

    // What a file must be to be read: a store is small and in its directory.
    static constexpr std::uintmax_t kMaxStoreBytes = 16 * 1024 * 1024;
    struct ReadRules {
        std::uintmax_t maxBytes = kMaxStoreBytes;
        // A link at the end of the path is read only when its target lies
        // inside the file's own directory (or below it).
        bool linksStayInDirectory = true;
    };

    // The whole file, or nullopt when it does not exist or cannot be read: a
    // directory, no permission, an I/O error, anything but a regular file (a
    // FIFO, a device), a file larger than `rules.maxBytes` (also one that grows
    // past it while being read), a link `rules` refuse. `error` tells which:
    // empty for a missing file or a dangling link. Never blocks on the file.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error,
                                           const ReadRules& rules);
    // Read with a store's rules.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error = nullptr);

    // Renames an unusable file to "<name>.corrupt-YYYYMMDD-HHMMSS" (UTC; "-2",
    // "-3" … appended when that name is taken) so that nothing overwrites it.
    // Returns the new path, or an empty path when the rename failed.
    static std::filesystem::path KeepAside(const std::filesystem::path& file, std::string* error = nullptr);

    // Deletes the temporary files beside `file` that no writer can still be
    // filling: those whose writing process (the pid in the name) is gone, and
    // any older than `maxAge`. Another live process's write in progress is
    // left alone.
    static void RemoveStaleTemps(const std::filesystem::path& file,
                                 std::chrono::seconds maxAge = std::chrono::seconds(60));

    // The prefix of the temporary files of `file` ("<name>.tmp-").
    static std::string TempPrefix(const std::filesystem::path& file);
};

}  // namespace engine
