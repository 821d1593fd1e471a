/*
 * Converts a recorded run between InputLog's memory and a text of JSON lines, one header followed
 * by frame, input, sample and answer lines. FromLog copies the log, ToText and Save write it out,
 * Load and Parse read it back, and Play hands the result to InputLog again. Parse checks each
 * value before storing it and gives up at the first bad line, naming it. The header counts the
 * lines after it, which is how a file that lost its end is told from a whole one.
 */
#include "engine/platform/replay_file.hpp"

#include <cmath>
#include <cstdint>

#include "engine/platform/input_script.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/json_reader.hpp"

namespace engine {

namespace {
using nlohmann::json;
using Kind = InputRecord::Kind;

struct KindName {
    Kind kind;
    const char* name;
};
// Shared by writer and reader, so these names are part of the file format. A new kind needs a row
// here: without one NameOf answers "?" and ReadRecord does not recognise its lines.
constexpr KindName kReplayKinds[] = {
    {Kind::Down, "down"},         {Kind::Move, "move"},   {Kind::Up, "up"},
    {Kind::KeyDown, "keydown"},   {Kind::KeyUp, "keyup"}, {Kind::ButtonDown, "buttondown"},
    {Kind::ButtonUp, "buttonup"}, {Kind::Axis, "axis"},   {Kind::Command, "command"}};

const char* NameOf(Kind k) {
    for (const KindName& n : kReplayKinds)
        if (n.kind == k) return n.name;
    return "?";
}

// The inverse of ReadRecord: a press at (270, 300) in frame 10 becomes an object with "f" 10 and
// "down" [270.0, 300.0]. A change to one side needs the same change to the other.
json RecordJson(const InputRecord& r) {
    json j;
    j["f"] = r.frame;
    switch (r.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: j[NameOf(r.kind)] = json::array({r.position.x, r.position.y}); break;
        case Kind::KeyDown:
        case Kind::KeyUp:
        case Kind::ButtonDown:
        case Kind::ButtonUp: j[NameOf(r.kind)] = r.code; break;
        case Kind::Axis: j["axis"] = json::array({r.code, r.value}); break;
        case Kind::Command:
            j["command"] = r.command;
            j["arg"] = r.argument;
            break;
    }
    return j;
}

// Numbers are compared as doubles before they are narrowed, so that none is
// read out of the range of its type.
constexpr int64_t kReplayMaxFrames = 1'000'000'000;  // about 193 days at 60 per second
constexpr double kReplayMaxPixel = 1e6;

// Refuses null, and so a missing member, as well as strings and fractions such as 5.0. An unsigned
// value too large for int64_t is compared as a large double and does not wrap to a negative one.
bool IntIn(const json& j, double lo, double hi) {
    return j.is_number_integer() && j.get<double>() >= lo && j.get<double>() <= hi;
}
bool PixelIn(const json& j) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    return v >= -kReplayMaxPixel && v <= kReplayMaxPixel;  // false for NaN
}
bool IsPoint(const json& j) { return j.is_array() && j.size() == 2 && PixelIn(j[0]) && PixelIn(j[1]); }

// One record line; the problem, or empty. `j` is not const: its operator[]
// then reads a missing member as null (the const one may not be asked for one).
std::string ReadRecord(json& j, InputRecord& r) {
    // One past the largest frame count is allowed, for reports noted after the last frame.
    if (!IntIn(j["f"], 1, kReplayMaxFrames + 1))
        return "\"f\" must be a frame number from 1 to " + std::to_string(kReplayMaxFrames + 1);
    r.frame = j["f"].get<int64_t>();
    for (const KindName& n : kReplayKinds) {
        // The first name in table order decides the kind; other members of the line are ignored,
        // even a second kind's name.
        if (!j.contains(n.name)) continue;
        r.kind = n.kind;
        const json& v = j[n.name];
        switch (n.kind) {
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
                if (!IsPoint(v)) return std::string("\"") + n.name + "\" must be [x, y], pixels within ±1000000";
                r.position = {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
                return {};
            case Kind::KeyDown:
            case Kind::KeyUp:
            case Kind::ButtonDown:
            case Kind::ButtonUp:
                if (!IntIn(v, INT32_MIN, INT32_MAX))
                    return std::string("\"") + n.name + "\" must be a 32-bit integer code";
                r.code = static_cast<int32_t>(v.get<int64_t>());
                return {};
            case Kind::Axis:
                if (!v.is_array() || v.size() != 2 || !IntIn(v[0], INT32_MIN, INT32_MAX) || !v[1].is_number())
                    return "\"axis\" must be [axis, value]";
                // Written as a negated range so that NaN, for which both comparisons are false, is
                // refused too.
                if (!(v[1].get<double>() >= -1 && v[1].get<double>() <= 1)) return "an axis value must be from -1 to 1";
                r.code = static_cast<int32_t>(v[0].get<int64_t>());
                r.value = static_cast<float>(v[1].get<double>());
                return {};
            case Kind::Command:
                if (!v.is_string()) return "\"command\" must be a name";
                r.command = v.get<std::string>();
                // A command without "arg" gets null, the same as one that was written with a null
                // argument.
                r.argument = j.contains("arg") ? j["arg"] : json(nullptr);
                return {};
        }
    }
    return "a line with \"f\" holds one of down, move, up, keydown, keyup, buttondown, buttonup, axis, command";
}
}  // namespace

ReplayFile ReplayFile::FromLog(json header) {
    ReplayFile r;
    r.header = std::move(header);
    r.frames = InputLog::lastFrame();
    r.records = InputLog::records();
    // Noted after the last frame (a script's report at the end of the run): the frame after it.
    for (InputRecord p : InputLog::pending()) {
        // The log's last frame plus one is the highest frame Parse accepts for an input line, and
        // appending these after the other records keeps them at the end.
        p.frame = r.frames + 1;
        r.records.push_back(std::move(p));
    }
    r.frameRecords = InputLog::frames();
    r.samples = InputLog::samples();
    r.answers = InputLog::answers();
    return r;
}

std::string ReplayFile::ToText() const {
    // Starts from the caller's header and sets the format's own members afterwards, so these win
    // over members of the same name. A header that is not an object is replaced by an empty one.
    json h = header.is_object() ? header : json::object();
    h["replay"] = "hexpop";
    h["format"] = kFormat;
    h["frames"] = frames;
    h["start_at"] = startAt;
    // Every line written below must be counted: 3 frames, 2 inputs and 1 sample give 6. A new sort
    // of line left out of this sum would make Parse refuse the file.
    h["lines"] = frameRecords.size() + records.size() + samples.size() + answers.size();
    std::string out = h.dump() + "\n";
    for (const FrameRecord& f : frameRecords)
        out += json{{"frame", f.frame}, {"dt", f.dt}, {"screen", json::array({f.width, f.height})}}.dump() + "\n";
    for (const InputRecord& r : records) out += RecordJson(r).dump() + "\n";
    for (const SampleRecord& s : samples)
        out += json{{"sample", s.name}, {"read", s.read}, {"value", s.value}}.dump() + "\n";
    // The replace handler writes invalid UTF-8 in an answer as the replacement character, where a
    // plain dump would throw. The arguments before it are the defaults, given only to reach it.
    for (const AnswerRecord& a : answers)
        out += json{{"f", a.frame}, {"answer", a.channel}, {"value", a.value}}.dump(-1, ' ', false,
                                                                                    json::error_handler_t::replace) +
               "\n";
    return out;
}

bool ReplayFile::Save(const std::filesystem::path& file, std::string* error) const {
    return AtomicFile::Write(file, ToText(), error);
}

// Takes the first line that is not empty as the header and sorts the later ones by the members
// they hold. The result is returned only if the whole text passes; otherwise it is null, with the
// reason in `error` when one is given.
std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string* error) {
    ReplayFile r;
    size_t lineNo = 0, pos = 0;
    bool headed = false;
    int format = kFormat;
    int64_t lines = 0, expectedLines = 0;  // after the header
    auto fail = [&](const std::string& why) -> std::optional<ReplayFile> {
        if (error) *error = "replay line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Steps over the newline. When the last line has none, pos ends up past the text and the
        // loop stops.
        pos = end + 1;
        ++lineNo;
        // An empty line counts for the line numbers in messages but not towards the header's
        // "lines".
        if (line.empty()) continue;
        std::optional<json> parsed = JsonReader::Parse(line);
        if (!parsed || !parsed->is_object()) return fail("not a JSON object");
        json& j = *parsed;  // a missing member reads as null (see ReadRecord)
        if (!headed) {
            if (!j["replay"].is_string() || j["replay"] != "hexpop")
                return fail("not a hexpop replay (the first line names none)");
            if (!IntIn(j["format"], kOldestFormat, kFormat))
                return fail("format " + j["format"].dump() + " is not a format this program reads (" +
                            std::to_string(kOldestFormat) + " to " + std::to_string(kFormat) + ")");
            // Kept for the lines that follow, since answer lines are recognised only from format 2
            // on.
            format = j["format"].get<int>();
            if (!IntIn(j["frames"], 0, kReplayMaxFrames))
                return fail("\"frames\" must be a count up to " + std::to_string(kReplayMaxFrames));
            r.frames = j["frames"].get<int64_t>();
            // "frames" has to be checked and stored first, as it is the upper limit here and for
            // the lines below.
            if (!IntIn(j["start_at"], 0, static_cast<double>(r.frames)))
                return fail("\"start_at\" must be a frame from 0 to \"frames\"");
            r.startAt = j["start_at"].get<int64_t>();
            if (!IntIn(j["lines"], 0, 1e12)) return fail("\"lines\" must count the lines after the header");
            expectedLines = j["lines"].get<int64_t>();
            r.header = j;
            // Leaves only the caller's members in the header; ToText writes the format's own ones
            // again from the fields.
            for (const char* own : {"replay", "format", "frames", "start_at", "lines"}) r.header.erase(own);
            headed = true;
            continue;
        }
        ++lines;
        // The order of these tests matters: an answer line has "f" just as an input line does, so
        // it must be caught before ReadRecord, which would refuse it.
        if (j.contains("frame")) {
            const json& s = j["screen"];
            const int64_t after = r.frameRecords.empty() ? 0 : r.frameRecords.back().frame;
            if (!IntIn(j["frame"], 1, static_cast<double>(r.frames)) || !j["dt"].is_number() ||
                !(j["dt"].get<double>() >= 0 && j["dt"].get<double>() <= 10) || !s.is_array() || s.size() != 2 ||
                !IntIn(s[0], 1, 65536) || !IntIn(s[1], 1, 65536))
                return fail(
                    "a frame line is {\"frame\": N, \"dt\": SECONDS, \"screen\": [W, H]}, N from 1 to \"frames\"");
            // Strictly forward: after frame 3 another 3 is refused, while 5 is accepted, so gaps
            // are allowed.
            if (j["frame"].get<int64_t>() <= after) return fail("the frame lines must go forward");
            r.frameRecords.push_back(
                {j["frame"].get<int64_t>(), j["dt"].get<double>(), s[0].get<int>(), s[1].get<int>()});
        } else if (j.contains("sample")) {
            // The limit of 9.2e18 lies a little under the largest int64_t, about 9.22e18, so
            // rounding to double cannot let through a value that does not fit.
            if (!j["sample"].is_string() || !IntIn(j["read"], 0, 9.2e18) || !IntIn(j["value"], -9.2e18, 9.2e18))
                return fail("a sample line is {\"sample\": NAME, \"read\": K, \"value\": V}");
            r.samples.push_back({j["sample"].get<std::string>(), j["read"].get<int64_t>(), j["value"].get<int64_t>()});
        } else if (j.contains("answer") && format >= 2) {
            // Presence of "value" is tested with contains because null is a valid answer; reading
            // it through operator[] would make a missing one look the same.
            if (!j.contains("f") || !IntIn(j["f"], 1, static_cast<double>(r.frames) + 1) || !j["answer"].is_string() ||
                !j.contains("value"))
                return fail(
                    "an answer line is {\"f\": N, \"answer\": NAME, \"value\": ...}, N from 1 to \"frames\" + 1");
            const int64_t frame = j["f"].get<int64_t>();
            // Several answers may share a frame, so only a step backwards is refused. The input
            // lines below follow the same rule.
            if (!r.answers.empty() && frame < r.answers.back().frame)
                return fail("the answer lines must go forward by frame");
            r.answers.push_back({frame, j["answer"].get<std::string>(), j["value"]});
        } else {
            InputRecord rec;
            if (std::string why = ReadRecord(j, rec); !why.empty()) return fail(why);
            // A script's report at the end of a run stands on the frame after the last.
            if (rec.frame > r.frames + 1)
                return fail("\"f\" is after the run's last frame " + std::to_string(r.frames));
            if (!r.records.empty() && rec.frame < r.records.back().frame)
                return fail("the input lines must go forward by frame");
            r.records.push_back(std::move(rec));
        }
    }
    // Reached with no header when the text is empty or holds nothing but empty lines.
    if (!headed) {
        if (error) *error = "the replay is empty";
        return std::nullopt;
    }
    // Catches a file cut exactly between two lines, where every remaining line still parses.
    // Counting 10 lines where the header says 12 reports it as cut short.
    if (lines != expectedLines) {
        if (error)
            *error = "the replay holds " + std::to_string(lines) + " of the " + std::to_string(expectedLines) +
                     " lines its header counts: " + (lines < expectedLines ? "it was cut short" : "lines were added");
        return std::nullopt;
    }
    return r;
}

// Both failures, reading and parsing, go through `why`, so that the file's name can be put before
// the reason. `error` is left alone on success.
std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& file, std::string* error) {
    std::string why;
    std::optional<std::string> text =
        AtomicFile::Read(file, &why, {.maxBytes = kMaxBytes, .linksStayInDirectory = false});
    if (!text) {
        if (error) *error = "the replay " + file.string() + " could not be read" + (why.empty() ? "" : ": " + why);
        return std::nullopt;
    }
    std::optional<ReplayFile> r = Parse(*text, &why);
    if (!r && error) *error = file.string() + ": " + why;
    return r;
}

// Registers the report commands before playback starts, so that they are known when recorded ones
// come up. The header and startAt are not passed on; a caller that needs them reads them from this
// object.
void ReplayFile::Play() const {
    InputScript::RegisterReports();  // a script's reports are part of the recorded run
    InputLog::StartPlaying(records, frameRecords, samples, answers);
}

}  // namespace engine
