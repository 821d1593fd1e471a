/*
 * Replaces, reads and sets aside whole files so that a failed save leaves the last good copy in
 * place. A write fills a uniquely named temporary beside the target and swaps it in with one
 * rename. A read checks the opened descriptor rather than the path, so what was checked is what
 * gets read. Temporaries carry their writer's pid in the name, which lets the cleanup tell
 * abandoned ones from writes in progress.
 */
#include "engine/storage/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Reads errno, so it must be called straight after the failing call, before a close or unlink can
// overwrite the value.
std::string Errno(const std::string& what, const std::filesystem::path& p) {
    return what + " " + p.string() + ": " + std::strerror(errno);
}

// write() may accept only part of the data: with 10 bytes left and 4 taken, p moves on by 4 and
// the loop offers the other 6. Empty content succeeds without a call.
bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Best effort: failures are ignored, because the rename is already done when this runs. An empty
// path means the current directory.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string AtomicFile::TempPrefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp-"; }

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view content, std::string* error) {
    // Pid and counter together keep names apart between processes and between threads: the first
    // write in process 4242, to save.json, uses save.json.tmp-4242-0. O_EXCL below then refuses a
    // name that exists instead of sharing it.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path dir = file.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            SetError(error, "Cannot create the directory " + dir.string() + ": " + ec.message());
            return false;
        }
    }
    const std::filesystem::path tmp =
        dir / (TempPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, Errno("Cannot create", tmp));
        return false;
    }
    bool ok = WriteAll(fd, content);
    if (!ok) SetError(error, Errno("Cannot write", tmp));
    // The data must reach the disk before the rename does; otherwise a power cut could leave the
    // final name on an empty or partial file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        SetError(error, Errno("Cannot flush", tmp));
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        SetError(error, Errno("Cannot close", tmp));
    }
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
        ok = false;
        SetError(error, Errno("Cannot replace", file));
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    SyncDirectory(dir);
    return true;
}

