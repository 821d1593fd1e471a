/*
 * Checks a helper that keeps text files as lines below the application data directory. CreateFile
 * appends a line, LoadFile returns the lines or an empty result, and DeleteFile also succeeds when
 * the file is already gone. A target outside the data directory is refused by all three calls with
 * an error, whether it is reached by the name, the directory or a symbolic link.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "src/framework/files_data_manager.hpp"
#include "tests/framework/storage_fixture.hpp"

namespace fs = std::filesystem;

TEST_F(StorageFixture, FilesAppendLoadAndDelete) {
    FilesDataManager* files = FilesDataManager::Instance();
    ASSERT_TRUE(files->CreateFile("log.txt", "first"));
    // Appends to the file made above, which shows that the call without a directory uses the data
    // directory.
    ASSERT_TRUE(files->CreateFile(dataDir(), "log.txt", "second"));
    EXPECT_EQ(files->LoadFile(dataDir(), "log.txt"), (std::vector<std::string>{"first", "second"}));
    ASSERT_TRUE(files->CreateFile(dataDir(), "sub/dir/n.txt", "x"));
    // The same file as above, with the path split differently between directory and name;
    // CreateFile made the missing folders.
    EXPECT_EQ(files->LoadFile(dataDir() / "sub", "dir/n.txt"), (std::vector<std::string>{"x"}));
    EXPECT_TRUE(files->DeleteFile(dataDir(), "log.txt"));
    EXPECT_FALSE(files->LoadFile(dataDir(), "log.txt"));
    EXPECT_TRUE(files->DeleteFile(dataDir(), "log.txt"));  // already gone: not an error
    EXPECT_TRUE(errors.empty());
}

TEST_F(StorageFixture, FilesReadEveryKindOfLineBreak) {
    // "\r\n" counts as one break, while a lone "\r" or "\n" is a break too, so "\n\n" leaves an
    // empty line. The final "d" counts without a break after it.
    std::ofstream(dataDir() / "crlf.txt", std::ios::binary) << "a\r\nb\rc\n\nd";
    EXPECT_EQ(FilesDataManager::Instance()->LoadFile(dataDir(), "crlf.txt"),
              (std::vector<std::string>{"a", "b", "c", "", "d"}));
}

// Every way out of the data directory is refused with an error, and nothing
// outside it is read, written or deleted.
TEST_F(StorageFixture, FilesRefuseNamesThatLeaveTheDataDirectory) {
    FilesDataManager* files = FilesDataManager::Instance();
    const fs::path outside = dataDir().parent_path() / ("outside-" + dataDir().filename().string());
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "secret\n";
    // Both links lie inside the data directory and lead out of it, so looking at the text of the
    // name alone would let them pass.
    fs::create_directory_symlink(outside, dataDir() / "link");
    fs::create_symlink(outside / "secret.txt", dataDir() / "secret-link.txt");
    // A name beside the data directory that nothing else uses ("../x" could be anyone's).
    const std::string escaped = "escaped-" + dataDir().filename().string();

    struct Case {
        fs::path dir;
        std::string name;
    };
    // "a/../../" goes one level down and two up, so it ends beside the data directory although it
    // starts inside.
    const Case cases[] = {
        {dataDir(), "../" + escaped},
        {dataDir(), "/etc/passwd"},
        {dataDir(), "a/../../" + escaped},
        {dataDir(), ".."},
        {dataDir(), ""},
        {dataDir(), "link/secret.txt"},
        {dataDir(), "secret-link.txt"},
        {outside, "secret.txt"},
        {"/etc", "passwd"},
        {"relative/dir", "x.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir.string() + " + " + c.name);
        // Cleared for each case, so that the count of 3 means one error each from load, create and
        // delete.
        errors.clear();
        EXPECT_FALSE(files->LoadFile(c.dir, c.name));
        EXPECT_FALSE(files->CreateFile(c.dir, c.name, "pwned"));
        EXPECT_FALSE(files->DeleteFile(c.dir, c.name));
        EXPECT_EQ(errors.size(), 3u);
        EXPECT_TRUE(AnyErrorContains("refusing"));
    }
    EXPECT_FALSE(fs::exists(dataDir().parent_path() / escaped));
    std::ifstream in(outside / "secret.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "secret");
    EXPECT_TRUE(fs::is_symlink(dataDir() / "secret-link.txt"));
    // Lies beside the fixture's directory, so the fixture's own cleanup does not reach it.
    fs::remove_all(outside);
}
