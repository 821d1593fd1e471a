/*
 * Keeps one process-wide log of outside input, and its mode decides whether calls add to it or
 * read from it. While recording, Note collects events in a waiting list and Stamp gives them their
 * frame number and moves them to the records. While playing, Feed, AnswersAt and Sample move
 * cursors forward through the stored lists, so each entry is used once and frames have to be asked
 * for in rising order. FrameAt searches instead and can be asked for any frame.
 */
#include "engine/input/input_log.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "engine/input/input.hpp"

namespace engine {

namespace {
struct LogState {
    InputLog::Mode mode = InputLog::Mode::Off;
    std::vector<InputRecord> records, pending;
    std::vector<FrameRecord> frames;
    std::vector<SampleRecord> samples;
    std::vector<AnswerRecord> answers;
    // Each channel has its own position in the one shared answers list, so reading one channel
    // does not consume another's entries.
    std::map<std::string, size_t, std::less<>> nextAnswer;  // playing: per channel, the first not handed out
    int64_t lastFrame = 0;
    size_t nextRecord = 0;  // playing: the first record not fed yet
    // Per sampled name: reads so far, the value of the last read and (playing)
    // the index in `samples` of the next change of that name.
    struct Reads {
        int64_t count = 0, value = 0;
        size_t next = 0;
    };
    std::map<std::string, Reads, std::less<>> reads;
    std::set<std::string, std::less<>> sampledNames;  // playing: the names the recording read
    std::map<std::string, InputLog::CommandHandler, std::less<>> commands;
};
LogState& L() {
    static LogState s;
    return s;
}
}  // namespace

InputLog::Mode InputLog::mode() { return L().mode; }

void InputLog::Reset() {
    // Handlers are moved out before the state is replaced, so starting a recording or a replay
    // does not lose them.
    auto commands = std::move(L().commands);
    L() = LogState{};
    L().commands = std::move(commands);
}

void InputLog::StartRecording() {
    Reset();
    L().mode = Mode::Recording;
}

// Only the mode changes; the lists stay readable until the next Reset.
void InputLog::Stop() { L().mode = Mode::Off; }

void InputLog::Note(InputRecord record) {
    if (L().mode != Mode::Recording) return;
    L().pending.push_back(std::move(record));
}

void InputLog::NoteFrame(int64_t frame, double dt, int width, int height) {
    LogState& s = L();
    // lastFrame starts at 0, so numbers below 1 and frames already noted are ignored.
    if (s.mode != Mode::Recording || frame <= s.lastFrame) return;
    // Advances even when no record is added, so lastFrame gives the length of the run and not just
    // its last change.
    s.lastFrame = frame;
    if (!s.frames.empty()) {
        const FrameRecord& last = s.frames.back();
        // Compared exactly: frames 1 to 100 at one length and 101 at another leave two records,
        // for frames 1 and 101.
        if (last.dt == dt && last.width == width && last.height == height) return;  // a run goes on
    }
    s.frames.push_back({frame, dt, width, height});
}

void InputLog::Stamp(int64_t frame) {
    LogState& s = L();
    if (s.mode != Mode::Recording || s.pending.empty()) return;
    for (InputRecord& r : s.pending) {
        r.frame = frame;
        s.records.push_back(std::move(r));
    }
    s.pending.clear();
}

const std::vector<InputRecord>& InputLog::records() { return L().records; }
const std::vector<InputRecord>& InputLog::pending() { return L().pending; }
const std::vector<FrameRecord>& InputLog::frames() { return L().frames; }
const std::vector<SampleRecord>& InputLog::samples() { return L().samples; }
int64_t InputLog::lastFrame() { return L().lastFrame; }
const std::vector<AnswerRecord>& InputLog::answers() { return L().answers; }

void InputLog::NoteAnswer(int64_t frame, std::string channel, nlohmann::json value) {
    if (L().mode != Mode::Recording) return;
    L().answers.push_back({frame, std::move(channel), std::move(value)});
}

std::vector<nlohmann::json> InputLog::AnswersAt(std::string_view channel, int64_t frame) {
    LogState& s = L();
    std::vector<nlohmann::json> out;
    if (s.mode != Mode::Playing) return out;
    size_t& next = s.nextAnswer[std::string(channel)];
    // Stops at the first answer later than the frame, so the list must be in frame order. Answers
    // of skipped frames are still handed out: with entries for frames 3 and 5, asking at 4 returns
    // the first and asking at 6 the second.
    for (; next < s.answers.size() && s.answers[next].frame <= frame; ++next)
        if (s.answers[next].channel == channel) out.push_back(s.answers[next].value);
    return out;
}

void InputLog::StartPlaying(std::vector<InputRecord> records, std::vector<FrameRecord> frames,
                            std::vector<SampleRecord> samples, std::vector<AnswerRecord> answers) {
    // The arguments are copies of their own, so a caller may pass the log's own lists even though
    // Reset clears them here.
    Reset();
    LogState& s = L();
    s.mode = Mode::Playing;
    s.records = std::move(records);
    s.frames = std::move(frames);
    s.samples = std::move(samples);
    for (const SampleRecord& r : s.samples) s.sampledNames.insert(r.name);
    s.answers = std::move(answers);
}

void InputLog::Feed(int64_t frame) {
    LogState& s = L();
    if (s.mode != Mode::Playing) return;
    // The test is <= and not ==, so events of a frame that was skipped are fed late instead of
    // blocking those behind them.
    while (s.nextRecord < s.records.size() && s.records[s.nextRecord].frame <= frame) {
        const InputRecord& r = s.records[s.nextRecord++];
        switch (r.kind) {
            case InputRecord::Kind::Down: Input::PointerDown(r.position); break;
            case InputRecord::Kind::Move: Input::PointerMove(r.position); break;
            case InputRecord::Kind::Up: Input::PointerUp(r.position); break;
            case InputRecord::Kind::KeyDown: Input::KeyDown(r.code); break;
            case InputRecord::Kind::KeyUp: Input::KeyUp(r.code); break;
            case InputRecord::Kind::ButtonDown: Input::ControllerButtonDown(r.code); break;
            case InputRecord::Kind::ButtonUp: Input::ControllerButtonUp(r.code); break;
            case InputRecord::Kind::Axis: Input::ControllerAxis(r.code, r.value); break;
            case InputRecord::Kind::Command:
                // A recorded command with no registered handler is passed over, and the replay
                // goes on.
                if (auto it = s.commands.find(r.command); it != s.commands.end() && it->second) it->second(r.argument);
                break;
        }
    }
}

FrameRecord InputLog::FrameAt(int64_t frame) {
    const std::vector<FrameRecord>& f = L().frames;
    // The last change at or before the frame (the first one when it is earlier than all).
    auto it = std::upper_bound(f.begin(), f.end(), frame, [](int64_t n, const FrameRecord& r) { return n < r.frame; });
    // upper_bound finds the first change after the frame, so the one before it applies: with
    // changes at 1 and 101, frame 50 gets the first and 101 the second. An empty list gives a
    // default record with length 0.
    FrameRecord out = it == f.begin() ? (f.empty() ? FrameRecord{} : f.front()) : *std::prev(it);
    out.frame = frame;
    return out;
}

int64_t InputLog::Sample(std::string_view name, const std::function<int64_t()>& read) {
    LogState& s = L();
    if (s.mode == Mode::Playing && s.sampledNames.contains(name)) {
        LogState::Reads& r = s.reads[std::string(name)];
        const int64_t k = r.count++;
        // Changes are kept in read order: take those up to this read.
        for (; r.next < s.samples.size(); ++r.next) {
            const SampleRecord& c = s.samples[r.next];
            if (c.name != name) continue;
            // This change belongs to a later read, so the cursor stays on it. With changes at
            // reads 0 (value 5) and 3 (value 9), reads 0 to 2 return 5 and read 3 returns 9.
            if (c.read > k) break;
            r.value = c.value;
        }
        return r.value;
    }
    // An empty reader counts as 0. Playback also comes here for names the recording lacks.
    const int64_t v = read ? read() : 0;
    if (s.mode == Mode::Recording) {
        auto [it, fresh] = s.reads.try_emplace(std::string(name));
        const int64_t k = it->second.count++;
        // The first read is kept even when it is 0, the default of a new entry; otherwise playback
        // would not know the name and would read it live.
        if (fresh || it->second.value != v) s.samples.push_back({std::string(name), k, v});
        it->second.value = v;
    }
    return v;
}

void InputLog::RegisterCommand(std::string name, CommandHandler handler) {
    // Registering a name again replaces its handler.
    L().commands[std::move(name)] = std::move(handler);
}

bool InputLog::Command(std::string_view name, const nlohmann::json& argument) {
    auto it = L().commands.find(name);
    if (it == L().commands.end() || !it->second) return false;
    InputRecord r;
    r.kind = InputRecord::Kind::Command;
    r.command = std::string(name);
    r.argument = argument;
    // Noted before the handler runs, so the command precedes anything the handler itself notes.
    // Outside recording Note drops it, yet the handler still runs.
    Note(std::move(r));
    it->second(argument);
    return true;
}

}  // namespace engine
