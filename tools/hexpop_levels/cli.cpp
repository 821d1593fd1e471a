/*
 * Turns one command line into a dump, a check or a build of level data and reports the outcome as
 * an exit code. RunCli parses the arguments into local strings and hands them to the chosen
 * helper, which writes to the two streams it is given. Check and Build both load the tile
 * catalogue first, because StageChecker works from it. Build goes on to StageBuilder only when the
 * checker returned an empty problem list.
 */
#include "tools/hexpop_levels/cli.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"
#include "src/core/tile_center.hpp"
#include "tools/hexpop_levels/stage_builder.hpp"
#include "src/core/stage_checker.hpp"
#include "src/core/stage_source.hpp"

namespace hexpop_levels {
namespace fs = std::filesystem;

namespace {

// The table is built in full before the first row is printed, so a LevelDataError from reading or
// parsing gives a message and exit code 1 with no rows before it.
int Dump(const fs::path& file, std::ostream& out, std::ostream& err) {
    try {
        TbLevel table(LevelResources::ReadFile(file), file.string());
        for (const auto& row : table.DataList()) out << row->ToString() << '\n';
        return 0;
    } catch (const LevelDataError& e) {
        err << "hexpop-levels: " << e.what() << '\n';
        return 1;
    }
}

// One recognised file name is enough, so the scan stops at the first. A directory that cannot be
// opened gives an iterator already at its end, and the answer is false.
bool IsSourceDir(const fs::path& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (StageSource::LevelOfFileName(e.path().filename().string())) return true;
    return false;
}

// The tile catalogue in `assets`, or null with the reason written to `err`.
std::optional<TileCenter> LoadCatalogue(const fs::path& catalogueFile, std::ostream& err) {
    try {
        return TileCenter::LoadFile(catalogueFile);
    } catch (const LevelDataError& e) {
        err << "hexpop-levels: " << e.what() << '\n';
        return std::nullopt;
    }
}

fs::path CatalogueFile(const fs::path& assets) {
    // Name and extension are joined as text first; operator/ would put a separator between them.
    return assets / (std::string(TileCenter::path) + TileCenter::kFileExtension);
}

int Check(const fs::path& dir, const fs::path& assets, std::ostream& out, std::ostream& err) {
    const fs::path catalogueFile = CatalogueFile(assets);
    std::optional<TileCenter> tiles = LoadCatalogue(catalogueFile, err);
    if (!tiles) return 1;
    StageChecker checker(*tiles);
    // Catalogue problems do not stop the run; the stage problems are appended after them so one
    // check reports both.
    std::vector<std::string> problems = checker.CheckCatalogue(catalogueFile.string());
    std::vector<std::string> stage;
    // The compiled table is looked for first, so a directory that holds both forms is checked as
    // compiled data.
    if (fs::is_regular_file(dir / LevelManager::kTablePath)) stage = checker.CheckDataDir(dir);
    else if (IsSourceDir(dir)) stage = checker.CheckSourceDir(dir);
    else {
        err << fmt::format("hexpop-levels: {} holds neither {} nor level_NN.txt stage sources\n", dir.string(),
                           LevelManager::kTablePath);
        return 1;
    }
    problems.insert(problems.end(), stage.begin(), stage.end());
    for (const std::string& p : problems) out << p << '\n';
    if (!problems.empty()) {
        err << fmt::format("hexpop-levels: {} problem(s) in {}\n", problems.size(), dir.string());
        return 1;
    }
    out << fmt::format("{}: all stages ok\n", dir.string());
    return 0;
}

// Compiles only sources that `check` passes: a stage the game cannot play as
// designed never reaches the data.
int Build(const fs::path& src, const fs::path& outDir, const fs::path& assets, std::ostream& out, std::ostream& err) {
    const fs::path catalogueFile = CatalogueFile(assets);
    std::optional<TileCenter> tiles = LoadCatalogue(catalogueFile, err);
    if (!tiles) {
        err << fmt::format("hexpop-levels: build refused; {} left unchanged\n", outDir.string());
        return 1;
    }
    StageChecker checker(*tiles);
    std::vector<std::string> problems = checker.CheckCatalogue(catalogueFile.string());
    std::vector<std::string> stage = checker.CheckSourceDir(src);
    problems.insert(problems.end(), stage.begin(), stage.end());
    if (!problems.empty()) {
        for (const std::string& p : problems) err << p << '\n';
        err << fmt::format("hexpop-levels: build refused, {} problem(s) in {}; {} left unchanged\n", problems.size(),
                           src.string(), outDir.string());
        return 1;
    }
    int count = 0;
    // The builder reads src again from disk and receives nothing from the checker. count is filled
    // in only on success, which is also the only path that prints it.
    std::vector<std::string> errors = StageBuilder::Build(src, outDir, &count);
    for (const std::string& e : errors) err << e << '\n';
    if (!errors.empty()) {
        err << fmt::format("hexpop-levels: build failed, {} error(s); {} left unchanged\n", errors.size(),
                           outDir.string());
        return 1;
    }
    out << fmt::format("built {} stages into {}\n", count, outDir.string());
    return 0;
}

}  // namespace

int RunCli(int argc, const char* const* argv, const CliDefaults& defaults, std::ostream& out, std::ostream& err) {
    CLI::App app{"hexpop level data: dump, check and build the level table and board assets"};
    // Exactly one subcommand must be given, which lets the last return below stand for build
    // without a test.
    app.require_subcommand(1);

    std::string dumpFile;
    auto* dump = app.add_subcommand("dump", "print every row of a level table file");
    dump->add_option("FILE", dumpFile, "level table file (luban/outputData/game_tblevel)")->required();

    // The options keep references to these strings, and capture_default_str copies the value they
    // hold at that moment into the help text, so the defaults must be in place before the options
    // are added.
    std::string checkDir = defaults.dataDir;
    std::string assets = defaults.assetsDir;
    auto* check = app.add_subcommand("check", "validate every stage; exit code 1 on any problem");
    check->add_option("DIR", checkDir, "compiled data directory or stage source directory")->capture_default_str();
    check->add_option("--assets", assets, "asset directory holding tile_asset/0.tile_center.json")
        ->capture_default_str();

    std::string srcDir, outDir;
    auto* build = app.add_subcommand("build", "compile stage sources into the table and board assets");
    build->add_option("SRC_DIR", srcDir, "directory of level_NN.txt stage sources")->required();
    build->add_option("OUT_DIR", outDir, "output root (gets luban/outputData/ and level/)")->required();
    build
        ->add_option("--assets", assets,
                     "asset directory holding tile_asset/0.tile_center.json (the checks' catalogue)")
        ->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help requests also arrive as a ParseError; exit prints them to out and returns 0, while
        // real mistakes go to err with a non-zero code.
        return app.exit(e, out, err);
    }
    if (*dump) return Dump(dumpFile, out, err);
    if (*check) return Check(checkDir, assets, out, err);
    return Build(srcDir, outDir, assets, out, err);
}

}  // namespace hexpop_levels
