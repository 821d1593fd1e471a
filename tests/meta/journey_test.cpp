// The first launch of the game on a fresh data directory, played through the
// program itself (headless, driven by a script of clicks and shots): the
// start button leads into stage 1-1, not the map; the stage is won; the map
// opens with the unlock sequence and then the start dialog of 1-2. A second
// launch on the same directory leads to the map.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
const fs::path kProgram = fs::path(HEXPOP_BINARY_DIR) / "src" / "hexpop";

// Runs the program headless with a script; returns its exit status.
int RunProgram(const fs::path& dataDir, const std::string& script, const fs::path& trace, int frames) {
    fs::path scriptFile = trace;
    scriptFile.replace_extension(".script.jsonl");
    std::ofstream(scriptFile) << script;
    std::string cmd = kProgram.string() + " --headless --data-dir " + dataDir.string() + " --frames " +
                      std::to_string(frames) + " --script " + scriptFile.string() + " --trace " + trace.string() +
                      " > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<nlohmann::json> ReadTrace(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// A short name for each milestone line of the trace, in order.
std::vector<std::string> Milestones(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> out;
    for (const auto& t : trace) {
        const std::string kind = t["kind"];
        if (kind == "scene_loaded") out.push_back("scene " + t["scene"].get<std::string>());
        else if (kind == "panel" && t["op"] == "show") out.push_back("panel " + t["panel"].get<std::string>());
        else if (kind == "save") out.push_back("save");
        else if (kind == "platform" && t.value("op", "") == "onEventCount")
            out.push_back("event " + t["eventName"].get<std::string>());
        else if (kind == "platform" && t.value("op", "") == "ShowConfigAd") {
            int type = nlohmann::json::parse(t["json"].get<std::string>()).value("mType", 0);
            out.push_back(type == 3   ? "advert interstitial"
                          : type == 2 ? "advert banner"
                                      : "advert " + std::to_string(type));
        } else if (kind == "bus_raise" && t["key"] == "GameCompleted_UpCamera") out.push_back("won");
    }
    return out;
}

// Whether `want` appears in `seen` in this order (other lines may come between).
::testing::AssertionResult InOrder(const std::vector<std::string>& seen, const std::vector<std::string>& want) {
    size_t at = 0;
    for (const std::string& s : seen)
        if (at < want.size() && s == want[at]) ++at;
    if (at == want.size()) return ::testing::AssertionSuccess();
    std::string all;
    for (const std::string& s : seen) all += "\n  " + s;
    return ::testing::AssertionFailure() << "missing \"" << want[at] << "\" (after \"" << (at ? want[at - 1] : "")
                                         << "\") in:" << all;
}
}  // namespace

TEST(FirstLaunchJourney, IntoTheFirstStageThenTheMapAndTheNextStagesDialog) {
    fs::path dir = fs::temp_directory_path() / ("hexpop_journey_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const std::string first =
        "{\"click\": \"btn_start\"}\n"
        "{\"click\": \"XSYD_1_Panel/trans_root/btn_ok\"}\n"
        "{\"shoot\": {\"angle\": 90}}\n"
        "{\"shoot\": {\"angle\": 80}}\n"
        "{\"shoot\": {\"angle\": 100}}\n"
        "{\"click\": \"SuccessPanel/trans_root/btn_back\"}\n"
        "{\"click\": \"Node/CloseButton\"}\n"  // the simulated interstitial's view
        "{\"wait\": 8}\n"
        "{\"quit\": true}\n";
    ASSERT_EQ(RunProgram(dir / "data", first, dir / "first.jsonl", 6000), 0);
    std::vector<std::string> seen = Milestones(ReadTrace(dir / "first.jsonl"));
    EXPECT_TRUE(InOrder(seen, {"scene 0.start",
                               "advert banner",
                               "event login",
                               "event loading_start",
                               "event loading_complete",
                               "scene 2.level",
                               "event step1",
                               "panel GameTargetPanel",
                               "panel XSYD_1_Panel",
                               "event step2",
                               "event step3",
                               "event level_end",
                               "won",
                               "save",
                               "panel SuccessPanel",
                               "save",
                               "event step5",
                               "event game_victory",
                               "advert interstitial",
                               "scene 1.main",
                               "advert banner",
                               "panel SurePanel",
                               "event level_show",
                               "save"}));
    // Into the stage first: the map only after it.
    auto firstOf = [&](const std::string& m) { return std::find(seen.begin(), seen.end(), m) - seen.begin(); };
    EXPECT_LT(firstOf("scene 2.level"), firstOf("scene 1.main"));
    // The start dialog is the next stage's (1-2): the unlock sequence has run.
    const auto trace = ReadTrace(dir / "first.jsonl");
    bool dialogFor12 = false;
    for (const auto& t : trace)
        dialogFor12 = dialogFor12 || (t["kind"] == "platform" && t.value("eventName", "") == "level_show" &&
                                      t.value("paramJson", "") == R"({"level":"2"})");
    EXPECT_TRUE(dialogFor12);
    std::ifstream prefs(dir / "data" / "preferences.json");
    nlohmann::json p = nlohmann::json::parse(prefs);
    EXPECT_EQ(p.value("first_game", 0), 1);
    // The saved record: 1-1 won, the frontier on 1-2.
    std::ifstream settings(dir / "data" / "settings.json");
    nlohmann::json record = nlohmann::json::parse(nlohmann::json::parse(settings)["user_data"].get<std::string>());
    EXPECT_EQ(record["unlock_level"], 1);
    EXPECT_EQ(record["unlock_sublevel"], 2);

    ASSERT_EQ(RunProgram(dir / "data", "{\"click\": \"btn_start\"}\n{\"wait\": 3}\n{\"quit\": true}\n",
                         dir / "second.jsonl", 2000),
              0);
    seen = Milestones(ReadTrace(dir / "second.jsonl"));
    EXPECT_TRUE(InOrder(seen, {"scene 0.start", "scene 1.main"}));
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), "scene 2.level") == seen.end());
    fs::remove_all(dir);
}
