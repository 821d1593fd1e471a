/*
 * Runs the art baker program as a child process and checks what it leaves on disk: the PNG files
 * and the JSON manifest that lists them. The suite bakes once into a folder under the system's
 * temporary directory and keeps the exit code and the parsed manifest in static members, which the
 * tests then read. Two tests start the baker again, one to compare a second bake byte for byte and
 * one to provoke failures. SetUp stops a test if the shared bake failed, so the bodies may rely on
 * a parsed manifest.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Goes through the shell so that both output streams land in `log`, which the tests quote when
// they fail. Returns the exit status, or -1 when the command did not exit normally.
int RunBaker(const std::string& args, const fs::path& log) {
    const std::string cmd = fmt::format("\"{}\" {} > \"{}\" 2>&1", HEXPOP_ART_BAKER, args, log.string());
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One full bake shared by the suite: it is the expensive part.
class ArtBakerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps runs that overlap in time apart; a folder left behind under a
        // reused id is cleared first.
        root_ = fs::temp_directory_path() / fmt::format("hexpop_art_test_{}", ::getpid());
        fs::remove_all(root_);
        fs::create_directories(root_);
        rc_ = RunBaker(fmt::format("--out \"{}\"", (root_ / "out").string()), root_ / "bake.log");
        // parse throws on malformed text, so it is tried only after a bake that reported success.
        if (rc_ == 0) manifest_ = nlohmann::json::parse(ReadAll(root_ / "out/sprites/manifest.json"));
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    void SetUp() override { ASSERT_EQ(rc_, 0) << ReadAll(root_ / "bake.log"); }

    static std::set<std::string> Paths() {
        std::set<std::string> s;
        for (const auto& e : manifest_["sprites"]) s.insert(e["path"].get<std::string>());
        return s;
    }

    static inline fs::path root_;
    static inline int rc_ = -1;
    static inline nlohmann::json manifest_;
};

TEST_F(ArtBakerTest, EveryManifestEntryIsAnRgbaPngOfTheStatedSizeWithVisiblePixels) {
    ASSERT_GT(manifest_["sprites"].size(), 100u);
    for (const auto& e : manifest_["sprites"]) {
        const std::string path = e["path"];
        const fs::path file = root_ / "out" / e["file"].get<std::string>();
        ASSERT_TRUE(fs::is_regular_file(file)) << path;
        ASSERT_GT(fs::file_size(file), 0u) << path;
        SDL_Surface* s = IMG_Load(file.string().c_str());
        ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
        EXPECT_EQ(s->w, e["width"].get<int>()) << path;
        EXPECT_EQ(s->h, e["height"].get<int>()) << path;
        EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(s->format->format)) << path << " has no alpha channel";
        // RGBA32 means the bytes R, G, B, A in memory on any host, which puts alpha at x * 4 + 3
        // below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(rgba, nullptr);
        long opaque = 0;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, as a surface may pad a row beyond its w * 4 bytes.
            const auto* row = static_cast<const unsigned char*>(rgba->pixels) +
                              static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
            for (int x = 0; x < rgba->w; ++x) opaque += row[x * 4 + 3] > 128 ? 1 : 0;
        }
        SDL_FreeSurface(rgba);
        // Glows and masks are soft but each sprite must show something solid.
        EXPECT_GT(opaque, 0) << path << " is blank";
        const auto& pv = e["pivot"];
        EXPECT_TRUE(pv[0].get<double>() >= 0 && pv[0].get<double>() <= 1 && pv[1].get<double>() >= 0 &&
                    pv[1].get<double>() <= 1)
            << path;
        // Opposite borders must leave at least one pixel between them: at width 40, 20 + 19 passes
        // and 20 + 20 fails.
        if (e.contains("border")) {
            const auto& b = e["border"];
            EXPECT_LT(b["left"].get<int>() + b["right"].get<int>(), e["width"].get<int>()) << path;
            EXPECT_LT(b["top"].get<int>() + b["bottom"].get<int>(), e["height"].get<int>()) << path;
        }
    }
}

TEST_F(ArtBakerTest, ManifestHoldsEveryResourceTheGameLoads) {
    std::vector<std::string> required;
    for (int i = 1; i <= 7; ++i) required.push_back(fmt::format("sprites/ball/ball_{}", i));
    // The ids have gaps at 20, 28 and 29, hence a list and not a range.
    for (int id : {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 30, 31}) {
        required.push_back(fmt::format("sprites/tile/tile_{}", id));
    }
    for (int i = 1; i <= 16; ++i) required.push_back(fmt::format("sprite/UI/Setting/ui_Country_icon_{}", i));
    for (int i = 1; i <= 5; ++i) {
        required.push_back(fmt::format("sprites/bg/level_bg_{}", i));
        required.push_back(fmt::format("sprites/map/map_{}", i));
    }
    for (const char* p :
         {"sprite/UI/img_sheguang", "sprites/evil/evil_normal", "sprites/evil/evil_eat", "sprites/evil/evil_dead",
          "sprites/ui/heart_full", "sprites/ui/heart_empty", "sprites/ui/star_on", "sprites/ui/star_off",
          "sprites/shooter/dot_0", "sprites/shooter/prepare_marker", "sprites/hud/goal_cat",
          "sprites/hud/goal_caged_cat", "sprites/hud/goal_gem"}) {
        required.push_back(p);
    }
    const std::set<std::string> have = Paths();
    for (const std::string& r : required) EXPECT_TRUE(have.count(r)) << "missing " << r;
}

TEST_F(ArtBakerTest, MapPicturesPublishFifteenRoadStopsInsideThePicture) {
    int maps = 0;
    for (const auto& e : manifest_["sprites"]) {
        if (e["path"].get<std::string>().rfind("sprites/map/map_", 0) != 0) continue;
        ++maps;
        ASSERT_TRUE(e.contains("anchors")) << e["path"];
        ASSERT_EQ(e["anchors"].size(), 15u);
        // Larger than the first stop's y, so that the first comparison passes; from then on y must
        // fall strictly.
        double last_y = 1e9;
        for (const auto& a : e["anchors"]) {
            EXPECT_GE(a[0].get<double>(), 0);
            EXPECT_LT(a[0].get<double>(), e["width"].get<double>());
            EXPECT_LT(a[1].get<double>(), last_y) << "stops must climb from sub-level 1 at the bottom";
            last_y = a[1].get<double>();
        }
        // Since y falls strictly from stop to stop, the last one is the smallest, and this one
        // check covers the top edge for all fifteen.
        EXPECT_GE(last_y, 0);
    }
    EXPECT_EQ(maps, 5);
}

// The shared bake names no thread count while this one asks for a single thread, so output that
// depended on the order in which threads finish would show up as differing bytes.
TEST_F(ArtBakerTest, BakingIsDeterministicAcrossThreadCounts) {
    const fs::path again = root_ / "again";
    ASSERT_EQ(RunBaker(fmt::format("--out \"{}\" --threads 1", again.string()), root_ / "again.log"), 0)
        << ReadAll(root_ / "again.log");
    for (const auto& e : manifest_["sprites"]) {
        const std::string file = e["file"];
        EXPECT_EQ(ReadAll(root_ / "out" / file), ReadAll(again / file)) << file;
    }
    EXPECT_EQ(ReadAll(root_ / "out/sprites/manifest.json"), ReadAll(again / "sprites/manifest.json"));
}

TEST_F(ArtBakerTest, UnwritableOutputFailsClearlyAndLeavesNoManifest) {
    const fs::path blocker = root_ / "blocker";
    // A regular file where a parent folder is needed makes creating the output fail whatever the
    // user's permissions are, so the case also holds for root.
    std::ofstream(blocker) << "not a directory";
    const fs::path log = root_ / "fail.log";
    EXPECT_NE(RunBaker(fmt::format("--out \"{}\"", (blocker / "out").string()), log), 0);
    EXPECT_NE(ReadAll(log).find("hexpop-art-baker:"), std::string::npos) << ReadAll(log);
    EXPECT_FALSE(fs::exists(blocker / "out/sprites/manifest.json"));
    // The redirection empties the log first, so the search below sees the output of this run
    // alone.
    EXPECT_NE(RunBaker(fmt::format("--out \"{}\" --only no_such_sprite", (root_ / "x").string()), log), 0);
    EXPECT_NE(ReadAll(log).find("no_such_sprite"), std::string::npos) << ReadAll(log);
}

}  // namespace
