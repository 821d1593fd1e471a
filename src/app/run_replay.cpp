/*
 * Turns the starting state of a run into a JSON header and back, and prepares what a replay needs
 * around it. For a recording, the result of SnapshotStores goes into Header. For a replay,
 * ReadHeader hands back the settings and stores, CheckAnswers tests the recorded answers and
 * WriteStores puts the stores on disk. Failures come back as false or an empty optional with a
 * message in `why`, which may be null. The state that outlives a call is the clock overrides set
 * by RouteClocks and the counter in NewReplayPath.
 */
#include "src/app/run_replay.hpp"

#include <unistd.h>

#include <chrono>
#include <ctime>

#include "engine/input/input_log.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/data_dir_lock.hpp"
#include "src/core/tools.hpp"
#include "src/framework/net/web_request_component.hpp"
#include "src/framework/zel_time_utils.hpp"

namespace {
using nlohmann::json;

int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
// A store's name must stay a plain file name inside the directory.
bool PlainName(const std::string& n) {
    // A slash would lead out of the directory, and a NUL would cut the name short once it reaches
    // the system as a C string.
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos && n.find('\0') == std::string::npos;
}
}  // namespace

json RunReplay::SnapshotStores(const std::filesystem::path& dataDir) {
    // Made an object at once, so that a missing or empty directory gives {} and not null, which
    // ReadHeader would refuse.
    json stores = json::object();
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) return stores;
    // Does not descend, so the replays directory of NewReplayPath stays out of the snapshot.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
        // On an error file_size returns the largest uintmax_t, so a file whose size cannot be read
        // is skipped here as well. One of exactly 4194304 bytes is still taken.
        if (!entry.is_regular_file(ec) || entry.file_size(ec) > kMaxStoreBytes) continue;
        const std::string name = entry.path().filename().string();
        // Half-written temporaries, files kept aside and the directory's lock are not what the game reads.
        if (name.find(".tmp-") != std::string::npos || name.find(".corrupt-") != std::string::npos ||
            name == engine::DataDirLock::kFileName)
            continue;
        if (std::optional<std::string> text = engine::AtomicFile::Read(entry.path())) stores[name] = *text;
    }
    return stores;
}

json RunReplay::Header(const ReplayStart& s, json stores) {
    std::error_code ec;
    // The asset directory is stored as an absolute path, so the replay does not depend on the
    // working directory it is started from.
    return json{{"game", HEXPOP_VERSION},
                {"seed", s.seed},
                {"scene", s.scene},
                {"stage", s.stage},
                {"assets", s.assets.empty() ? std::string() : std::filesystem::absolute(s.assets, ec).string()},
                {"size", json::array({s.width, s.height})},
                {"notch", s.notch},
                {"ad_answer", s.adAnswer},
                {"ad_views", s.adViews},
                {"intro_cards", s.introCards},
                {"stores", std::move(stores)}};
}

