#include "platform/system/folders.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/system/errors.h"

namespace {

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
    const int err = fsync(fd) == 0 ? ERR_NONE : ErrorFromErrno(errno, path);
    close(fd);
    return err;
}

}  // namespace

std::string CurDir() {
    std::vector<char> buf(256);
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
    if (FolderExists(path)) return ERR_FILE_NOT_FOUND;  // Kill removes files only
    return unlink(path.c_str()) == 0 ? ERR_NONE : ErrorFromErrno(errno, path);
}

int Rename(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return ERR_BAD_FILE_NAME;
    struct stat st {};
    if (Stat(from, st) != 0) return ErrorFromErrno(errno, from);
    if (Stat(to, st) == 0) return ERR_FILE_ALREADY_EXISTS;
    return std::rename(from.c_str(), to.c_str()) == 0 ? ERR_NONE : ErrorFromErrno(errno, to);
}

int OpenRegularFile(const std::string& path, int flags, int& fd) {
    fd = -1;
    struct stat st {};
    // A FIFO would block the open until a writer comes; an existing one is refused unopened.
    if (Stat(path, st) == 0 && !S_ISREG(st.st_mode)) return ERR_PATH_FILE_ACCESS;
    const int f = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (f < 0) return ErrorFromErrno(errno, path);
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
        if (const int err = SyncPath(tempPath, O_RDONLY)) return err;
    }
    if (std::rename(tempPath.c_str(), finalPath.c_str()) != 0) return ErrorFromErrno(errno, finalPath);
    // The rename itself lives in the folder: without this a crash could bring the old file back.
    return sync ? SyncPath(FolderOf(finalPath), O_RDONLY | O_DIRECTORY) : ERR_NONE;
}
