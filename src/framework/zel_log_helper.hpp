#pragma once
// The log hook: error and exception lines are reported to the platform's crash
// reporter (name and reason split at the first ':'), and, when the
// configuration asks for it, every line goes to a local log file in the
// application data directory. May be called from any thread.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

class ZelLogHelper {
public:
    // Installs the hook once; opens a new local log file if `localWriter`.
    static void LogMessageReceived();
    static void Uninstall();

    // "Name: reason" → {"Name", "reason"} (trimmed); no ':' → {"Exception", text}.
    static std::pair<std::string, std::string> GetMessageParts(std::string_view text);

    // Bound by the entry: reports a crash through the platform (null: no platform yet).
    static std::function<void(const std::string& name, const std::string& reason, const std::string& stack)>
        crashReporter;
    // Bound by the entry: the configuration flag "LogLocalWriter", read by
    // LogMessageReceived on the main thread.
    static std::function<bool()> localWriterEnabled;
    static std::string productName;

    static std::FILE* mLocalWriter;
    static std::string localLogPath;
};
