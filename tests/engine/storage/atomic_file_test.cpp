#include "engine/storage/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/storage/store_file.hpp"
#include "tests/engine/storage/temp_dir.hpp"
#include "tests/support/hostile_store.hpp"

using engine::AtomicFile;
using engine::StoreFile;
namespace fs = std::filesystem;

namespace {
// Bare names of the direct entries, sorted because directory_iterator gives no fixed order. Tests
// compare the whole list, so an unexpected leftover fails them as surely as a missing file.
std::vector<fs::path> Listing(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}
// Writes directly, bypassing AtomicFile, so a test can plant damaged or half-written content. The
// temporary stream closes at the end of the statement, so the file is complete on return.
void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
}  // namespace

// The "sub" directory does not exist beforehand, so the first Write also has to create the parent.
TEST(AtomicFile, ReplacesWholeFileAndLeavesNoTemporaries) {
    TempDir d;
    fs::path f = d.path() / "sub" / "a.json";
    ASSERT_TRUE(AtomicFile::Write(f, "first"));
    ASSERT_TRUE(AtomicFile::Write(f, "second, longer"));
    EXPECT_EQ(AtomicFile::Read(f).value(), "second, longer");
    EXPECT_EQ(Listing(f.parent_path()), std::vector<fs::path>{"a.json"});
}

TEST(AtomicFile, FailedWriteKeepsOldContentAndReportsWhy) {
    // The write fails as on a full disk, for every user (root too): a child
    // whose file size limit is below the new text writes it, with SIGXFSZ
    // ignored so that write() answers EFBIG. The child's error text comes
    // back through a pipe.
    TempDir d;
    fs::path f = d.path() / "a.json";
    ASSERT_TRUE(AtomicFile::Write(f, "old"));
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(out[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        std::string error;
        const bool wrote = AtomicFile::Write(f, "new, longer than the limit", &error);
        if (::write(out[1], error.data(), error.size()) < 0) ::_exit(4);
        ::_exit(wrote ? 1 : 0);
    }
    ::close(out[1]);
    std::string error;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) error.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write was reported done; 3, 4: the child could not set up";
    EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::Read(f).value(), "old");
    EXPECT_EQ(Listing(d.path()), std::vector<fs::path>{"a.json"});  // no temporary left behind
}

TEST(AtomicFile, WriteIntoAFileInPlaceOfTheDirectoryFails) {
    TempDir d;
    Put(d.path() / "notadir", "x");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(d.path() / "notadir" / "a.json", "new", &error));
    EXPECT_FALSE(error.empty());
}

// The second Put recreates the file that the first KeepAside moved away. Both copies are made
// within moments of each other, so the kept names must differ even then.
TEST(AtomicFile, KeepAsideNeverReplacesAnEarlierKeptFile) {
    TempDir d;
    fs::path f = d.path() / "s.json";
    Put(f, "bad 1");
    fs::path k1 = AtomicFile::KeepAside(f);
    Put(f, "bad 2");
    fs::path k2 = AtomicFile::KeepAside(f);
    ASSERT_FALSE(k1.empty());
    ASSERT_FALSE(k2.empty());
    EXPECT_NE(k1, k2);
    EXPECT_FALSE(fs::exists(f));
    EXPECT_EQ(AtomicFile::Read(k1).value(), "bad 1");
    EXPECT_EQ(AtomicFile::Read(k2).value(), "bad 2");
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(k1.filename().string().rfind("s.json.corrupt-", 0), 0u) << k1;
}

TEST(AtomicFile, LoadRemovesOnlyTemporariesNoWriterCanStillBeFilling) {
    TempDir d;
    fs::path f = d.path() / "s.json";
    // A process that has ended: its pid names a writer that is gone.
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string self = std::to_string(::getpid());
    Put(d.path() / (AtomicFile::TempPrefix(f) + std::to_string(gone) + "-0"), "{\"half");  // writer gone
    Put(d.path() / (AtomicFile::TempPrefix(f) + self + "-1"), "{\"writing");               // writer alive
    Put(d.path() / (AtomicFile::TempPrefix(f) + self + "-2"), "{\"old");                   // alive but old
    fs::last_write_time(d.path() / (AtomicFile::TempPrefix(f) + self + "-2"),
                        fs::file_time_type::clock::now() - std::chrono::minutes(2));
    Put(d.path() / (AtomicFile::TempPrefix(f) + "x"), "{\"unnamed");  // no pid, fresh
    Put(d.path() / "other.json.tmp-1-1", "keep");                     // another file's
    StoreFile::Load(f, "test");
    EXPECT_EQ(Listing(d.path()), (std::vector<fs::path>{"other.json.tmp-1-1", AtomicFile::TempPrefix(f) + self + "-1",
                                                        AtomicFile::TempPrefix(f) + "x"}));
}

