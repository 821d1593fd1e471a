#pragma once
// The player's persistent record: progress frontier, results per sub-level,
// hearts and their clock, switches, language and the random-stage mapping.
// Stored as one JSON object whose keys are the field names in declaration
// order (see ToJson).
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "src/core/one_level.hpp"

class RandomLevel {
public:
    int32_t level = 0;  // requested level (above the table's last level)
    int32_t sub_level = 0;
    int32_t real_level = 0;      // the table stage played instead
    int32_t real_sub_level = 0;  // 1..15
    int32_t stageIndex = 0;      // table stage number drawn from the pool
    bool operator==(const RandomLevel&) const = default;
};

// What a loaded record's numbers must stay within: the map, the hearts and the
// start dialog index sprites, size lists and run loops with them.
struct RecordLimits {
    int32_t lastLevel = 1;               // the highest level a frontier may name
    int32_t tableLevels = 0;             // levels of the stage table (random stages lie above)
    int32_t minStage = 1, maxStage = 0;  // table stages a random stage may be drawn from
    int32_t languages = 1;               // entries of the language list
    int64_t now = 0;                     // Unix seconds
    // A heart period that begins later than this after `now` cannot come from a
    // clock set back for a moment: the record is damaged or edited.
    static constexpr int64_t kMaxHeartTimeAhead = 24 * 3600;
};

class PlayerData {
public:
    int32_t level = 0;
    int32_t sub_level = 0;
    int32_t unlock_level = 1;
    int32_t unlock_sublevel = 1;
    int32_t heart_num = 5;
    int64_t last_heart_time = 0;               // Unix seconds (UTC) at which the running period began
    std::optional<std::string> left_time_str;  // null in a new record
    std::vector<OneLevel> leveldata;
    bool BGMOn = true;
    bool MusicOn = true;
    bool ZhenDongOn = false;
    // The extras' switches, off in a new record and kept with the others; the
    // stored form holds their keys only while they are on, so a record with
    // both off reads and writes exactly as before they existed.
    bool ColorSymbolsOn = false;    // a symbol on every coloured ball, cat, wheel ball and guide dot
    bool LandingPreviewOn = false;  // a ghost ball in the cell the aimed shot settles in
    int32_t CurrentLanguage = 0;
    std::vector<RandomLevel> RandomStageDatas;
    std::vector<int32_t> RandomStageIndexs;

    // A copy of the stored result of the pair; a new empty record is appended
    // first when there is none.
    OneLevel GetLevelData(int32_t _level, int32_t _sub_level);
    // Stores a won result: stars already earned are kept, the score replaced,
    // and the record moves to the end of the list.
    void SetLevelData(const OneLevel& result);
    // After a win: when (level, sub_level) is the frontier, moves the frontier
    // one sub-level on (to the next level after sub-level 15) and returns true.
    // The frontier stops at the last sub-level of `last_level` (a record past it
    // would be clamped back at the next load).
    bool AdvanceFrontier(int32_t won_level, int32_t won_sub_level,
                         int32_t last_level = std::numeric_limits<int32_t>::max());

    // Brings every field out of `limits` back into them: the frontier and the
    // chosen stage are clamped (0 stays "no stage chosen yet" for the latter),
    // hearts into 0..5, a heart period far in the future restarts at `now`, an
    // unknown language becomes the first, results and pool entries that name no
    // stage (or repeat one) are dropped, and a random stage's table stage is
    // made consistent or the record dropped. Describes each repair in `problems`.
    void Repair(const RecordLimits& limits, std::vector<std::string>& problems);

    // Compact JSON with the keys in field order (the extras' switches only while on).
    std::string ToJson() const;
    // Parses the stored form field by field: absent keys keep the new-record
    // values and unknown keys are skipped. A field of the wrong type (or a
    // number it cannot hold) keeps its new-record value and is described in
    // `problems`; a list element that is not of the list's kind is dropped and
    // described; every other field is read. nullopt (with `error` set) only
    // when the text is not a JSON object at all (JsonReader's depth limit
    // included).
    static std::optional<PlayerData> FromJson(const std::string& text, std::string* error = nullptr,
                                              std::vector<std::string>* problems = nullptr);
};
