#pragma once
// Everything that reaches the game from outside, frame by frame, so a run can
// be played again exactly (replays): every event fed to Input (pointer, keys,
// controller), every command (below), the length of every frame and the
// screen's size, every value read from outside through Sample (clocks), and
// every answer from outside handed to the game at the start of a frame
// (network replies: NoteAnswer, AnswersAt).
//
// Recording: Input's feeds note their events here; an event belongs to the
// frame whose BeginFrame takes it (events fed between two frames, by a
// window's event queue or a script, go with the next frame). Runners note each
// frame's length and the screen before running it.
//
// Playing: the runner feeds a frame's recorded events and commands in their
// order before the frame's BeginFrame (Feed), runs the frame with its recorded
// length, and Sample answers with the recorded values in the order they were read.
//
// Commands: what an input script (or any outside driver) does to the game
// without Input, such as pressing the swap button by its event. The program
// registers them by name; Command runs one at once and notes it. They belong
// to the input phase of a frame, before its BeginFrame, where a replay runs them.
//
// Main thread only. Neither recording nor playing: nothing is kept, Sample
// just reads and Command just runs.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct InputRecord {
    enum class Kind : uint8_t { Down, Move, Up, KeyDown, KeyUp, ButtonDown, ButtonUp, Axis, Command };
    int64_t frame = 0;
    Kind kind = Kind::Down;
    Vec2 position;            // pointer events
    int32_t code = 0;         // key code, controller button or axis
    float value = 0;          // axis
    std::string command;      // Command: its name
    nlohmann::json argument;  // Command: its argument
};

// A frame whose length or screen differs from the frame before.
struct FrameRecord {
    int64_t frame = 0;
    double dt = 0;
    int width = 0, height = 0;
};

// The k-th read of a sampled value (k from 0) gave `value`; only the reads
// that changed it are kept.
struct SampleRecord {
    std::string name;
    int64_t read = 0;
    int64_t value = 0;
};

// An answer from outside that reached `channel` (its reader's name) in
// `frame`; what it said is the reader's own JSON.
struct AnswerRecord {
    int64_t frame = 0;
    std::string channel;
    nlohmann::json value;
};

class InputLog {
public:
    using CommandHandler = std::function<void(const nlohmann::json& argument)>;

    enum class Mode { Off, Recording, Playing };
    static Mode mode();
    static bool recording() { return mode() == Mode::Recording; }
    static bool playing() { return mode() == Mode::Playing; }

    // ----- recording
    // Starts afresh (what was recorded is dropped).
    static void StartRecording();
    static void Stop();
    // Called by Input's feeds while recording.
    static void Note(InputRecord record);
    // The frame `frame` (from 1) is about to run `dt` seconds on a screen of width x height.
    static void NoteFrame(int64_t frame, double dt, int width, int height);
    // Input::BeginFrame of a new frame: what was noted since belongs to `frame`.
    static void Stamp(int64_t frame);
    static const std::vector<InputRecord>& records();
    // Noted since the last BeginFrame, not stamped yet.
    static const std::vector<InputRecord>& pending();
    static const std::vector<FrameRecord>& frames();
    static const std::vector<SampleRecord>& samples();
    // The answer `value` reached `channel` in `frame` (kept in the order noted).
    static void NoteAnswer(int64_t frame, std::string channel, nlohmann::json value);
    static const std::vector<AnswerRecord>& answers();
    static int64_t lastFrame();  // the last frame noted, 0 before any

    // ----- playing
    static void StartPlaying(std::vector<InputRecord> records, std::vector<FrameRecord> frames,
                             std::vector<SampleRecord> samples, std::vector<AnswerRecord> answers = {});
    // The recorded answers of `channel` up to `frame` not handed out yet, in their order.
    static std::vector<nlohmann::json> AnswersAt(std::string_view channel, int64_t frame);
    // Feeds the events of `frame` into Input and runs its commands, in their order.
    static void Feed(int64_t frame);
    // The recorded length and screen of `frame` (those of the last change at or before it).
    static FrameRecord FrameAt(int64_t frame);

    // ----- outside values and commands
    // A value from outside the game: read now (and noted) or, while playing, the
    // recorded one; a name the recording never read (it was made before the
    // value was sampled) is read now.
    static int64_t Sample(std::string_view name, const std::function<int64_t()>& read);
    static void RegisterCommand(std::string name, CommandHandler handler);
    // Runs the named command now and notes it; false when none has that name.
    static bool Command(std::string_view name, const nlohmann::json& argument = nullptr);

    static void Reset();  // off, empty, commands kept
};

}  // namespace engine
