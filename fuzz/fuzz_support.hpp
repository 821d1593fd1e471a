#pragma once
// Shared pieces of the fuzz targets: a quiet log, a data directory of this
// process on a memory file system, and the input as text.
//
// A target must behave the same for the same input whatever ran before it,
// so a finding reproduces from its file alone: state a reader leaves behind
// (stores, statics) is reset at the start of every input.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/storage/app_paths.hpp"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Readers report every bad input on the log; thousands of lines a second
// would drown the fuzzer's own output. HEXPOP_FUZZ_LOG=1 keeps them.
inline void QuietLogs() {
    const char* keep = std::getenv("HEXPOP_FUZZ_LOG");
    engine::Log::SetEcho(keep && *keep == '1');
}

// /dev/shm/hexpop-fuzz-<pid> (the temporary directory where there is no
// /dev/shm); removed when the process exits normally (scripts/fuzz.sh
// removes what a finding or a signal leaves behind).
inline const std::filesystem::path& DataDirPath() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(DataDirPath(), ignored);
        });
        return base / ("hexpop-fuzz-" + std::to_string(::getpid()));
    }();
    return dir;
}

// DataDirPath(), emptied and made the application data directory.
inline const std::filesystem::path& FreshDataDir() {
    const std::filesystem::path& dir = DataDirPath();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    engine::AppPaths::SetDataDir(dir);
    return dir;
}

}  // namespace fuzz
