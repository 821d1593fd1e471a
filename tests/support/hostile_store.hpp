#pragma once
// Things a store's path can hold that must never be read as a store: each is
// made in place of `file`, and `intact` tells whether it is still exactly what
// was made (a store that could not be read must be left alone). One of them
// writes "outside.json" beside the store's directory: give the store a
// directory of its own inside the test's.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

struct HostileStore {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
    std::function<bool(const std::filesystem::path& file)> intact;
};

inline std::vector<HostileStore> HostileStores() {
    namespace fs = std::filesystem;
    auto linkTo = [](fs::path target) {
        return HostileStore{"",
                            [target](const fs::path& f) {
                                fs::create_symlink(target.is_absolute() ? target : f.parent_path() / target, f);
                            },
                            [target](const fs::path& f) {
                                std::error_code ec;
                                return fs::is_symlink(fs::symlink_status(f, ec)) &&
                                       fs::read_symlink(f, ec) ==
                                           (target.is_absolute() ? target : f.parent_path() / target);
                            }};
    };
    HostileStore devZero = linkTo("/dev/zero");
    devZero.name = "a link to /dev/zero";
    // Valid JSON, but outside the directory: a link must not lead the store elsewhere.
    HostileStore outside = linkTo("../outside.json");
    outside.name = "a link to a file outside the directory";
    auto make = outside.make;
    outside.make = [make](const fs::path& f) {
        std::ofstream(f.parent_path() / "../outside.json") << "{\"outside\": 1}";
        make(f);
    };
    constexpr std::uintmax_t kOverLimit = 17 * 1024 * 1024;
    return {
        {"a directory", [](const fs::path& f) { fs::create_directories(f / "inside"); },
         [](const fs::path& f) { return fs::is_directory(f / "inside"); }},
        {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); },
         [](const fs::path& f) { return fs::is_fifo(fs::symlink_status(f)); }},
        devZero,
        outside,
        // Whitespace around an object: JSON a reader without a bound would take.
        {"a file over 16 MB",
         [](const fs::path& f) {
             std::ofstream out(f, std::ios::binary);
             out << "{}" << std::string(kOverLimit, ' ');
         },
         [](const fs::path& f) {
             std::error_code ec;
             return fs::is_regular_file(fs::symlink_status(f)) && fs::file_size(f, ec) == kOverLimit + 2;
         }},
    };
}
