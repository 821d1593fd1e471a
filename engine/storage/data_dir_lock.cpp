/*
 * Claims a data directory for one process by holding an flock on a file inside it. Take opens the
 * file, tries the lock without waiting and returns an object that either keeps the locked
 * descriptor or carries an error text. The flock alone is the claim: the pid in the file only
 * names the holder in messages, and the file stays behind after release.
 */
#include "engine/storage/data_dir_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace engine {

namespace {

// The pid written in the lock file, or 0 when it holds none.
pid_t ReadHolder(int fd) {
    char buf[32] = {};
    // Reading at offset 0 lets the same descriptor be polled again from the start. A file holding
    // 4242 and a newline gives 4242, as the newline ends the digits.
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    pid_t pid = 0;
    for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) {
        if (pid > 100'000'000) return 0;
        pid = pid * 10 + (buf[i] - '0');
    }
    return pid;
}

}  // namespace

DataDirLock DataDirLock::Take(const std::filesystem::path& dir) {
    DataDirLock lock;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        lock.error_ = "cannot create the data directory " + dir.string() + ": " + ec.message();
        return lock;
    }
    const std::filesystem::path file = dir / kFileName;
    // No O_TRUNC: the file is opened before the lock is won, and truncating here would wipe the
    // current holder's pid.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    // A read-only disk: an existing lock file still locks.
    if (fd < 0 && (errno == EROFS || errno == EACCES))
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        lock.error_ = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return lock;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (rc != 0) {
        if (errno != EWOULDBLOCK) {
            lock.error_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
            ::close(fd);
            return lock;
        }
        // The holder writes its pid just after it locks: give it a moment.
        pid_t holder = ReadHolder(fd);
        // At most 20 waits of 10 ms, about 200 ms in all; if no pid appears, the message says
        // (unknown).
        for (int i = 0; holder == 0 && i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            holder = ReadHolder(fd);
        }
        ::close(fd);
        lock.state_ = State::InUse;
        lock.holder_ = holder;
        lock.error_ = "the data directory " + dir.string() + " is in use by process " +
                      (holder > 0 ? std::to_string(holder) : std::string("(unknown)"));
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Best effort: a read-only lock file still locks, it only cannot name us.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;
    }
    return lock;
}

// The source is left with -1, so its destructor does not release the lock that has just moved.
DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Failed)),
      holder_(other.holder_),
      error_(std::move(other.error_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        // A lock already held here is released first; the self-check above keeps an object from
        // closing its own.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Failed);
        holder_ = other.holder_;
        error_ = std::move(other.error_);
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the flock
}

}  // namespace engine
