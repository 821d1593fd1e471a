/*
 * Reads, corrects and writes the player's record as JSON text. FromJson fills a fresh PlayerData
 * and passes over members of the wrong type, but does not judge ranges; Repair, a separate call,
 * brings the values within the limits its caller gives, and ToJson writes the record out. FromJson
 * and Repair both describe what they found wrong in a list of problems: FromJson replaces the
 * caller's list and Repair appends to it, so a shared list needs FromJson first. The other methods
 * look up and store stage results and move the unlocked frontier.
 */
#include "src/meta/player_data.hpp"

#include <algorithm>
#include <limits>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/storage/json_reader.hpp"

namespace {
using ojson = nlohmann::ordered_json;

// Reads the members of one JSON object into fields. A member that is absent
// leaves the field alone; one of the wrong type (or a number the field cannot
// hold) leaves it alone too and is named in `problems`, so one damaged value
// never costs the rest of the record.
class FieldReader {
public:
    // Keeps references to `object` and `problems`, so both must outlive the reader. `where` goes
    // before the key in messages: "leveldata[2]." and "score" give "leveldata[2].score is ...".
    FieldReader(const nlohmann::json& object, std::string where, std::vector<std::string>& problems)
        : j_(object), where_(std::move(where)), problems_(problems) {}

