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

// Saves forever; one byte on `ready` after each completed pair of saves.
[[noreturn]] void WriterLoop(const fs::path& dir, int ready) {
    engine::AppPaths::SetDataDir(dir);
    engine::Preferences::Reload();
    int seq = engine::Preferences::GetInt("seq", 0);
    for (;;) {
        ++seq;
        // Two keys per value, each change written as a whole file.
        engine::Preferences::SetString("payload", Payload(seq));
        engine::Preferences::SetInt("seq", seq);
        char b = 1;
        if (::write(ready, &b, 1) < 0) ::_exit(2);
    }
}

// Microseconds one save of the payload takes here (sanitizer builds are slower).
int SaveMicros(const fs::path& dir) {
    engine::AppPaths::SetDataDir(dir / "probe");
    engine::Preferences::Reload();
    auto t0 = std::chrono::steady_clock::now();
    constexpr int kSaves = 6;
    for (int i = 0; i < kSaves; ++i) engine::Preferences::SetString("payload", Payload(i));
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    engine::Preferences::Reload();
    fs::remove_all(dir / "probe");
    return static_cast<int>(us / kSaves) + 1;
}

}  // namespace

// A killed process loses nothing that reached the page cache, so the kill
// test may run on a memory file system, where fsync costs nothing and 200
// kills fit in well under a second; power-loss safety is fsync's business.
std::filesystem::path FastDir() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

TEST(CrashSafety, KilledWriterNeverLeavesATornStore) {
    TempDir dir(FastDir());
    const fs::path file = dir.path() / engine::Preferences::kFileName;
    std::mt19937 rng(12345);
    // Kill anywhere within the next two saves (each pair writes the file twice).
    std::uniform_int_distribution<int> delayUs(0, 4 * SaveMicros(dir.path()));
#ifdef __SANITIZE_ADDRESS__
    constexpr int kKills = 50;  // a sanitized process takes ~70 ms to fork and reap
#else
    constexpr int kKills = 200;
#endif
    int lastSeq = 0, progressed = 0;
    for (int k = 0; k < kKills; ++k) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            WriterLoop(dir.path(), ready[1]);
        }
        ::close(ready[1]);
        char b;
        ASSERT_EQ(::read(ready[0], &b, 1), 1) << "the writer died before its first save";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own";

        std::string readError;
        auto text = engine::AtomicFile::Read(file, &readError);
        ASSERT_TRUE(text) << "the store file vanished after kill " << k << " " << readError;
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
    EXPECT_GE(progressed, kKills) << "every writer completed at least one save before it was killed";
    // Stale temporaries are cleared by the next load.
    engine::AppPaths::SetDataDir(dir.path());
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("seq"), lastSeq);
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), engine::Preferences::kFileName) << "left over: " << e.path();
}
