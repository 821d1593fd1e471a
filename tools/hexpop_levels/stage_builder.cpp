/*
 * Compiles a source directory into one board file per stage plus the binary level table. Build
 * loads the sources and tests the rows in memory first, then writes the boards, then the table,
 * and last deletes board files that this run did not write. Failures come back as strings: load
 * errors as a list, an exception as a single entry.
 */
#include "tools/hexpop_levels/stage_builder.hpp"

#include <fmt/format.h>

#include <set>

#include "engine/storage/atomic_file.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/tb_level.hpp"
#include "src/core/stage_source.hpp"

namespace hexpop_levels {
namespace {

// Writes through a temporary file so a reader never sees half a file.
void WriteFileAtomically(const std::filesystem::path& path, const void* data, size_t size) {
    std::string error;
    // The failure becomes an exception so that one catch in Build covers every write.
    if (!engine::AtomicFile::Write(path, {static_cast<const char*>(data), size}, &error))
        throw std::runtime_error(error);
}

}  // namespace

std::vector<std::string> StageBuilder::Build(const std::filesystem::path& srcDir, const std::filesystem::path& outDir,
                                             int* stageCount) {
    SourceSet set = StageSource::LoadDir(srcDir);
    if (!set.errors.empty()) return set.errors;

    std::vector<Level> rows;
    for (const SourceStage& s : set.stages) rows.push_back(s.row);
    try {
        // Built only for what its constructor may throw, before any write, and then discarded.
        TbLevel check(rows);  // refuses duplicate ids as the game would
    } catch (const std::exception& e) {
        return {e.what()};
    }

    try {
        std::vector<uint8_t> table = TbLevel::Serialize(rows);
        std::set<std::string> written;
        for (const SourceStage& s : set.stages) {
            TrueLevel t = GlobalData::ConvertLevelID2TrueLevel(s.row.Id);
            std::filesystem::path file =
                outDir / (GlobalData::LevelPath(t.level, t.sub_level) + BoardAsset::kFileExtension);
            std::string json = BoardAsset::ToJson(s.board);
            WriteFileAtomically(file, json.data(), json.size());
            written.insert(file.filename().string());
        }
        // Replaced after all the boards, so a board that fails to write leaves the old table in
        // place.
        WriteFileAtomically(outDir / LevelManager::kTablePath, table.data(), table.size());
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(outDir / "level", ec)) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 is a prefix test. With level_1_1 and level_1_2 on disk and
            // only the first in the sources, level_1_2 is removed; files without the prefix or the
            // extension are kept.
            if (name.rfind("level_", 0) == 0 && entry.path().extension() == BoardAsset::kFileExtension &&
                !written.count(name))
                std::filesystem::remove(entry.path());
        }
    } catch (const std::exception& e) {
        return {fmt::format("{}: {}", outDir.string(), e.what())};
    }
    // Reached only on success; callers may pass null.
    if (stageCount) *stageCount = static_cast<int>(rows.size());
    return {};
}

}  // namespace hexpop_levels
