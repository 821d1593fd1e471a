// Once-only events are remembered per installation: a second process on the
// same data directory does not send them again. The test runs this binary
// twice more as child processes (the disabled child test below).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/runtime.hpp"
#include "engine/core/trace.hpp"
#include "engine/storage/app_paths.hpp"
#include "src/app/app_bootstrap.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/platform_component.hpp"

namespace fs = std::filesystem;

namespace {
// Starts the test binary twice as a child process on one data directory and compares the events
// that each child sent. The parent passes the directory and an output file through environment
// variables, and the child filters its trace into that file. Results come back as the exit code
// and the file's text, so the parent reads a file only after its child has ended.
std::string ReadAll(const fs::path& f) {
    std::ifstream in(f);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs this test binary's child test in a fresh process; its sent events land in `out`.
int RunChild(const fs::path& dataDir, const fs::path& out) {
    // A fork alone would copy this process's statics. The exec after it gives the child fresh
    // ones, so only the data directory can carry memory over.
    pid_t pid = ::fork();
    // The variables are set in the child alone. If exec fails, _exit leaves at once without
    // running the parent's exit handlers, and 127 fails the caller's check for 0.
    if (pid == 0) {
        ::setenv("HEXPOP_ONCE_DATA_DIR", dataDir.c_str(), 1);
        ::setenv("HEXPOP_ONCE_OUT", out.c_str(), 1);
        ::execl("/proc/self/exe", "once_child", "--gtest_filter=OnceOnlyChild.DISABLED_SendStep2",
                "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code and gives -1. A failed assertion in the child
    // makes its exit code nonzero, so it fails the parent too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(OnceOnlyChild, DISABLED_SendStep2) {
    const char* dir = std::getenv("HEXPOP_ONCE_DATA_DIR");
    const char* out = std::getenv("HEXPOP_ONCE_OUT");
    // Stops here when the test is started by hand without the two variables.
    ASSERT_TRUE(dir && out);
    // Set before the runtime is created, so that start-up already uses the shared directory.
    engine::AppPaths::SetDataDir(dir);
    std::ofstream sent(out);
    engine::Trace::SetSink([&](const std::string& line) {
        if (line.find("onEventCount") != std::string::npos) sent << line << "\n";
    });
    {
        engine::Runtime rt;
        AppBootstrap::CreateFrameworkObject();
        rt.Frame(1.0 / 60);
        ASSERT_NE(GameEntry::Platform, nullptr);
        GameEntry::Platform->SetParam("status", "1");
        GameEntry::Platform->OnEventOnce("step2");
        // An ordinary event as a control: both runs must show it.
        GameEntry::Platform->OnEvent("every_run");
    }
    engine::Trace::SetSink(nullptr);
}

TEST(OnceOnlyEvents, AreSentOnlyByTheFirstProcessOfAnInstallation) {
    fs::path dir = fs::temp_directory_path() / ("hexpop_once_" + std::to_string(::getpid()));
    // A process id can come round again, and remembered events left by an earlier run would spoil
    // the first child.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(RunChild(dir, dir / "first.txt"), 0);
    ASSERT_EQ(RunChild(dir, dir / "second.txt"), 0);
    std::string first = ReadAll(dir / "first.txt"), second = ReadAll(dir / "second.txt");
    EXPECT_NE(first.find("step2"), std::string::npos) << first;
    EXPECT_NE(first.find("every_run"), std::string::npos) << first;
    // Without "every_run" in the same file, a missing "step2" could just mean that the second
    // child sent nothing.
    EXPECT_EQ(second.find("step2"), std::string::npos) << second;
    EXPECT_NE(second.find("every_run"), std::string::npos) << second;
    fs::remove_all(dir);
}