    void Int(const char* key, int32_t& out) {
        if (const nlohmann::json* v = Find(key)) {
            if (auto n = engine::JsonReader::Int32(*v)) out = *n;
            else Bad(key, *v, "a 32-bit integer");
        }
    }
    void Int64(const char* key, int64_t& out) {
        if (const nlohmann::json* v = Find(key)) {
            if (auto n = engine::JsonReader::Int64(*v)) out = *n;
            else Bad(key, *v, "a 64-bit integer");
        }
    }
    void Bool(const char* key, bool& out) {
        if (const nlohmann::json* v = Find(key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else Bad(key, *v, "true or false");
        }
    }
    void NullableText(const char* key, std::optional<std::string>& out) {
        // Absent and null differ here: an absent member keeps the field, a null clears it.
        if (const nlohmann::json* v = Find(key)) {
            if (v->is_null()) out.reset();
            else if (v->is_string()) out = v->get<std::string>();
            else Bad(key, *v, "text or null");
        }
    }
    // The array under `key`, or null (absent, or not an array: reported).
    const nlohmann::json* Array(const char* key) {
        const nlohmann::json* v = Find(key);
        if (v && !v->is_array()) {
            Bad(key, *v, "a list");
            return nullptr;
        }
        return v;
    }
    void Bad(const std::string& key, const nlohmann::json& v, const char* want) {
        // With the replace handler, invalid UTF-8 is swapped for a replacement character; the
        // default handler would throw while the message is being built.
        std::string shown = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // 37 bytes and three dots, so a shown value takes at most 40 bytes.
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        problems_.push_back(where_ + key + " is " + shown + ", not " + want);
    }

private:
    const nlohmann::json* Find(const char* key) const {
        // The result points into the JSON object and is valid only as long as that object is.
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    const nlohmann::json& j_;
    std::string where_;
    std::vector<std::string>& problems_;
};

// Elements of a list of records; an element that is not an object is dropped (reported).
template <typename Record, typename ReadOne>
void ReadRecords(FieldReader& parent, const char* key, std::vector<Record>& out, std::vector<std::string>& problems,
                 ReadOne readOne) {
    const nlohmann::json* list = parent.Array(key);
    if (!list) return;
    size_t i = 0;
    for (const nlohmann::json& e : *list) {
        // The index advances for dropped elements too, so it names the position in the stored
        // list, not in `out`.
        std::string at = std::string(key) + "[" + std::to_string(i++) + "]";
        if (!e.is_object()) {
            parent.Bad(at, e, "an object (dropped)");
            continue;
        }
        // Starts from the record's defaults, which stay for members that are absent or damaged.
        Record r;
        FieldReader fields(e, at + ".", problems);
        readOne(fields, r);
        out.push_back(r);
    }
}
}  // namespace

// Returns a copy, so a change reaches the record only through SetLevelData. A stage without an
// entry gets one appended, so merely asking can make leveldata grow.
OneLevel PlayerData::GetLevelData(int32_t _level, int32_t _sub_level) {
    for (const OneLevel& r : leveldata)
        if (r.level == _level && r.sub_level == _sub_level) return r;
    OneLevel fresh;
    fresh.level = _level;
    fresh.sub_level = _sub_level;
    leveldata.push_back(fresh);
    return fresh;
}

// Stars add up over attempts while the score is replaced: stars 1 and 2 stored, then a result with
// star 3 alone, gives all three stars and the new result's score. The entry moves to the end of
// the list.
void PlayerData::SetLevelData(const OneLevel& result) {
    OneLevel stored = result;
    auto it = std::find_if(leveldata.begin(), leveldata.end(), [&](const OneLevel& r) {
        return r.level == result.level && r.sub_level == result.sub_level;
    });
    if (it != leveldata.end()) {
        stored.star_1 = stored.star_1 || it->star_1;
        stored.star_2 = stored.star_2 || it->star_2;
        stored.star_3 = stored.star_3 || it->star_3;
        leveldata.erase(it);
    }
    leveldata.push_back(stored);
}

// Moves the frontier one stage on, and only when the stage won is the frontier itself: with 3-4
// unlocked, winning 3-4 opens 3-5, while winning 2-7 again returns false. After 3-15 comes 4-1.
// True means the record changed.
bool PlayerData::AdvanceFrontier(int32_t won_level, int32_t won_sub_level, int32_t last_level) {
    if (won_level != unlock_level || won_sub_level != unlock_sublevel) return false;
    // Must come before the step below, which would otherwise open a level past last_level.
    if (unlock_sublevel >= 15 && unlock_level >= last_level) return false;  // the end of the map
    if (unlock_sublevel < 15) {
        ++unlock_sublevel;
    } else {
        ++unlock_level;
        unlock_sublevel = 1;
    }
    return true;
}

namespace {
// Table stages are numbered through the levels in runs of this length: 1-15 is stage 15 and 2-1 is
// stage 16.
constexpr int32_t kSubLevels = 15;
constexpr int32_t kMaxHearts = 5;

// Clamps `v` into lo..hi and describes the change.
void Clamp(const char* name, int32_t& v, int32_t lo, int32_t hi, std::vector<std::string>& problems) {
    // A value in range returns without a message, so `problems` grows only for real changes.
    if (v >= lo && v <= hi) return;
    const int32_t was = v;
    v = std::clamp(v, lo, hi);
    problems.push_back(fmt::format("{} is {}, outside {}..{} (now {})", name, was, lo, hi, v));
}

bool NamesStage(int32_t level, int32_t sub_level, int32_t lastLevel) {
    return level >= 1 && level <= lastLevel && sub_level >= 1 && sub_level <= kSubLevels;
}
}  // namespace

// Corrects the record in place. Single values are pulled to the nearest bound or reset; list
// entries are kept, rewritten or dropped. Each list is rebuilt in a new vector, so the kept
// entries stay in order and the indexes in the messages refer to the list as it was before.
void PlayerData::Repair(const RecordLimits& limits, std::vector<std::string>& problems) {
    // At least 1, because std::clamp needs its lower bound not to exceed the upper one.
    const int32_t last = std::max<int32_t>(1, limits.lastLevel);
    Clamp("unlock_level", unlock_level, 1, last, problems);
    Clamp("unlock_sublevel", unlock_sublevel, 1, kSubLevels, problems);
    // A new record chooses no stage (0) until the player picks one.
    if (level != 0) Clamp("level", level, 1, last, problems);
    if (sub_level != 0) Clamp("sub_level", sub_level, 1, kSubLevels, problems);
    Clamp("heart_num", heart_num, 0, kMaxHearts, problems);
    // A time ahead of now by no more than the limit is left as it is; a time in the past is not
    // judged here.
    if (last_heart_time > limits.now && last_heart_time - limits.now > RecordLimits::kMaxHeartTimeAhead) {
        problems.push_back(fmt::format("last_heart_time is {}, more than a day after now ({}); the period restarts now",
                                       last_heart_time, limits.now));
        last_heart_time = limits.now;
    }
    // Language 0 passes even when the limits give no languages, so the reset below settles on a
    // value this test accepts.
    if (CurrentLanguage < 0 || CurrentLanguage >= std::max<int32_t>(1, limits.languages)) {
        problems.push_back(fmt::format("CurrentLanguage is {}, not one of the {} languages (now 0)", CurrentLanguage,
                                       limits.languages));
        CurrentLanguage = 0;
    }

    std::vector<OneLevel> results;
    for (size_t i = 0; i < leveldata.size(); ++i) {
        const OneLevel& r = leveldata[i];
        // The first entry for a stage wins. Only kept entries are compared, so two entries for the
        // same stage off the map are both reported as no stage of the map, not as repeats.
        const bool seen = std::any_of(results.begin(), results.end(), [&](const OneLevel& k) {
            return k.level == r.level && k.sub_level == r.sub_level;
        });
        if (!NamesStage(r.level, r.sub_level, last) || seen)
            problems.push_back(fmt::format("leveldata[{}] is for {}-{}, {} (dropped)", i, r.level, r.sub_level,
                                           seen ? "a stage listed before it" : "no stage of the map"));
        else results.push_back(r);
    }
    leveldata = std::move(results);

    // Without a stage table (tools and tests that load none) only the lower
    // bounds are known.
    const bool tableKnown = limits.tableLevels > 0;
    // Without a table maxStage is ignored, and every number from minStage up counts as drawable.
    auto inPool = [&](int32_t s) { return s >= limits.minStage && (!tableKnown || s <= limits.maxStage); };
    std::vector<int32_t> pool;
    for (size_t i = 0; i < RandomStageIndexs.size(); ++i) {
        const int32_t s = RandomStageIndexs[i];
        const bool seen = std::find(pool.begin(), pool.end(), s) != pool.end();
        if (!inPool(s) || seen)
            problems.push_back(fmt::format("RandomStageIndexs[{}] is {}, {} (dropped)", i, s,
                                           seen ? "listed before it" : "no stage that can be drawn"));
        else pool.push_back(s);
    }
    RandomStageIndexs = std::move(pool);

    std::vector<RandomLevel> randoms;
    for (size_t i = 0; i < RandomStageDatas.size(); ++i) {
        RandomLevel r = RandomStageDatas[i];
        const std::string at = fmt::format("RandomStageDatas[{}]", i);
        // Random stages lie past the table's levels: with tableLevels 20, an entry for level 20 is
        // dropped and one for level 21 goes on. With no table known, this part of the test does
        // not apply.
        if (!NamesStage(r.level, r.sub_level, last) || (tableKnown && r.level <= limits.tableLevels)) {
            problems.push_back(fmt::format("{} is for {}-{}, not a random stage (dropped)", at, r.level, r.sub_level));
            continue;
        }
        // The table stage is what is played; its number and its level and
        // sub-level must say the same.
        const bool realOk = r.real_sub_level >= 1 && r.real_sub_level <= kSubLevels && r.real_level >= 1 &&
                            r.real_level <= std::numeric_limits<int32_t>::max() / kSubLevels &&
                            inPool((r.real_level - 1) * kSubLevels + r.real_sub_level);
        // Cannot overflow when realOk holds, since its cap on real_level leaves room for the
        // product and the sub-level; 3-1 gives 2 * 15 + 1 = 31. The 0 is not used: `played` is
        // read only in the realOk branch.
        const int32_t played = realOk ? (r.real_level - 1) * kSubLevels + r.real_sub_level : 0;
        // stageIndex decides whenever it can be drawn, and the level pair is rewritten to match
        // it. The pair is the fallback for a bad stageIndex, and an entry with neither usable is
        // dropped.
        if (inPool(r.stageIndex)) {
            RandomLevel derived = r;
            // Division rounded up: stage 30 gives 44 / 15 = 2, stage 31 gives 45 / 15 = 3.
            derived.real_level = (r.stageIndex + kSubLevels - 1) / kSubLevels;
            // Remainder 0 is the last sub-level of a level, so stage 30 is 2-15, while stage 31 is
            // 3-1.
            derived.real_sub_level = r.stageIndex % kSubLevels == 0 ? kSubLevels : r.stageIndex % kSubLevels;
            if (derived.real_level != r.real_level || derived.real_sub_level != r.real_sub_level)
                problems.push_back(fmt::format("{} plays {}-{}, not its stage {} (now {}-{})", at, r.real_level,
                                               r.real_sub_level, r.stageIndex, derived.real_level,
                                               derived.real_sub_level));
            r = derived;
        } else if (realOk) {
            problems.push_back(
                fmt::format("{}.stageIndex is {}, not a stage that can be drawn (now {})", at, r.stageIndex, played));
            r.stageIndex = played;
        } else {
            problems.push_back(fmt::format("{} names no table stage (stageIndex {}, {}-{}) (dropped)", at, r.stageIndex,
                                           r.real_level, r.real_sub_level));
            continue;
        }
        randoms.push_back(r);
    }
    RandomStageDatas = std::move(randoms);
}

std::string PlayerData::ToJson() const {
    // The ordered type writes members in the order they are assigned here. The keys must match
    // those FromJson looks up, because an unknown key is passed over without a report.
    ojson j;
    j["level"] = level;
    j["sub_level"] = sub_level;
    j["unlock_level"] = unlock_level;
    j["unlock_sublevel"] = unlock_sublevel;
    j["heart_num"] = heart_num;
    j["last_heart_time"] = last_heart_time;
    // An empty optional is written as null, which NullableText reads back as empty.
    j["left_time_str"] = left_time_str ? ojson(*left_time_str) : ojson(nullptr);
    ojson levels = ojson::array();
    for (const OneLevel& r : leveldata) {
        ojson o;
        o["level"] = r.level;
        o["sub_level"] = r.sub_level;
        o["star_1"] = r.star_1;
        o["star_2"] = r.star_2;
        o["star_3"] = r.star_3;
        o["score"] = r.score;
        levels.push_back(std::move(o));
    }
    j["leveldata"] = std::move(levels);
    j["BGMOn"] = BGMOn;
    j["MusicOn"] = MusicOn;
    j["ZhenDongOn"] = ZhenDongOn;
    // Written only when on. FromJson leaves the field at its default when the key is absent, so
    // the round trip relies on that default being off; the same holds for the next one.
    if (ColorSymbolsOn) j["ColorSymbolsOn"] = true;
    if (LandingPreviewOn) j["LandingPreviewOn"] = true;
    j["CurrentLanguage"] = CurrentLanguage;
    ojson randoms = ojson::array();
    for (const RandomLevel& r : RandomStageDatas) {
        ojson o;
        o["level"] = r.level;
        o["sub_level"] = r.sub_level;
        o["real_level"] = r.real_level;
        o["real_sub_level"] = r.real_sub_level;
        o["stageIndex"] = r.stageIndex;
        randoms.push_back(std::move(o));
    }
    j["RandomStageDatas"] = std::move(randoms);
    j["RandomStageIndexs"] = RandomStageIndexs;
    // Compact, on one line; invalid UTF-8 in a text is replaced, so it does not make saving throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PlayerData> PlayerData::FromJson(const std::string& text, std::string* error,
                                               std::vector<std::string>* problems) {
    std::string parseError;
    std::optional<nlohmann::json> parsed = engine::JsonReader::Parse(text, &parseError);
    // Valid JSON of another kind, such as a list, is refused too, since the members are looked up
    // by name.
    if (!parsed || !parsed->is_object()) {
        if (error) *error = parsed ? "the record is not a JSON object" : parseError;
        return std::nullopt;
    }
    // Gathered locally, so a failed parse leaves the caller's list untouched and the readers need
    // no check for a null `problems`.
    std::vector<std::string> found;
    FieldReader j(*parsed, "", found);
    // Starts from the defaults, so a record that lacks some of the keys still loads.
    PlayerData d;
    j.Int("level", d.level);
    j.Int("sub_level", d.sub_level);
    j.Int("unlock_level", d.unlock_level);
    j.Int("unlock_sublevel", d.unlock_sublevel);
    j.Int("heart_num", d.heart_num);
    j.Int64("last_heart_time", d.last_heart_time);
    j.NullableText("left_time_str", d.left_time_str);
    ReadRecords(j, "leveldata", d.leveldata, found, [](FieldReader& o, OneLevel& r) {
        o.Int("level", r.level);
        o.Int("sub_level", r.sub_level);
        o.Bool("star_1", r.star_1);
        o.Bool("star_2", r.star_2);
        o.Bool("star_3", r.star_3);
        o.Int("score", r.score);
    });
    j.Bool("BGMOn", d.BGMOn);
    j.Bool("MusicOn", d.MusicOn);
    j.Bool("ZhenDongOn", d.ZhenDongOn);
    j.Bool("ColorSymbolsOn", d.ColorSymbolsOn);
    j.Bool("LandingPreviewOn", d.LandingPreviewOn);
    j.Int("CurrentLanguage", d.CurrentLanguage);
    ReadRecords(j, "RandomStageDatas", d.RandomStageDatas, found, [](FieldReader& o, RandomLevel& r) {
        o.Int("level", r.level);
        o.Int("sub_level", r.sub_level);
        o.Int("real_level", r.real_level);
        o.Int("real_sub_level", r.real_sub_level);
        o.Int("stageIndex", r.stageIndex);
    });
    // This list holds bare numbers, which ReadRecords would drop as non-objects, so it is read
    // here. A bad element costs only itself.
    if (const nlohmann::json* pool = j.Array("RandomStageIndexs")) {
        size_t i = 0;
        for (const nlohmann::json& e : *pool) {
            if (auto n = engine::JsonReader::Int32(e)) d.RandomStageIndexs.push_back(*n);
            else j.Bad("RandomStageIndexs[" + std::to_string(i) + "]", e, "a 32-bit integer (dropped)");
            // Counts bad elements too, so a message names the position in the stored list.
            ++i;
        }
    }
    if (problems) *problems = std::move(found);
    return d;
}
