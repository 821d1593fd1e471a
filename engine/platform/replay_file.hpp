#pragma once
// A recorded run on disk: the program's header (what it needs to start the
// same run again: its seed, its options, the stores it started from) and the
// InputLog of the run. JSON lines, the header first:
//
//   {"replay": "hexpop", "format": 2, "frames": 1800, "start_at": 960, "lines": 41, ...the program's fields}
//   {"frame": 1, "dt": 0.016666666666666666, "screen": [540, 960]}   length and screen from this frame on
//   {"f": 12, "down": [270.0, 300.5]}      also "move", "up" (screen pixels, origin bottom-left)
//   {"f": 14, "keydown": 32}               also "keyup" (SDL key codes)
//   {"f": 15, "buttondown": 0}             also "buttonup" (SDL controller buttons)
//   {"f": 16, "axis": [0, -0.5]}           an SDL controller axis and its value
//   {"f": 40, "command": "swap", "arg": true}
//   {"sample": "unix_seconds", "read": 0, "value": 1800000000}
//   {"f": 90, "answer": "web", "value": {...}}   an answer from outside (its reader's JSON)
//
// Format 1 (before answers were kept) is read as well; it has no answer lines.
// `frames` is the number of frames the run had; `start_at` a frame a window's
// replay runs up to without showing or pacing it (0: none), so that a long
// session's replay shows only its end; `lines` counts the lines after the
// header, so that a file cut short at a line's end is told from a whole one.
// Every number is range-checked on reading. Numbers keep every bit (floats and
// doubles are written so that they read back the same).
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_log.hpp"

namespace engine {

class ReplayFile {
public:
    static constexpr int kFormat = 2;
    static constexpr int kOldestFormat = 1;
    // Hours of play fit many times over; the bound is for a device or a
    // runaway file named as a replay, which would otherwise be read for ever.
    static constexpr std::uintmax_t kMaxBytes = 512 * 1024 * 1024;

    nlohmann::json header = nlohmann::json::object();  // the program's fields
    int64_t frames = 0;
    int64_t startAt = 0;
    std::vector<InputRecord> records;
    std::vector<FrameRecord> frameRecords;
    std::vector<SampleRecord> samples;
    std::vector<AnswerRecord> answers;

    // What InputLog has recorded so far (its last noted frame is `frames`).
    static ReplayFile FromLog(nlohmann::json header);
    std::string ToText() const;
    // Written atomically; false with `error` set when it could not be.
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;
    // Null, with `error` naming the line and the problem, when the text is not a replay.
    static std::optional<ReplayFile> Parse(std::string_view text, std::string* error = nullptr);
    // A regular file of at most kMaxBytes, wherever a link leads.
    static std::optional<ReplayFile> Load(const std::filesystem::path& file, std::string* error = nullptr);
    // Hands the records to InputLog for playing.
    void Play() const;
};

}  // namespace engine
