#include "engine/storage/data_dir_lock.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/engine/storage/temp_dir.hpp"

using engine::DataDirLock;
namespace fs = std::filesystem;

// The lock is the open file's: a second taker, in this process or another,
// finds it held and learns the holder's pid; closing it frees the directory.
TEST(DataDirLock, OneHolderAtATimeAndTheOthersLearnWho) {
    TempDir d;
    const fs::path dir = d.path() / "new" / "data";  // made when missing
    {
        DataDirLock first = DataDirLock::Take(dir);
        ASSERT_EQ(first.state(), DataDirLock::State::Held) << first.error();
        std::string text;
        std::getline(std::ifstream(dir / DataDirLock::kFileName), text);
        EXPECT_EQ(text, std::to_string(::getpid()));

        DataDirLock second = DataDirLock::Take(dir);
        EXPECT_EQ(second.state(), DataDirLock::State::InUse);
        EXPECT_EQ(second.holder(), ::getpid());
        EXPECT_EQ(second.error(),
                  "the data directory " + dir.string() + " is in use by process " + std::to_string(::getpid()));

        // Another process finds it held too, and exits at once.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) ::_exit(DataDirLock::Take(dir).state() == DataDirLock::State::InUse ? 0 : 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        DataDirLock moved = std::move(first);  // still held by the moved-to object
        EXPECT_EQ(DataDirLock::Take(dir).state(), DataDirLock::State::InUse);
    }
    EXPECT_EQ(DataDirLock::Take(dir).state(), DataDirLock::State::Held);

    // A path that cannot be a directory: no lock, and why.
    std::ofstream(d.path() / "a_file") << "x";
    DataDirLock none = DataDirLock::Take(d.path() / "a_file" / "data");
    EXPECT_EQ(none.state(), DataDirLock::State::Failed);
    EXPECT_NE(none.error().find("cannot create the data directory"), std::string::npos) << none.error();
}
