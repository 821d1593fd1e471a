/*
 * Turns a text of JSON lines into timed input and plays it into Input frame by frame. Parsing
 * splits the lines in two: those with "frame" become events sorted by frame, the others become
 * steps served in file order as game time passes. Feed, called once per frame with the frame
 * number, first advances the steps and then delivers the events that are due; either can ask to
 * quit. Actions are checked and served through ScriptActions, and one that cannot be served is
 * skipped and reported through InputLog commands, so the script goes on after it.
 */
#include "engine/platform/input_script.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_log.hpp"
#include "engine/platform/script_actions.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/json_reader.hpp"

namespace engine {

namespace {
// Script numbers are checked as doubles before they are narrowed: a float or
// int32 cannot hold every JSON number, and converting one out of range is
// undefined. Positions are screen pixels, frames at most about 193 days.
constexpr double kScriptMaxPixel = 1e6;
// Small enough that a double holds every frame number exactly, and that the frame + 1 of a tap or
// key press cannot overflow.
constexpr int64_t kScriptMaxFrame = 1'000'000'000;

bool ScriptNumberIn(const nlohmann::json& j, double lo, double hi) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    return v >= lo && v <= hi;  // false for NaN
}

// Both coordinates are checked before out is written, so a refused point leaves it as it was.
bool ReadPoint(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !ScriptNumberIn(j[0], -kScriptMaxPixel, kScriptMaxPixel) ||
        !ScriptNumberIn(j[1], -kScriptMaxPixel, kScriptMaxPixel))
        return false;
    out = {static_cast<float>(j[0].get<double>()), static_cast<float>(j[1].get<double>())};
    return true;
}
constexpr const char* kKeyForms = " (an SDL key name, or a key code from 0 to 2147483647)";
// Accepts an integer key code or an SDL key name, so 27 and "Escape" give the same key. A number
// with a fraction part, even 27.0, is neither and is refused.
bool ReadKey(const nlohmann::json& j, int32_t& out) {
    if (j.is_number_integer()) {
        // The range is checked before the conversion below, so a huge JSON integer is refused
        // instead of wrapping round into a valid code.
        if (!ScriptNumberIn(j, 0, INT32_MAX)) return false;
        out = static_cast<int32_t>(j.get<int64_t>());
        return true;
    }
    if (!j.is_string()) return false;
    SDL_Keycode k = SDL_GetKeyFromName(j.get<std::string>().c_str());
    if (k == SDLK_UNKNOWN) return false;
    out = k;
    return true;
}

// Takes SDL's own controller names, such as "a" or "dpup", and leaves out untouched when the name
// is unknown.
bool ReadButton(const nlohmann::json& j, int32_t& out) {
    if (!j.is_string()) return false;
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(j.get<std::string>().c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
    out = b;
    return true;
}
bool ReadAxis(const nlohmann::json& j, int32_t& axis, float& value) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_string() || !j[1].is_number()) return false;
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(j[0].get<std::string>().c_str());
    const double v = j[1].get<double>();
    // The negated range test also refuses NaN. ["leftx", -0.5] passes; ["leftx", 1.5] does not.
    if (a == SDL_CONTROLLER_AXIS_INVALID || !(v >= -1.0 && v <= 1.0)) return false;
    axis = a;
    value = static_cast<float>(v);
    return true;
}

// "wait, quit, shoot, swap": the step keys a line without "frame" may hold.
std::string StepKeys() {
    std::string out = "wait, quit";
    for (const std::string& name : ScriptActions::Names()) out += ", " + name;
    return out;
}

