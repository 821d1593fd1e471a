#pragma once
// The framework's logging facility. Every line reads "[Zel] {0} \n {1}": the
// message, then a line break and the stack trace (empty when there is none).
// Gated levels are written only while IsDeBug() holds; Error always writes
// (its formatting forms LogE and LogEST are gated).
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

class ZelDebug {
public:
    static constexpr const char* blackTheme = "FFCC00";
    static constexpr const char* lightTheme = "000000";

    static void Log(std::string_view message, std::string_view colorStr = "FFCC00", std::string_view stackTrace = {});
    // Log(tag, message) and Info(tag, message): "{0}={1}". Named apart because C++ cannot
    // tell them from Log(message, colorStr).
    static void LogTag(std::string_view tag, std::string_view message);
    static void Info(std::string_view message, std::string_view colorStr = "3CE310", std::string_view stackTrace = {});
    static void InfoTag(std::string_view tag, std::string_view message);
    static void LogError(std::string_view message, std::string_view stackTrace = {});
    static void LogWarning(std::string_view message, std::string_view stackTrace = {});
    static void Error(std::string_view message, std::string_view stackTrace = {});

    // Composite-format variants: "{0}", "{1}" … filled with the arguments.
    template <typename... A>
    static void LogD(std::string_view f, const A&... a) {
        Log(Format(f, a...));
    }
    template <typename... A>
    static void LogI(std::string_view f, const A&... a) {
        Info(Format(f, a...));
    }
    template <typename... A>
    static void LogDR(std::string_view f, const A&... a) {
        LogError(Format(f, a...));
    }
    template <typename... A>
    static void LogW(std::string_view f, const A&... a) {
        LogWarning(Format(f, a...));
    }
    // Gated like the other formatting forms, although they write error lines.
    template <typename... A>
    static void LogE(std::string_view f, const A&... a) {
        if (IsDeBug()) Error(Format(f, a...));
    }
    template <typename... A>
    static void LogEST(std::string_view stackTrace, std::string_view f, const A&... a) {
        if (IsDeBug()) Error(Format(f, a...), stackTrace);
    }

    static bool IsDeBug();

    // The full line as written: "[Zel] " + message + " \n " + "\n" + stackTrace.
    static std::string FormatLine(std::string_view message, std::string_view stackTrace);

    // Fills "{0}".."{9}" with the arguments (the composite format of the original
    // framework); unknown or malformed placeholders are left as they are.
    template <typename... A>
    static std::string Format(std::string_view f, const A&... a) {
        std::string args[] = {ToText(a)..., std::string()};
        return FormatArgs(f, args, sizeof...(A));
    }
    static std::string FormatArgs(std::string_view f, const std::string* args, size_t count);

    // Set by the application entry once the configuration and the platform exist.
    static std::function<bool()> gate;

private:
    template <typename T>
    static std::string ToText(const T& v) {
        if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
        else return fmt::format("{}", v);
    }
};
