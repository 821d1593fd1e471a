#pragma once
// Engine log: every line goes to stderr (unless silenced) and to the listeners
// registered with AddListener. Emit may be called from any thread; listeners
// run on the emitting thread.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

class Log {
public:
    using Listener = std::function<void(std::string_view text, std::string_view stackTrace, LogType type)>;

    static void Info(std::string_view text, std::string_view stackTrace = {}) { Emit(text, stackTrace, LogType::Log); }
    static void Warning(std::string_view text, std::string_view stackTrace = {}) {
        Emit(text, stackTrace, LogType::Warning);
    }
    static void Error(std::string_view text, std::string_view stackTrace = {}) {
        Emit(text, stackTrace, LogType::Error);
    }
    static void Emit(std::string_view text, std::string_view stackTrace, LogType type);

    // Returns a token for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int token);
    static void ClearListeners();

    // stderr output on or off (tests silence it); listeners are called either way.
    static void SetEcho(bool on);
    static bool Echo();
};

}  // namespace engine