// Fills `s` and `stores` as it goes, so after false they may be half set and must not be used. A
// header that is not an object contains no "seed" and fails at the first check.
bool RunReplay::ReadHeader(const json& h, ReplayStart& s, json& stores, std::string* why) {
    auto bad = [why](const std::string& w) {
        if (why) *why = "the replay's header: " + w;
        return false;
    };
    // A parsed -1 or 1.0 fails this test. So does a seed put into a json value from a signed int,
    // so headers built in code need an unsigned one, as Header has.
    if (!h.contains("seed") || !h["seed"].is_number_unsigned()) return bad("\"seed\" must be a non-negative integer");
    s.seed = h["seed"].get<uint64_t>();
    if (!h.contains("scene") || !h["scene"].is_string()) return bad("\"scene\" must be a scene name");
    s.scene = h["scene"].get<std::string>();
    // json::value throws on a field of another type: every field is checked first.
    auto text = [&h](const char* key, const std::string& fallback) -> std::optional<std::string> {
        // An absent key gives the fallback and a wrong type gives nullopt, so "stage": 5 is
        // refused while a missing stage is just empty.
        if (!h.contains(key)) return fallback;
        if (!h[key].is_string()) return std::nullopt;
        return h[key].get<std::string>();
    };
    std::optional<std::string> stage = text("stage", ""), assets = text("assets", ""),
                               ad = text("ad_answer", "success");
    if (!stage) return bad("\"stage\" must be L-S or empty");
    if (!assets) return bad("\"assets\" must be a directory or empty");
    if (!ad || (*ad != "success" && *ad != "failed" && *ad != "not-ready"))
        return bad("\"ad_answer\" must be success, failed or not-ready");
    s.stage = *stage;
    s.assets = *assets;
    s.adAnswer = *ad;
    // Recordings made before the field existed all showed the placeholders.
    if (h.contains("ad_views") && !h["ad_views"].is_boolean()) return bad("\"ad_views\" must be true or false");
    // ReplayStart defaults to false, so a missing field has to be turned into true here.
    s.adViews = !h.contains("ad_views") || h["ad_views"].get<bool>();
    // Nor were there cards to show before that field.
    if (h.contains("intro_cards") && !h["intro_cards"].is_boolean())
        return bad("\"intro_cards\" must be true or false");
    s.introCards = h.contains("intro_cards") && h["intro_cards"].get<bool>();
    // A missing size becomes null and fails the array test below, so the field is required.
    const json size = h.contains("size") ? h["size"] : json();
    auto pixels = [](const json& v) {
        // Compared as double before any conversion to int: 4294967386 would otherwise wrap to 90
        // and pass.
        return v.is_number_integer() && v.get<double>() >= 90 && v.get<double>() <= 8192;
    };
    if (!size.is_array() || size.size() != 2 || !pixels(size[0]) || !pixels(size[1]))
        return bad("\"size\" must be [WIDTH, HEIGHT], 90 to 8192 pixels each");
    s.width = size[0].get<int>();
    s.height = size[1].get<int>();
    const json notch = h.contains("notch") ? h["notch"] : json(0);
    // Needs s.height from just above: on a screen 960 high, 960 passes and 961 does not.
    if (!notch.is_number_integer() || notch.get<double>() < 0 || notch.get<double>() > s.height)
        return bad("\"notch\" must be pixels from 0 to the screen's height");
    s.notch = notch.get<int>();
    stores = h.contains("stores") ? h["stores"] : json::object();
    if (!stores.is_object()) return bad("\"stores\" must map file names to their text");
    // WriteStores calls get<std::string>() on each value, which throws on another type, so the
    // values must have passed here first.
    for (const auto& [name, text] : stores.items())
        if (!PlainName(name) || !text.is_string())
            return bad("the store \"" + name + "\" is not a file name with its text");
    std::error_code ec;
    if (!s.assets.empty() && !std::filesystem::is_directory(s.assets, ec))
        return bad("the run used the assets in " + s.assets.string() + ", which are not there");
    return true;
}

bool RunReplay::CheckAnswers(const std::vector<engine::AnswerRecord>& answers, std::string* why) {
    for (const engine::AnswerRecord& a : answers) {
        const bool known = a.channel == WebRequestComponent::kAnswerChannel;
        std::string problem = known ? "" : "an answer for \"" + a.channel + "\", which nothing in this program reads";
        // For an unknown channel the second test is not run, so `problem` keeps the message about
        // the channel.
        if (!known || !WebRequestComponent::CheckRecordedAnswer(a.value, &problem)) {
            if (why) *why = "the replay's answer in frame " + std::to_string(a.frame) + ": " + problem;
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> RunReplay::WriteStores(const json& stores, std::string* why) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = (base / "hexpop-replay-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` itself, which afterwards holds the real directory
    // name. The directory belongs to the caller, who has to remove it.
    if (ec || !::mkdtemp(pattern.data())) {
        if (why) *why = "no directory could be made for the replay's stores";
        return std::nullopt;
    }
    const std::filesystem::path dir = pattern;
    for (const auto& [name, text] : stores.items()) {
        std::string err;
        // The name is tested before the write, so nothing is put outside `dir`; `err` is then
        // empty in the message.
        if (!PlainName(name) || !engine::AtomicFile::Write(dir / name, text.get<std::string>(), &err)) {
            if (why) *why = "the replay's store " + name + " could not be written: " + err;
            // Takes the stores already written along with it, so a failure leaves no half-filled
            // directory to the caller.
            std::filesystem::remove_all(dir, ec);
            return std::nullopt;
        }
    }
    return dir;
}

void RunReplay::RouteClocks(bool on) {
    if (!on) {
        Tools::clockOverride = nullptr;
        ZelTimeUtils::SetWallClock(nullptr);
        return;
    }
    // The system clock is handed over as a function, not a value, which leaves it to the log
    // whether the clock is read at all.
    Tools::clockOverride = [] { return engine::InputLog::Sample("unix_seconds", SystemSeconds); };
    ZelTimeUtils::SetWallClock([] { return engine::InputLog::Sample("unix_millis", SystemMillis); });
}

std::filesystem::path RunReplay::NewReplayPath(const std::filesystem::path& dataDir) {
    // Counts for the whole process, so two replays named within the same second still differ,
    // ending in -1 and -2.
    static int count = 0;
    std::time_t now = std::time(nullptr);
    char stamp[32] = {};
    // The stamp takes 15 characters and its NUL. Only a path is built here; neither the directory
    // nor the file is made.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return dataDir / "replays" / ("hexpop-" + std::string(stamp) + "-" + std::to_string(++count) + ".replay");
}
