/*
 * Wraps the POSIX file calls so that failures come back as run-time error numbers, with 0 for
 * success. Reading a path opens it through the regular-file check and then collects its bytes up
 * to a limit. Saving writes a temporary file through the same check, then flushes it and renames
 * it over the target. Descriptors opened here are closed here, except the one OpenRegularFile
 * hands to its caller.
 */
#include "platform/system/folders.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/system/errors.h"

namespace {

// Follows symbolic links, so the tests below judge what a link points to, and a dangling link
// counts as missing.
int Stat(const std::string& path, struct stat& st) { return stat(path.c_str(), &st); }

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// fsync of an existing path (a file or a folder), opened read-only as Linux allows.
int SyncPath(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return ErrorFromErrno(errno, path);
    // The error number is taken before close, which may change errno.
    const int err = fsync(fd) == 0 ? ERR_NONE : ErrorFromErrno(errno, path);
    close(fd);
    return err;
}

}  // namespace

std::string CurDir() {
    std::vector<char> buf(256);
    // ERANGE means the buffer is too short, so it doubles (256, 512, 1024...) until the path fits.
    // Any other failure, such as a removed current folder, gives an empty string.
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return std::string();
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

int ChDir(const std::string& path) {
    if (path.empty()) return ERR_PATH_NOT_FOUND;
    if (chdir(path.c_str()) == 0) return ERR_NONE;
    // A missing folder is "path not found" whether or not its parent exists.
    return errno == ENOENT || errno == ENOTDIR ? ERR_PATH_NOT_FOUND : ErrorFromErrno(errno, path);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && Stat(path, st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && Stat(path, st) == 0 && S_ISDIR(st.st_mode);
}

int Kill(const std::string& path) {
    if (path.empty()) return ERR_BAD_FILE_NAME;
    // Tested first because unlink on a folder would fail with an errno that maps to a different
    // number.
    if (FolderExists(path)) return ERR_FILE_NOT_FOUND;  // Kill removes files only
    return unlink(path.c_str()) == 0 ? ERR_NONE : ErrorFromErrno(errno, path);
}

int Rename(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return ERR_BAD_FILE_NAME;
    struct stat st {};
    if (Stat(from, st) != 0) return ErrorFromErrno(errno, from);
    // rename(2) silently replaces an existing file, so an existing target has to be refused
    // beforehand. This also makes renaming a file to its own name answer 58.
    if (Stat(to, st) == 0) return ERR_FILE_ALREADY_EXISTS;
    // `from` was found above, so a missing entry is looked up by the folder of `to`.
    return std::rename(from.c_str(), to.c_str()) == 0 ? ERR_NONE : ErrorFromErrno(errno, to);
}

int OpenRegularFile(const std::string& path, int flags, int& fd) {
    fd = -1;
    struct stat st {};
    // A FIFO would block the open until a writer comes; an existing one is refused unopened.
    if (Stat(path, st) == 0 && !S_ISREG(st.st_mode)) return ERR_PATH_FILE_ACCESS;
    // O_NONBLOCK keeps this open from waiting if a FIFO has taken the path's place since the look
    // above.
    const int f = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (f < 0) return ErrorFromErrno(errno, path);
    // fstat examines the descriptor itself, so the answer holds for what was really opened,
    // whatever happens to the path. `fd` stays -1 on each failure.
    if (fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(f);
        return ERR_PATH_FILE_ACCESS;
    }
    // Reads and writes of a regular file never block anyway; the flag goes for plain semantics.
    fcntl(f, F_SETFL, fcntl(f, F_GETFL) & ~O_NONBLOCK);
    fd = f;
    return ERR_NONE;
}

int ReplaceFileAtomically(const std::string& tempPath, const std::string& finalPath, bool sync) {
    if (tempPath.empty() || finalPath.empty()) return ERR_BAD_FILE_NAME;
    if (FolderExists(finalPath)) return ERR_PATH_FILE_ACCESS;
    if (sync) {
        // The content must reach the disk before the rename; in the other order a crash could
        // leave the final name on an incomplete file.
        if (const int err = SyncPath(tempPath, O_RDONLY)) return err;
    }
    if (std::rename(tempPath.c_str(), finalPath.c_str()) != 0) return ErrorFromErrno(errno, finalPath);
    // The rename itself lives in the folder: without this a crash could bring the old file back.
    return sync ? SyncPath(FolderOf(finalPath), O_RDONLY | O_DIRECTORY) : ERR_NONE;
}

int ReadOpenFile(int fd, std::string& bytes, size_t limit) {
    bytes.clear();
    try {
        char buf[65536];
        // The loop runs once more at exactly `limit` bytes to see the end of the file. With a
        // limit of 10, a 10-byte file then reads 0 and succeeds, while an 11-byte one leaves the
        // loop and ends as error 7.
        while (bytes.size() <= limit) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                bytes.clear();
                return ERR_DEVICE_IO;
            }
            if (n == 0) return ERR_NONE;
            bytes.append(buf, static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {  // out of memory is error 7 too
    }
    bytes.clear();
    // clear alone usually keeps the capacity; this asks for the memory of an oversized read to be
    // given back.
    bytes.shrink_to_fit();
    return ERR_OUT_OF_MEMORY;
}

int ReadFileBytes(const std::string& path, std::string& bytes, size_t limit) {
    bytes.clear();
    if (path.empty()) return ERR_BAD_FILE_NAME;
    int fd = -1;
    if (const int err = OpenRegularFile(path, O_RDONLY, fd)) return err;
    const int err = ReadOpenFile(fd, bytes, limit);
    close(fd);
    return err;
}

int WriteFileSafely(const std::string& path, const std::string& bytes) {
    if (path.empty()) return ERR_BAD_FILE_NAME;
    // Being in the same folder keeps the later rename within one file system, which rename needs.
    const std::string temp = path + ".tmp";
    int fd = -1;
    if (const int err = OpenRegularFile(temp, O_WRONLY | O_CREAT | O_TRUNC, fd)) return err;
    int err = ERR_NONE;
    // write may take fewer bytes than offered, so `done` advances by what was accepted. Empty
    // `bytes` skips the loop and saves an empty file.
    for (size_t done = 0; done < bytes.size() && err == ERR_NONE;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            err = ErrorFromErrno(errno, temp);
        else
            done += static_cast<size_t>(n);
    }
    // close can still report a delayed write failure; an earlier error is kept because it came
    // first.
    if (close(fd) != 0 && err == ERR_NONE) err = ErrorFromErrno(errno, temp);
    if (err == ERR_NONE) err = ReplaceFileAtomically(temp, path);
    if (err != ERR_NONE) unlink(temp.c_str());
    return err;
}
