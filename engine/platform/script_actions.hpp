#pragma once
// Actions an input script hands to the program: a script line without
// "frame" whose one key names a registered action ({"shoot": {"angle": 60}})
// is served in file order, after the lines before it, by that action's
// handler. The engine knows no action of its own besides "wait" and "quit"
// (see InputScript); the game registers the rest before the script is read.
//
// Serving: once a line is due, the runner calls serve() at the start of every
// frame, before the frame's input is taken, until it answers Done (the next
// line may follow in a later frame) or Unservable (reported with its line
// number, and the script goes on with the next line). A handler that needs
// several frames (press, then release) answers Pending and keeps what it
// needs in `state`.
//
// Registrations are process-wide; main thread only.
#include <any>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptActions {
public:
    enum class Status { Pending, Done, Unservable };

    struct Call {
        const nlohmann::json& value;  // the value of the line's key
        int line;                     // line number in the script, from 1
        int calls;                    // earlier serve() calls for this line that answered Pending
        std::any& state;              // kept for this line between calls
        std::string& reason;          // set with Unservable: why the line cannot be served
    };

    struct Action {
        // The value's problem as a short text, or empty when it is well formed
        // (called when the script is read; a problem fails the whole script).
        std::function<std::string(const nlohmann::json& value)> check;
        std::function<Status(Call& call)> serve;
    };

    // Replaces an action of the same name. "wait", "quit", "frame" and the
    // frame-line keys are the script's own and cannot be registered.
    static bool Register(std::string name, Action action);
    static void Unregister(std::string_view name);
    // Null when no action has this name.
    static const Action* Find(std::string_view name);
    // Registered names, sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine
