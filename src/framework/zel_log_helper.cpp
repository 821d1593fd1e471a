#include "src/framework/zel_log_helper.hpp"

#include <ctime>
#include <mutex>

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/storage/app_paths.hpp"

std::function<void(const std::string&, const std::string&, const std::string&)> ZelLogHelper::crashReporter;
std::function<bool()> ZelLogHelper::localWriterEnabled;
std::string ZelLogHelper::productName = "hexpop";
std::FILE* ZelLogHelper::mLocalWriter = nullptr;
std::string ZelLogHelper::localLogPath;

namespace {
int g_token = 0;
std::mutex g_fileMutex;
thread_local bool t_reporting = false;  // an error logged while reporting is not reported again

void OnLog(std::string_view text, std::string_view stack, engine::LogType type) {
    bool isError = type == engine::LogType::Error || type == engine::LogType::Exception;
    if (isError && ZelLogHelper::crashReporter && !t_reporting) {
        t_reporting = true;
        auto [name, reason] = ZelLogHelper::GetMessageParts(text);
        ZelLogHelper::crashReporter(name, reason, std::string(stack));
        t_reporting = false;
    }
    // The file is open only when "LogLocalWriter" was on at installation (the
    // flag is fixed for the run), so the hook, which may run on any thread,
    // reads nothing but the file under its lock.
    std::lock_guard lock(g_fileMutex);
    if (ZelLogHelper::mLocalWriter) {
        // A failing write is swallowed: logging must never take the game down.
        std::fprintf(ZelLogHelper::mLocalWriter, "%.*s\n%.*s\n", static_cast<int>(text.size()), text.data(),
                     static_cast<int>(stack.size()), stack.data());
        std::fflush(ZelLogHelper::mLocalWriter);
    }
}
}  // namespace

std::pair<std::string, std::string> ZelLogHelper::GetMessageParts(std::string_view text) {
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) return {"Exception", std::string(text)};
    return {std::string(engine::TrimSpace(text.substr(0, colon))),
            std::string(engine::TrimSpace(text.substr(colon + 1)))};
}

void ZelLogHelper::LogMessageReceived() {
    if (localWriterEnabled && localWriterEnabled()) {
        // The device build wrote to shared storage; on desktop the log goes to
        // the application data directory.
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
        std::lock_guard lock(g_fileMutex);
        if (mLocalWriter) std::fclose(mLocalWriter);
        localLogPath = (engine::AppPaths::DataDir() / (productName + "_Log_" + stamp + ".txt")).string();
        mLocalWriter = std::fopen(localLogPath.c_str(), "w");
    }
    if (!g_token) g_token = engine::Log::AddListener(OnLog);
}

void ZelLogHelper::Uninstall() {
    if (g_token) engine::Log::RemoveListener(g_token);
    g_token = 0;
    std::lock_guard lock(g_fileMutex);
    if (mLocalWriter) std::fclose(mLocalWriter);
    mLocalWriter = nullptr;
}