// A line without "frame": one key naming a step. The error text, or empty with `step` filled.
std::string ReadStep(const nlohmann::json& j, int line, InputScript::Step& step) {
    // An empty object ends here too, as does a step with an extra key, so the single key read
    // below is the whole step.
    if (j.size() != 1) return "a line without \"frame\" holds one step (" + StepKeys() + ")";
    const auto first = j.begin();
    const std::string key = first.key();
    const nlohmann::json& value = first.value();
    step.line = line;
    if (key == "wait") {
        if (!value.is_number() || !(value.get<double>() >= 0) || value.get<double>() > 1e6)
            return "\"wait\" must be a number of seconds from 0 to 1000000";
        step.kind = InputScript::StepKind::Wait;
        step.seconds = value.get<double>();
        return {};
    }
    if (key == "quit") {
        step.kind = InputScript::StepKind::Quit;
        return {};
    }
    const ScriptActions::Action* action = ScriptActions::Find(key);
    if (!action) return "unknown step \"" + key + "\" (expected \"frame\", or one of " + StepKeys() + ")";
    // An action may come without a check. Where it has one, a bad value fails the whole script at
    // parse time with its line number, not in the middle of a run.
    if (action->check)
        if (std::string why = action->check(value); !why.empty()) return "\"" + key + "\": " + why;
    step.kind = InputScript::StepKind::Action;
    // Keeps the name, not the pointer found above; ServeSteps looks the action up again when its
    // turn comes.
    step.action = key;
    step.value = value;
    return {};
}
}  // namespace

// Stops at the first bad line and returns nothing, with the line number in the error if the caller
// wants one. An empty text gives a valid script with no events and no steps.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript s;
    size_t lineNo = 0, pos = 0;
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = "input script line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    // pos moves one past each newline. For "a\nb" the lines are taken at 0 and 2, and pos ends at
    // 4, beyond the size of 3. The <= lets a text ending in a newline yield one last empty line,
    // which is skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // Blank and # lines have been counted already, so the numbers in errors match what an
        // editor shows.
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        // A line that does not parse becomes a JSON null, which then fails the object test with
        // the same message.
        nlohmann::json j = JsonReader::Parse(line).value_or(nlohmann::json());
        if (!j.is_object()) return fail("not a JSON object");
        if (!j.contains("frame")) {
            InputScript::Step step;
            if (std::string why = ReadStep(j, static_cast<int>(lineNo), step); !why.empty()) return fail(why);
            s.steps_.push_back(std::move(step));
            if (end == text.size()) break;
            continue;
        }
        if (!j["frame"].is_number_integer() || !ScriptNumberIn(j["frame"], 1, static_cast<double>(kScriptMaxFrame)))
            return fail("\"frame\" must be an integer from 1 to " + std::to_string(kScriptMaxFrame));
        const int64_t f = j["frame"].get<int64_t>();
        Vec2 p;
        int32_t key = 0;
        // The first key found in the order of this chain decides the event and other keys are
        // ignored: a line with both "down" and "up" gives just the down.
        if (j.contains("down")) {
            if (!ReadPoint(j["down"], p)) return fail("\"down\" must be [x, y], pixels within ±1000000");
            s.events_.push_back({f, Kind::Down, p});
        } else if (j.contains("move")) {
            if (!ReadPoint(j["move"], p)) return fail("\"move\" must be [x, y], pixels within ±1000000");
            s.events_.push_back({f, Kind::Move, p});
        } else if (j.contains("up")) {
            if (!ReadPoint(j["up"], p)) return fail("\"up\" must be [x, y], pixels within ±1000000");
            s.events_.push_back({f, Kind::Up, p});
        } else if (j.contains("tap")) {
            if (!ReadPoint(j["tap"], p)) return fail("\"tap\" must be [x, y], pixels within ±1000000");
            // Press and release fall on successive frames, so a tap at frame 10 is down at 10 and
            // up at 11 and the game sees one frame with the pointer held. "key" and "button" do
            // the same.
            s.events_.push_back({f, Kind::Down, p});
            s.events_.push_back({f + 1, Kind::Up, p});
        } else if (j.contains("key")) {
            if (!ReadKey(j["key"], key)) return fail("unknown key " + j["key"].dump() + kKeyForms);
            s.events_.push_back({f, Kind::KeyDown, {}, key});
            s.events_.push_back({f + 1, Kind::KeyUp, {}, key});
        } else if (j.contains("keydown")) {
            if (!ReadKey(j["keydown"], key)) return fail("unknown key " + j["keydown"].dump() + kKeyForms);
            s.events_.push_back({f, Kind::KeyDown, {}, key});
        } else if (j.contains("keyup")) {
            if (!ReadKey(j["keyup"], key)) return fail("unknown key " + j["keyup"].dump() + kKeyForms);
            s.events_.push_back({f, Kind::KeyUp, {}, key});
        } else if (j.contains("button")) {
            if (!ReadButton(j["button"], key)) return fail("unknown controller button " + j["button"].dump());
            s.events_.push_back({f, Kind::ButtonDown, {}, key});
            s.events_.push_back({f + 1, Kind::ButtonUp, {}, key});
        } else if (j.contains("buttondown")) {
            if (!ReadButton(j["buttondown"], key)) return fail("unknown controller button " + j["buttondown"].dump());
            s.events_.push_back({f, Kind::ButtonDown, {}, key});
        } else if (j.contains("buttonup")) {
            if (!ReadButton(j["buttonup"], key)) return fail("unknown controller button " + j["buttonup"].dump());
            s.events_.push_back({f, Kind::ButtonUp, {}, key});
        } else if (j.contains("axis")) {
            float value = 0;
            if (!ReadAxis(j["axis"], key, value))
                return fail("\"axis\" must be [NAME, VALUE] with an SDL axis name and a value from -1 to 1");
            // The key field carries the axis number here, as it carries the button number for
            // button events.
            s.events_.push_back({f, Kind::Axis, {}, key, value});
        } else if (j.contains("quit")) {
            s.events_.push_back({f, Kind::Quit, {}});
        } else {
            return fail(
                "expected one of down, move, up, tap, key, keydown, keyup, button, buttondown, buttonup, axis, quit "
                "(steps without \"frame\": " +
                StepKeys() + ")");
        }
        if (end == text.size()) break;
    }
    // Feed stops at the first event not yet due, so the list must be in frame order. Sorting is
    // needed even for a script written in order: a tap at 10 adds an event at 11 ahead of the next
    // line's event at 10. A stable sort keeps events of one frame in file order.
    std::stable_sort(s.events_.begin(), s.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return s;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string* error) {
    auto text = ReadWholeFile(file);
    if (!text) {
        if (error) *error = "input script " + file.string() + " could not be read";
        return std::nullopt;
    }
    std::string why;
    // Parse writes to a local text so that the file's path can be put before its message.
    auto s = Parse(*text, &why);
    if (!s && error) *error = file.string() + ": " + why;
    return s;
}

