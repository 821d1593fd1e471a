#include "src/framework/zel_debug.hpp"

#include "engine/core/log.hpp"

std::function<bool()> ZelDebug::gate;

// An unset gate counts as off, so gated lines are dropped until one is assigned.
bool ZelDebug::IsDeBug() { return gate && gate(); }

std::string ZelDebug::FormatLine(std::string_view message, std::string_view stackTrace) {
    // "{1}" is "\n" + stack trace, so a line without one ends " \n \n".
    return fmt::format("[Zel] {} \n {}", message, fmt::format("\n{}", stackTrace));
}

// Works in one pass, so inserted text is not scanned again: "{0}={1}" with the arguments a and {0}
// gives a={0}. With two arguments, {2} is copied through unchanged, and so is {10}, whose third
// character is not a closing brace.
std::string ZelDebug::FormatArgs(std::string_view f, const std::string* args, size_t count) {
    std::string out;
    out.reserve(f.size() + 16);
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '{' && i + 2 < f.size() && f[i + 1] >= '0' && f[i + 1] <= '9' && f[i + 2] == '}') {
            size_t k = static_cast<size_t>(f[i + 1] - '0');
            if (k < count) {
                out += args[k];
                i += 2;
                continue;
            }
        }
        out += f[i];
    }
    return out;
}

void ZelDebug::Log(std::string_view message, std::string_view, std::string_view stackTrace) {
    if (IsDeBug()) engine::Log::Info(FormatLine(message, stackTrace), stackTrace);
}
void ZelDebug::LogTag(std::string_view tag, std::string_view message) { Log(Format("{0}={1}", tag, message)); }
void ZelDebug::Info(std::string_view message, std::string_view, std::string_view stackTrace) {
    if (IsDeBug()) engine::Log::Info(FormatLine(message, stackTrace), stackTrace);
}
void ZelDebug::InfoTag(std::string_view tag, std::string_view message) { Info(Format("{0}={1}", tag, message)); }
void ZelDebug::LogError(std::string_view message, std::string_view stackTrace) { Log(message, "FF0008", stackTrace); }
void ZelDebug::LogWarning(std::string_view message, std::string_view stackTrace) {
    if (IsDeBug()) engine::Log::Warning(FormatLine(message, stackTrace), stackTrace);
}
void ZelDebug::Error(std::string_view message, std::string_view stackTrace) {
    engine::Log::Error(FormatLine(message, stackTrace), stackTrace);
}
