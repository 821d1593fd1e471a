#pragma once
// Scripted input for headless runs: JSON lines, one event per line, fed into
// engine::Input before the frame they are due (frames count from 1, as
// Runtime::frameCount does). Positions are screen pixels, origin bottom-left.
//
//   {"frame": 10, "down": [270, 300]}
//   {"frame": 12, "move": [300, 420]}
//   {"frame": 20, "up": [300, 420]}
//   {"frame": 30, "tap": [270, 480]}         down at 30, up at 31
//   {"frame": 40, "key": "Escape"}           key down at 40, up at 41 (SDL key names or codes)
//   {"frame": 50, "keydown": "Space"}  /  {"frame": 55, "keyup": "Space"}
//   {"frame": 90, "quit": true}
//
// Blank lines and lines starting with '#' are skipped. Events of one frame
// keep their order in the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class InputScript {
public:
    enum class Kind : uint8_t { Down, Move, Up, KeyDown, KeyUp, Quit };
    struct Event {
        int64_t frame;
        Kind kind;
        Vec2 position;
        int32_t key = 0;
    };

    // Null, with `error` naming the line and the problem, on bad input.
    static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string* error = nullptr);

    // Feeds every event due at `frame` into Input. Returns true when one of them asks to quit.
    bool Feed(int64_t frame);
    const std::vector<Event>& events() const { return events_; }
    int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<Event> events_;  // sorted by frame, file order within a frame
    size_t next_ = 0;
};

}  // namespace engine
