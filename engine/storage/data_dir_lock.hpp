#pragma once
// One process per data directory: an advisory lock (flock, exclusive) on the
// file "hexpop.lock" in the directory, held for as long as the object lives
// (the process, in practice). The holder writes its pid into the file as text,
// so a second process can say who holds it. Two processes saving into one
// directory would each replace the other's files with their own view.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

class DataDirLock {
public:
    static constexpr const char* kFileName = "hexpop.lock";

    enum class State {
        Held,    // this process holds the directory
        InUse,   // another process does: holder() says which
        Failed,  // no lock could be taken (the directory cannot be made, a read-only disk): error() says why
    };

    // Takes the lock on `dir`, creating the directory when it is missing. Never waits.
    static DataDirLock Take(const std::filesystem::path& dir);

    DataDirLock() = default;
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();  // releases the lock (the file stays)

    State state() const { return state_; }
    // InUse: the holder's pid as its file tells it; 0 when it wrote none (yet).
    pid_t holder() const { return holder_; }
    // InUse: "the data directory DIR is in use by process PID"; Failed: the cause.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Failed;
    pid_t holder_ = 0;
    std::string error_;
};

}  // namespace engine