// Returns true when the script asks to quit. Each event is delivered once, because next_ moves
// past it for good; events of frames that were passed over are delivered late, not lost.
bool InputScript::Feed(int64_t frame) {
    // Steps go first, so input an action produces comes before this frame's timed events. A quit
    // from the steps does not hold those events back.
    bool quit = ServeSteps(Runtime::HasCurrent() ? Runtime::Current().gameTime() : 0.0);
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Kind::Down: Input::PointerDown(e.position); break;
            case Kind::Move: Input::PointerMove(e.position); break;
            case Kind::Up: Input::PointerUp(e.position); break;
            case Kind::KeyDown: Input::KeyDown(e.key); break;
            case Kind::KeyUp: Input::KeyUp(e.key); break;
            case Kind::ButtonDown: Input::ControllerButtonDown(e.key); break;
            case Kind::ButtonUp: Input::ControllerButtonUp(e.key); break;
            case Kind::Axis: Input::ControllerAxis(e.key, e.value); break;
            // Just noted, so the remaining events of the frame still reach Input.
            case Kind::Quit: quit = true; break;
        }
    }
    return quit;
}

std::string InputScript::UnservedReport(int64_t lastFrame) const {
    // A wait or quit still outstanding is not a failure of the script; an action is, and it alone
    // gives a text.
    const Step* step = PendingStep();
    if (!step || step->kind != StepKind::Action) return {};
    return "input script line " + std::to_string(step->line) + ": \"" + step->action + "\" was not served by frame " +
           std::to_string(lastFrame);
}

