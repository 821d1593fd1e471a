// A writer killed with SIGKILL at arbitrary moments must leave a store file
// that loads with either the old or the new content, never a torn mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/storage/app_paths.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/preferences.hpp"
#include "tests/engine/storage/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

// The payload is a pure function of the sequence number, so a file holding a
// sequence number with any other payload was torn.
std::string Payload(int seq) {
    std::string s(48 * 1024, ' ');
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + (seq * 7 + static_cast<int>(i)) % 26);
    return s;
}

[[noreturn]] void WriterLoop(const fs::path& dir) {
    engine::AppPaths::SetDataDir(dir);
    engine::Preferences::Reload();
    int seq = engine::Preferences::GetInt("seq", 0);
    for (;;) {
        ++seq;
        // Two keys per value, written as one file: both change together or not at all.
        engine::Preferences::SetString("payload", Payload(seq));
        engine::Preferences::SetInt("seq", seq);
    }
}

}  // namespace

TEST(CrashSafety, KilledWriterNeverLeavesATornStore) {
    TempDir dir;
    const fs::path file = dir.path() / engine::Preferences::kFileName;
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    constexpr int kKills = 200;
    int lastSeq = 0, sawFile = 0, progressed = 0;
    for (int k = 0; k < kKills; ++k) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) WriterLoop(dir.path());
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own";

        std::string readError;
        auto text = engine::AtomicFile::Read(file, &readError);
        if (!text) {
            ASSERT_TRUE(readError.empty()) << readError;
            ASSERT_EQ(lastSeq, 0) << "the store file vanished after kill " << k;
            continue;
        }
        ++sawFile;
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "torn file after kill " << k;
        ASSERT_TRUE(j.is_object());
        int seq = j.value("seq", 0);
        // "payload" of seq + 1 may already be written while "seq" still says seq.
        std::string payload = j.value("payload", std::string());
        ASSERT_TRUE(payload == Payload(seq) || payload == Payload(seq + 1)) << "mixed content after kill " << k;
        ASSERT_GE(seq, lastSeq) << "a committed write was lost after kill " << k;
        if (seq > lastSeq) ++progressed;
        lastSeq = seq;
    }
    EXPECT_GT(sawFile, kKills / 2);
    EXPECT_GT(progressed, 10) << "the writer hardly ran; the test proves little";
    // Stale temporaries are cleared by the next load.
    engine::AppPaths::SetDataDir(dir.path());
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("seq"), lastSeq);
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), engine::Preferences::kFileName) << "left over: " << e.path();
}
