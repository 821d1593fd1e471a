#pragma once
// Plain text files in the application data directory (engine::AppPaths).
// Every path is confined to that directory: a directory outside it, a name
// that is absolute, climbs with "..", or resolves (through symbolic links)
// outside it is refused with a ZelDebug::Error line and a false / nullopt
// result. Writes replace the file atomically.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/framework/zel_instance.hpp"

class FilesDataManager : public ZelInstance<FilesDataManager> {
public:
    // Addresses inside the installed package on the original platform; kept
    // for callers, not used by the operations below.
    static std::string PathURL();
    std::string filepath;

    void InitData() override;

    // Appends `info` and a line break to <data dir>/<name>, creating the file.
    bool CreateFile(std::string_view name, std::string_view info);
    bool CreateFile(const std::filesystem::path& path, std::string_view name, std::string_view info);
    // Every line of the file (line breaks "\n", "\r\n" or "\r"); nullopt when
    // it is missing, unreadable or refused.
    std::optional<std::vector<std::string>> LoadFile(const std::filesystem::path& path, std::string_view name);
    // False when refused or when the file could not be deleted; a missing
    // file is not an error.
    bool DeleteFile(const std::filesystem::path& path, std::string_view name);

    // The file path + name stands for, or nullopt (and the reason in `why`)
    // when it would leave the data directory.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& path, std::string_view name,
                                                        std::string* why = nullptr);

private:
    friend class ZelInstance<FilesDataManager>;
    FilesDataManager() = default;
};
