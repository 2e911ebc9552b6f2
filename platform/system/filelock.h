// An exclusive lock on one file, which tells a second process that the first is using what the
// file stands for. The kernel releases it when the holder ends, however it ends (a crash, kill -9),
// so a lock left behind is never stale; the file itself stays, empty, and is never removed (a
// removal races with a process that has just opened it).
#pragma once

#include <string>

class FileLock {
public:
    enum Result {
        LOCKED,       // this object holds the lock now
        HELD,         // another open of the file holds it (another process, as a rule)
        UNAVAILABLE,  // no lock can be had here: the file cannot be made or opened (a read-only
                      // folder, a symbolic link or something other than a plain file at its name)
    };

    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens `path`, creating it empty when it is missing, and takes the lock without waiting. A
    // symbolic link at `path` is not followed. The descriptor is not inherited by programs this
    // process starts. Releases a lock this object held before.
    Result Lock(const std::string& path);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
