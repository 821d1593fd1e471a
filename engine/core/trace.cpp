/*
 * Turns events into single JSON lines for a file, a callback or both, held in globals without a
 * lock.
 */
#include "engine/core/trace.hpp"

#include <cstdio>

#include "engine/app/runtime.hpp"

namespace engine {

namespace {
std::FILE* g_file = nullptr;
std::function<void(const std::string&)> g_sink;
}  // namespace

bool Trace::Open(const std::filesystem::path& file) {
    Close();
    g_file = std::fopen(file.c_str(), "wb");
    return g_file != nullptr;
}

void Trace::Close() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

bool Trace::enabled() { return g_file != nullptr || static_cast<bool>(g_sink); }

void Trace::SetSink(std::function<void(const std::string&)> sink) { g_sink = std::move(sink); }

void Trace::Write(std::string_view kind, nlohmann::json fields) {
    if (!enabled()) return;
    // Keeps insertion order, so frame and kind come first.
    nlohmann::ordered_json line;
    line["frame"] = Runtime::HasCurrent() ? Runtime::Current().frameCount() : 0;
    line["kind"] = std::string(kind);
    // Anything but an object is ignored; a field with the key "frame" or "kind" replaces the value
    // set above.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Invalid UTF-8 is replaced instead of throwing.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (g_file) {
        std::fputs(text.c_str(), g_file);
        std::fputc('\n', g_file);
        // Flushed per line so earlier events survive a crash of the process.
        std::fflush(g_file);
    }
    if (g_sink) g_sink(text);
}

}  // namespace engine