namespace {

// O_NOFOLLOW makes a link at the end of the path fail with ELOOP, which OpenForRead uses to spot
// links. O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer, so
// Read can reject it by type.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

std::string Megabytes(std::uintmax_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

// Opens `file` for reading without following a link at its end; a link is
// opened at its target when `rules` allow it. -1 with `error` empty: there is
// no file (nor a link's target).
int OpenForRead(const std::filesystem::path& file, const AtomicFile::ReadRules& rules, std::string* error) {
    int fd = ::open(file.c_str(), kReadFlags);
    if (fd >= 0) return fd;
    // ENOTDIR: a part of the path is a file, so there is no such file either.
    if (errno == ENOENT || errno == ENOTDIR) return -1;
    if (errno != ELOOP) {
        SetError(error, Errno("Cannot open", file));
        return -1;
    }
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::canonical(file, ec);
    if (ec) {
        // A dangling link reads as no file, as open() following it would say;
        // the next save replaces the link with the file.
        if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return -1;
        SetError(error, "Cannot open " + file.string() + ": " + ec.message());
        return -1;
    }
    if (rules.linksStayInDirectory) {
        const std::filesystem::path dir =
            std::filesystem::canonical(file.parent_path().empty() ? "." : file.parent_path(), ec);
        // Both paths are canonical, so the relative form shows containment: from /data, the target
        // /data/sub/a gives sub/a and passes, while /other/a gives ../other/a and is refused. If
        // the directory cannot be resolved, rel stays empty and the link is refused too.
        const std::filesystem::path rel = ec ? std::filesystem::path() : target.lexically_relative(dir);
        if (rel.empty() || *rel.begin() == "..") {
            SetError(error, "Cannot read " + file.string() + ": it is a link to " + target.string() +
                                ", outside its directory");
            return -1;
        }
    }
    fd = ::open(target.c_str(), kReadFlags);
    if (fd < 0) SetError(error, Errno("Cannot open", file));
    return fd;
}

}  // namespace

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file, std::string* error) {
    return Read(file, error, ReadRules{});
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file, std::string* error,
                                            const ReadRules& rules) {
    SetError(error, {});
    int fd = OpenForRead(file, rules, error);
    if (fd < 0) return std::nullopt;
    auto fail = [&](std::string why) {
        SetError(error, "Cannot read " + file.string() + ": " + std::move(why));
        ::close(fd);
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    // A FIFO would block the reader, a device may never end.
    if (S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) return fail("not a regular file");
    // A file of exactly maxBytes is accepted. Checking before the reserve below keeps a huge file
    // from claiming memory.
    if (static_cast<std::uintmax_t>(st.st_size) > rules.maxBytes)
        return fail("larger than " + Megabytes(rules.maxBytes) + " (" + std::to_string(st.st_size) + " bytes)");
    std::string out;
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (n == 0) break;
        // The size can change while it is read: the bound holds for what is read.
        if (out.size() + static_cast<size_t>(n) > rules.maxBytes)
            return fail("grew past " + Megabytes(rules.maxBytes) + " while it was read");
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

std::filesystem::path AtomicFile::KeepAside(const std::filesystem::path& file, std::string* error) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = file.filename().string() + ".corrupt-" + stamp;
    std::filesystem::path target = file.parent_path() / base;
    std::error_code ec;
    // Tries the plain stamped name, then -2 up to -1000. exists() returns false when the lookup
    // fails, so ec is tested as well; otherwise an unknown name would pass for a free one.
    for (int n = 2; std::filesystem::exists(target, ec) || ec; ++n) {
        if (ec) {  // the directory cannot be searched: no name would do
            SetError(error, "Cannot keep " + file.string() + " aside: cannot look for " + target.string() + ": " +
                                ec.message());
            return {};
        }
        if (n > 1000) {
            SetError(error, "No free name to keep " + file.string() + " aside");
            return {};
        }
        target = file.parent_path() / (base + "-" + std::to_string(n));
    }
    // link + unlink instead of rename: rename would replace a file that appeared
    // under the target name in the meantime.
    if (::link(file.c_str(), target.c_str()) != 0) {
        if (::rename(file.c_str(), target.c_str()) != 0) {
            SetError(error, Errno("Cannot keep aside", file));
            return {};
        }
    } else {
        ::unlink(file.c_str());
    }
    SyncDirectory(file.parent_path());
    return target;
}

namespace {
// The pid in "<prefix><pid>-<n>", or 0 when the name carries none.
pid_t WriterPid(std::string_view rest) {
    // For 4242-0 the loop stops at the dash and the result is 4242; 4242 without a dash gives 0.
    // The check before each multiplication keeps pid at or below 1,000,000,009, which fits a
    // 32-bit pid_t.
    pid_t pid = 0;
    size_t i = 0;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
        if (pid > 100'000'000) return 0;
        pid = pid * 10 + (rest[i] - '0');
    }
    return i > 0 && i < rest.size() && rest[i] == '-' ? pid : 0;
}

// Signal 0 delivers nothing and only tests whether the pid exists. EPERM means it does, under
// another user.
bool ProcessAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }
}  // namespace

void AtomicFile::RemoveStaleTemps(const std::filesystem::path& file, std::chrono::seconds maxAge) {
    const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    const std::string prefix = TempPrefix(file);
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const pid_t pid = WriterPid(std::string_view(name).substr(prefix.size()));
        // A dead writer makes the file stale at once. A live pid, which may by now belong to an
        // unrelated process, or a name without a pid leaves the decision to the file's age.
        bool stale = pid > 0 && !ProcessAlive(pid);
        if (!stale) {
            // A file whose time cannot be read is kept. timeEc and rmEc are separate from ec so
            // that trouble with one file does not end the scan.
            std::error_code timeEc;
            const auto written = std::filesystem::last_write_time(it->path(), timeEc);
            stale = !timeEc && now - written > maxAge;
        }
        if (stale) {
            std::error_code rmEc;
            std::filesystem::remove(it->path(), rmEc);
        }
    }
}

}  // namespace engine
