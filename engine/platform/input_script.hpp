#pragma once
// Scripted input for headless runs: JSON lines, one event per line. Lines
// with "frame" are fed into engine::Input before the frame they name (frames
// count from 1, as Runtime::frameCount does). Positions are screen pixels,
// origin bottom-left.
//
//   {"frame": 10, "down": [270, 300]}
//   {"frame": 12, "move": [300, 420]}
//   {"frame": 20, "up": [300, 420]}
//   {"frame": 30, "tap": [270, 480]}         down at 30, up at 31
//   {"frame": 40, "key": "Escape"}           key down at 40, up at 41 (SDL key names or codes)
//   {"frame": 50, "keydown": "Space"}  /  {"frame": 55, "keyup": "Space"}
//   {"frame": 60, "button": "a"}             controller button down at 60, up at 61 (SDL's names:
//                                            a b x y back start leftshoulder dpup dpdown ...)
//   {"frame": 62, "buttondown": "x"}  /  {"frame": 64, "buttonup": "x"}
//   {"frame": 70, "axis": ["leftx", -0.8]}   a controller axis from then on (leftx lefty rightx
//                                            righty lefttrigger righttrigger; sticks -1..1, y down)
//   {"frame": 90, "quit": true}
//
// Lines without "frame" are steps, served one after another in file order,
// independently of the frame lines:
//
//   {"wait": 1.5}       game seconds after the previous step was served
//   {"quit": true}      ends the run once the steps before it are served
//   {"shoot": {...}}    any action the program registered (ScriptActions)
//
// A step is served at the start of a frame, before the frame's input is
// taken; at most one action is served per frame (a wait that ends lets the
// next step run in the same frame). An action its handler cannot serve, or
// one still not served kServeTimeout game seconds after it became due, is
// reported on stderr ("input script line N: ...") and in the trace
// ("script_skip"), and the script goes on with the next step.
//
// Blank lines and lines starting with '#' are skipped. Events of one frame
// keep their order in the file.
#include <any>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class InputScript {
public:
    enum class Kind : uint8_t { Down, Move, Up, KeyDown, KeyUp, ButtonDown, ButtonUp, Axis, Quit };
    struct Event {
        int64_t frame;
        Kind kind;
        Vec2 position;
        int32_t key = 0;  // key code, controller button or axis
        float value = 0;  // Axis
    };
    enum class StepKind : uint8_t { Wait, Quit, Action };
    struct Step {
        int line;
        StepKind kind;
        double seconds = 0;    // Wait
        std::string action;    // Action: the registered name
        nlohmann::json value;  // Action: the value of its key
    };
    struct Skipped {
        int line;
        std::string reason;
    };
    // Game seconds a due action may stay unserved before it is skipped.
    static constexpr double kServeTimeout = 60.0;
    // The input log's commands of the script's reports (a skipped line, a line
    // still unserved at the end), registered by the script and by a replay.
    static constexpr const char* kSkipCommand = "script_skip";
    static constexpr const char* kUnservedCommand = "script_unserved";
    static void RegisterReports();

    // Null, with `error` naming the line and the problem, on bad input.
    static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string* error = nullptr);

    // Feeds every event due at `frame` into Input and serves the steps that
    // are due (the current Runtime's game time decides the waits). Returns
    // true when a quit line was reached.
    bool Feed(int64_t frame);
    const std::vector<Event>& events() const { return events_; }
    const std::vector<Step>& steps() const { return steps_; }
    // Steps reported as not served, in the order they were given up.
    const std::vector<Skipped>& skipped() const { return skipped_; }
    // Whether every step has been served or skipped.
    bool stepsDone() const { return nextStep_ >= steps_.size(); }
    // The step being served now, or null when every step is done.
    const Step* PendingStep() const { return stepsDone() ? nullptr : &steps_[nextStep_]; }
    // "input script line N: "click" was not served by frame F" for an action
    // still pending when a run ends at frame F; empty otherwise.
    std::string UnservedReport(int64_t lastFrame) const;
    int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    // The report of UnservedReport on stderr and in the trace ("script_unserved"), when there is one.
    void ReportUnserved(int64_t lastFrame) const;

private:
    // Serves due steps at game time `now`; true when a quit step was reached.
    bool ServeSteps(double now);
    void Skip(const Step& step, std::string reason);

    std::vector<Event> events_;  // sorted by frame, file order within a frame
    size_t next_ = 0;
    std::vector<Step> steps_;  // file order
    size_t nextStep_ = 0;
    // The current step: how often it answered Pending, its handler's state,
    // and when it became due; the game time the previous step was served.
    int calls_ = 0;
    std::any state_;
    std::optional<double> dueSince_;
    double lastServed_ = 0;
    std::vector<Skipped> skipped_;
};

}  // namespace engine