void InputScript::RegisterReports() {
    // What a script tells of itself is part of the run a replay plays again: the
    // reports go through the input log as commands.
    InputLog::RegisterCommand(kSkipCommand, [](const nlohmann::json& a) {
        Log::Error("input script line " + std::to_string(a.value("line", 0)) + ": " + a.value("reason", std::string()));
        Trace::Write("script_skip", {{"line", a.value("line", 0)}, {"reason", a.value("reason", std::string())}});
    });
    InputLog::RegisterCommand(kUnservedCommand, [](const nlohmann::json& a) {
        Trace::Write("script_unserved", {{"line", a.value("line", 0)}});
        Log::Error(a.value("text", std::string()));
    });
}

void InputScript::ReportUnserved(int64_t lastFrame) const {
    std::string unserved = UnservedReport(lastFrame);
    if (unserved.empty()) return;
    RegisterReports();
    // PendingStep cannot be null here, since UnservedReport returns a text just when there is a
    // pending action.
    InputLog::Command(kUnservedCommand, {{"line", PendingStep()->line}, {"text", unserved}});
}

void InputScript::Skip(const Step& step, std::string reason) {
    RegisterReports();
    // The reason is copied into the command before the next line moves it into skipped_; the two
    // lines cannot be swapped.
    InputLog::Command(kSkipCommand, {{"line", step.line}, {"reason", reason}});
    skipped_.push_back({step.line, std::move(reason)});
}

// Works through the steps until one has to wait, an action is done or a quit is reached, so
// several steps can pass in one frame. The place in the list and the state of the current step
// carry over to the next call.
bool InputScript::ServeSteps(double now) {
    // Waits compare with a little slack: game time is a sum of frame steps.
    constexpr double kSlack = 1e-6;
    while (nextStep_ < steps_.size()) {
        const Step& step = steps_[nextStep_];
        // Set once, when the step first comes up, and cleared when it is left; the timeout of a
        // pending action is measured from here.
        if (!dueSince_) dueSince_ = now;
        // nextStep_ stays on the quit, so later calls answer true again.
        if (step.kind == StepKind::Quit) return true;
        if (step.kind == StepKind::Wait) {
            // A wait counts from the end of the step before it: with that step done at 2.0, a wait
            // of 0.5 passes at 2.5. The slack matters because the frame steps may add up to
            // slightly less than 2.5, which would cost an extra frame.
            if (now + kSlack < lastServed_ + step.seconds) return false;
            lastServed_ = now;
        } else {
            const ScriptActions::Action* action = ScriptActions::Find(step.action);
            // Starts out as unservable, so a name that no longer has a handler takes the same skip
            // path as a handler that refuses.
            ScriptActions::Status status = ScriptActions::Status::Unservable;
            std::string reason = "no handler for \"" + step.action + "\"";
            if (action) {
                // Cleared so that a refusal shows the handler's own reason, or the general text
                // below if it gives none.
                reason.clear();
                // calls_ is 0 on the first try and grows with each pending answer, and state_
                // lasts until the step is left, so an action can spread its work over several
                // frames.
                ScriptActions::Call call{step.value, step.line, calls_, state_, reason};
                status = action->serve(call);
            }
            if (status == ScriptActions::Status::Pending) {
                ++calls_;
                // Still within the time allowed, so the same step is tried again next frame. After
                // that it is skipped, and one stuck action cannot hold up the rest of the script.
                if (now + kSlack < *dueSince_ + kServeTimeout) return false;
                Skip(step, "\"" + step.action + "\" was not served within " +
                               std::to_string(static_cast<int>(kServeTimeout)) + " s");
            } else if (status == ScriptActions::Status::Unservable) {
                Skip(step, reason.empty() ? "\"" + step.action + "\" cannot be served" : reason);
            }
            // Reached by done and skipped actions alike: the next wait counts from now, and the
            // next step starts with a clean count, state and due time.
            lastServed_ = now;
            calls_ = 0;
            state_.reset();
            dueSince_.reset();
            ++nextStep_;
            // The game gets a frame to react before the next step. A skipped action changed
            // nothing to react to, so the loop goes straight on to the next step.
            if (status == ScriptActions::Status::Done) return false;  // one action per frame
            continue;
        }
        // A wait that has passed is left the same way, and the step after it is tried in this same
        // frame.
        calls_ = 0;
        state_.reset();
        dueSince_.reset();
        ++nextStep_;
    }
    return false;
}

}  // namespace engine
