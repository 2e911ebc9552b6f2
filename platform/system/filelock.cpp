#include "platform/system/filelock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FileLock::Result FileLock::Lock(const std::string& path) {
    Release();
    if (path.empty()) return UNAVAILABLE;
    // Read-only is enough for flock, and lets a file of another owner be locked all the same;
    // O_NONBLOCK keeps a FIFO at the name from holding the open up.
    const int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) return UNAVAILABLE;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return UNAVAILABLE;
    }
    // flock, not fcntl: its lock belongs to this open of the file, so no other open and close of
    // the same file elsewhere in the process can drop it.
    int r;
    do r = flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? HELD : UNAVAILABLE;
    }
    fd_ = fd;
    return LOCKED;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    close(fd_);  // closing the only descriptor of this open releases the lock
    fd_ = -1;
}
