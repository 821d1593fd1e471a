/*
 * Appends to, reads and deletes text files after turning the directory and name into one canonical
 * path that must lie below the data directory. The three operations get that path from
 * ResolveOrReport, which logs the reason Resolve gives, and they stop before touching a file when
 * there is none. An append reads the whole file and writes it all back, so its cost grows with the
 * file.
 */
#include "src/framework/files_data_manager.hpp"

#include "engine/storage/app_paths.hpp"
#include "engine/storage/atomic_file.hpp"
#include "src/framework/zel_debug.hpp"

namespace fs = std::filesystem;

namespace {

void SetWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

// Compares whole path components, so "/data/app2" is not inside "/data/app" although the text
// begins the same. Equal paths count as inside. Only names are compared, so both paths must
// already be canonical.
bool IsInside(const fs::path& child, const fs::path& root) {
    auto c = child.begin(), r = root.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // trailing separator of the root
        if (c == child.end() || *c != *r) return false;
    }
    return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\n' || ch == '\r') {
            out.push_back(std::move(line));
            // A moved-from string has unspecified content, so it is emptied before the next line
            // builds up.
            line.clear();
            // Takes "\r\n" as one break; otherwise its '\n' would add an empty line.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += ch;
        }
    }
    // Keeps a last line without a break, while text ending in a break gets no extra entry:
    // "a\n\nb\n" gives "a", "" and "b".
    if (!line.empty()) out.push_back(std::move(line));
    return out;
}

}  // namespace

std::string FilesDataManager::PathURL() { return "jar:file://" + engine::AppPaths::DataDir().string() + "!/assets/"; }

void FilesDataManager::InitData() {
    filepath = "jar:file://" + engine::AppPaths::DataDir().string() + "!/assets//my.xml";
}

std::optional<fs::path> FilesDataManager::Resolve(const fs::path& path, std::string_view name, std::string* why) {
    std::error_code ec;
    // The root is made canonical too, so a data directory that is itself reached through a link
    // still matches the resolved file path.
    const fs::path root = fs::weakly_canonical(engine::AppPaths::DataDir(), ec);
    if (ec) {
        SetWhy(why, "the data directory cannot be resolved: " + ec.message());
        return std::nullopt;
    }
    const fs::path rel(name);
    if (name.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        SetWhy(why, "the name must be a relative file name");
        return std::nullopt;
    }
    // Refuses even a name that would stay inside, such as "a/../b".
    for (const fs::path& part : rel)
        if (part == "..") {
            SetWhy(why, "the name may not contain \"..\"");
            return std::nullopt;
        }
    const fs::path dir = path.empty() ? root : path;
    if (!dir.is_absolute()) {
        SetWhy(why, "the directory must be an absolute path");
        return std::nullopt;
    }
    // Resolves symbolic links of every existing part, so a link that points
    // out of the directory is seen for what it is.
    const fs::path full = fs::weakly_canonical(dir / rel, ec);
    if (ec) {
        SetWhy(why, "the path cannot be resolved: " + ec.message());
        return std::nullopt;
    }
    // IsInside accepts the root itself, so the second test refuses a name such as "." that stands
    // for the data directory and not for a file in it.
    if (!IsInside(full, root) || full == root) {
        SetWhy(why, "it lies outside the data directory " + root.string());
        return std::nullopt;
    }
    return full;
}

namespace {
std::optional<fs::path> ResolveOrReport(const char* op, const fs::path& path, std::string_view name) {
    std::string why;
    auto full = FilesDataManager::Resolve(path, name, &why);
    if (!full)
        ZelDebug::Error(
            ZelDebug::Format("FilesDataManager.{0}: refusing '{1}' in '{2}': {3}", op, name, path.string(), why));
    return full;
}
}  // namespace

bool FilesDataManager::CreateFile(std::string_view name, std::string_view info) {
    return CreateFile(engine::AppPaths::DataDir(), name, info);
}

bool FilesDataManager::CreateFile(const fs::path& path, std::string_view name, std::string_view info) {
    ZelDebug::Log(path.string());
    auto full = ResolveOrReport("CreateFile", path, name);
    if (!full) return false;
    std::string readError;
    std::string content = engine::AtomicFile::Read(*full, &readError).value_or(std::string());
    // A failed read has to stop here, because going on with empty content would replace the
    // existing file with `info` alone.
    if (!readError.empty()) {
        ZelDebug::Error("FilesDataManager.CreateFile: " + readError);
        return false;
    }
    content.append(info);
    content += '\n';
    std::string error;
    if (!engine::AtomicFile::Write(*full, content, &error)) {
        ZelDebug::Error("FilesDataManager.CreateFile: " + error);
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> FilesDataManager::LoadFile(const fs::path& path, std::string_view name) {
    auto full = ResolveOrReport("LoadFile", path, name);
    if (!full) return std::nullopt;
    auto text = engine::AtomicFile::Read(*full);
    if (!text) return std::nullopt;
    return SplitLines(*text);
}

bool FilesDataManager::DeleteFile(const fs::path& path, std::string_view name) {
    auto full = ResolveOrReport("DeleteFile", path, name);
    if (!full) return false;
    // With an error_code, remove reports failure through `ec` and does not throw a filesystem
    // error.
    std::error_code ec;
    fs::remove(*full, ec);  // a missing file is not an error
    if (ec) {
        ZelDebug::Error("FilesDataManager.DeleteFile: cannot delete " + full->string() + ": " + ec.message());
        return false;
    }
    return true;
}
