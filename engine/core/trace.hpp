#pragma once
// Observability trace of a run: one JSON object per line, {"frame":N,"kind":…,…}.
// Off unless a file is opened (the runner's --trace). Deterministic: it carries
// the frame number and game data, never wall-clock time.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

class Trace {
public:
    static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool enabled();
    // Writes {"frame": current frame, "kind": kind, ...fields}.
    static void Write(std::string_view kind, nlohmann::json fields = nlohmann::json::object());
    // Test hook: every written line is also handed here.
    static void SetSink(std::function<void(const std::string&)> sink);
};

}  // namespace engine