// A store file that cannot be used is moved aside with its content intact,
// reported, and the store starts empty; a later save leaves the kept copy alone.
TEST(StoreFile, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"truncated", "{\"a\": 1, \"b\": \"hal"},
        {"not json", "\x01\x02garbage"},
        {"array", "[1, 2]"},
        {"number", "5"},
        {"empty", ""},
        {"nested too deep", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        fs::path f = d.path() / "s.json";
        Put(f, c.content);
        std::vector<std::string> errors;
        auto loaded = StoreFile::Load(f, "settings", [&](std::string_view m) { errors.emplace_back(m); });
        EXPECT_TRUE(loaded.damaged);
        EXPECT_TRUE(loaded.values.empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("kept it as"), std::string::npos) << errors[0];
        ASSERT_FALSE(loaded.keptAside.empty());
        EXPECT_EQ(AtomicFile::Read(loaded.keptAside).value(), c.content);

        ASSERT_TRUE(StoreFile::Save(f, nlohmann::json{{"x", 1}}, "settings"));
        EXPECT_EQ(AtomicFile::Read(loaded.keptAside).value(), c.content);
        auto again = StoreFile::Load(f, "settings", [&](std::string_view m) { errors.emplace_back(m); });
        EXPECT_FALSE(again.damaged);
        EXPECT_EQ(again.values, (nlohmann::json{{"x", 1}}));
    }
}

TEST(StoreFile, MissingFileIsAnEmptyStoreWithoutError) {
    TempDir d;
    int errors = 0;
    auto loaded = StoreFile::Load(d.path() / "none.json", "settings", [&](std::string_view) { ++errors; });
    EXPECT_FALSE(loaded.damaged);
    EXPECT_EQ(errors, 0);
    // A default nlohmann::json is null, so the load must supply an empty object for callers to
    // look keys up in.
    EXPECT_TRUE(loaded.values.is_object());
}

TEST(StoreFile, FileWrittenIsReadableIndentedJson) {
    TempDir d;
    fs::path f = d.path() / "s.json";
    ASSERT_TRUE(StoreFile::Save(f, nlohmann::json{{"name", "hexpop"}, {"n", 2}}, "settings"));
    std::string text = AtomicFile::Read(f).value();
    // Keys come out sorted, "n" before "name", because nlohmann::json keeps objects in an ordered
    // map. The text also fixes the two-space indent and the final newline.
    EXPECT_EQ(text, "{\n  \"n\": 2,\n  \"name\": \"hexpop\"\n}\n");
}

// A store that is there but cannot be read is left exactly as it is: not kept
// aside, not replaced by an empty record; the store must not be saved, the
// refusal is noted for the exit status, and the window's notice is raised once.
TEST(StoreFile, UnreadableFilesAreLeftAloneAndBlockSaving) {
    for (const HostileStore& h : HostileStores()) {
        SCOPED_TRACE(h.name);
        StoreFile::ResetSaveFailures();
        TempDir d;
        const fs::path f = d.path() / "data" / "s.json";
        fs::create_directories(f.parent_path());
        h.make(f);
        std::vector<std::string> errors;
        auto loaded = StoreFile::Load(f, "settings", [&](std::string_view m) { errors.emplace_back(m); });
        EXPECT_TRUE(loaded.unreadable);
        EXPECT_TRUE(loaded.saveBlocked);
        EXPECT_TRUE(loaded.keptAside.empty());
        EXPECT_TRUE(loaded.values.empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("it is left as it is"), std::string::npos) << errors[0];
        EXPECT_TRUE(h.intact(f));
        EXPECT_EQ(Listing(f.parent_path()), std::vector<fs::path>{"s.json"});
        EXPECT_TRUE(StoreFile::AnySaveFailed());
        EXPECT_TRUE(StoreFile::TakeUnreadableNotice());
        EXPECT_FALSE(StoreFile::TakeUnreadableNotice());
    }
    StoreFile::ResetSaveFailures();
}

TEST(AtomicFile, ReadTakesOnlyBoundedRegularFilesAndLinksThatStayInTheirDirectory) {
    TempDir d;
    Put(d.path() / "real.json", "{}");
    fs::create_symlink("real.json", d.path() / "near.json");
    fs::create_directories(d.path() / "sub");
    fs::create_symlink("../real.json", d.path() / "sub" / "up.json");
    fs::create_symlink("gone.json", d.path() / "dangling.json");
    std::string error;
    EXPECT_EQ(AtomicFile::Read(d.path() / "near.json", &error).value_or("?"), "{}") << error;
    EXPECT_FALSE(AtomicFile::Read(d.path() / "dangling.json", &error));
    EXPECT_EQ(error, "");  // no file, as for a missing one
    EXPECT_FALSE(AtomicFile::Read(d.path() / "sub" / "up.json", &error));
    EXPECT_NE(error.find("outside its directory"), std::string::npos) << error;
    // A replay named on the command line may be a link anywhere.
    const AtomicFile::ReadRules anywhere{.maxBytes = AtomicFile::kMaxStoreBytes, .linksStayInDirectory = false};
    EXPECT_EQ(AtomicFile::Read(d.path() / "sub" / "up.json", &error, anywhere).value_or("?"), "{}") << error;
    // A regular file that reports size 0 and holds more: the bound holds while reading.
    EXPECT_FALSE(AtomicFile::Read("/proc/self/status", &error, {.maxBytes = 16, .linksStayInDirectory = false}));
    EXPECT_NE(error.find("grew past"), std::string::npos) << error;
}

// When no name can even be tried, the message says why instead of claiming
// every name is taken.
TEST(AtomicFile, KeepAsideNamesTheCauseWhenNoNameCanBeChecked) {
    TempDir d;
    // Fits a directory entry; with ".corrupt-YYYYMMDD-HHMMSS" it no longer does.
    const fs::path f = d.path() / std::string(240, 'n');
    Put(f, "bad");
    std::string error;
    EXPECT_TRUE(AtomicFile::KeepAside(f, &error).empty());
    EXPECT_EQ(error.find("No free name"), std::string::npos) << error;
    EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::Read(f).value_or("?"), "bad");
}
