#pragma once
// Compiles stage sources into the runtime files:
//   OUT/luban/outputData/game_tblevel   the binary level table
//   OUT/level/level_{L}_{S}.json        one board asset per stage
#include <filesystem>
#include <string>
#include <vector>

namespace hexpop_levels {

class StageBuilder {
public:
    // Returns every error found; on errors nothing in `outDir` is changed.
    // Board assets of stages no longer in the sources are removed.
    static std::vector<std::string> Build(const std::filesystem::path& srcDir, const std::filesystem::path& outDir,
                                          int* stageCount = nullptr);
};

}  // namespace hexpop_levels
