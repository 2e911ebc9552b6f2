#include "platform/system/folders.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <random>
#include <utility>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/system/errors.h"
#include "platform/system/folders_testing.h"

namespace {

int writeFailureForTesting = 0;
std::vector<std::string> temporaryNamesForTesting;

// The error number of a failed operation on `path`, its cause noted in `fault` when given.
int Fail(int err, const std::string& path, bool writing, FileFault* fault) {
    const int error = ErrorFromErrno(err, path);
    if (fault) {
        fault->cause = error == ERR_PATH_NOT_FOUND ? FileCause::FolderNotFound : CauseFromErrno(err, writing);
        fault->path = path;
    }
    return error;
}

int Refuse(int error, FileCause cause, const std::string& path, FileFault* fault) {
    if (fault) *fault = FileFault{cause, path};
    return error;
}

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

int MakeFolders(const std::string& path, FileFault* fault) {
    if (path.empty()) return Refuse(ERR_PATH_NOT_FOUND, FileCause::FolderNotFound, path, fault);
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string folder = path.substr(0, end);
        struct stat st {};
        if (Stat(folder, st) == 0) {
            if (!S_ISDIR(st.st_mode)) return Refuse(ERR_PATH_FILE_ACCESS, FileCause::NotRegularFile, folder, fault);
        } else if (errno != ENOENT || (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)) {
            return Fail(errno, folder, true, fault);
        }
        if (end == std::string::npos) return ERR_NONE;
    }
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

int OpenRegularFile(const std::string& path, int flags, int& fd, FileFault* fault) {
    fd = -1;
    struct stat st {};
    // A FIFO would block the open until a writer comes; an existing one is refused unopened.
    if (Stat(path, st) == 0 && !S_ISREG(st.st_mode))
        return Refuse(ERR_PATH_FILE_ACCESS, FileCause::NotRegularFile, path, fault);
    const int f = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (f < 0) return Fail(errno, path, (flags & O_ACCMODE) != O_RDONLY, fault);
    if (fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(f);
        return Refuse(ERR_PATH_FILE_ACCESS, FileCause::NotRegularFile, path, fault);
    }
    // Reads and writes of a regular file never block anyway; the flag goes for plain semantics.
    fcntl(f, F_SETFL, fcntl(f, F_GETFL) & ~O_NONBLOCK);
    fd = f;
    return ERR_NONE;
}

int ReadOpenFile(int fd, std::string& bytes, size_t limit, FileFault* fault) {
    bytes.clear();
    FileCause cause = FileCause::TooLarge;
    try {
        char buf[65536];
        while (bytes.size() <= limit) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                bytes.clear();
                if (fault) fault->cause = CauseFromErrno(errno, false);
                return ERR_DEVICE_IO;
            }
            if (n == 0) return ERR_NONE;
            bytes.append(buf, static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {  // out of memory is error 7 too
        cause = FileCause::OutOfMemory;
    }
    bytes.clear();
    bytes.shrink_to_fit();
    if (fault) fault->cause = cause;
    return ERR_OUT_OF_MEMORY;
}

int ReadFileBytes(const std::string& path, std::string& bytes, size_t limit, FileFault* fault) {
    bytes.clear();
    if (path.empty()) return Refuse(ERR_BAD_FILE_NAME, FileCause::Other, path, fault);
    int fd = -1;
    if (const int err = OpenRegularFile(path, O_RDONLY, fd, fault)) return err;
    const int err = ReadOpenFile(fd, bytes, limit, fault);
    close(fd);
    if (err != ERR_NONE && fault) fault->path = path;
    return err;
}

namespace {

constexpr char TEMP_PREFIX[] = ".teselora-";
constexpr char TEMP_SUFFIX[] = ".tmp";
constexpr size_t TEMP_RANDOM = 8;
constexpr char TEMP_LETTERS[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A fresh temporary name in `folder`. Its letters come from the system's entropy, never from
// the game's generator, whose sequence a deal may be replaying.
std::string TemporaryNameIn(const std::string& folder, int attempt) {
    if (static_cast<size_t>(attempt) < temporaryNamesForTesting.size())
        return folder + "/" + TEMP_PREFIX + temporaryNamesForTesting[static_cast<size_t>(attempt)] + TEMP_SUFFIX;
    static std::random_device entropy;
    std::uniform_int_distribution<size_t> pick(0, sizeof TEMP_LETTERS - 2);
    std::string name = folder + "/" + TEMP_PREFIX;
    for (size_t i = 0; i < TEMP_RANDOM; ++i) name += TEMP_LETTERS[pick(entropy)];
    return name + TEMP_SUFFIX;
}

// Where a write to `path` lands: `path` itself, or the file its chain of links ends at (which
// need not exist yet). False, with errno set, when the chain cannot be followed.
bool FinalTarget(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(target.c_str(), &st) != 0) return errno == ENOENT;
        if (!S_ISLNK(st.st_mode)) return true;
        std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = readlink(target.c_str(), buf.data(), buf.size());
        if (n < 0) return false;
        if (static_cast<size_t>(n) >= buf.size()) {  // grew meanwhile: look again
            --hops;
            continue;
        }
        const std::string to(buf.data(), static_cast<size_t>(n));
        target = !to.empty() && to[0] == '/' ? to : FolderOf(target) + "/" + to;
    }
    errno = ELOOP;
    return false;
}

// A file the player made read-only. Its owner's write bit alone would not do: root may write
// any file, so the bits say what the player meant.
bool ReadOnly(const std::string& path, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}

int WriteAll(int fd, const std::string& bytes) {
    if (writeFailureForTesting != 0) return writeFailureForTesting;
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

void SetWriteFailureForTesting(int err) { writeFailureForTesting = err; }
void SetTemporaryNamesForTesting(std::vector<std::string> randomParts) {
    temporaryNamesForTesting = std::move(randomParts);
}

bool IsTemporaryFileName(const std::string& name) {
    const size_t prefix = sizeof TEMP_PREFIX - 1, suffix = sizeof TEMP_SUFFIX - 1;
    if (name.size() != prefix + TEMP_RANDOM + suffix) return false;
    if (name.compare(0, prefix, TEMP_PREFIX) != 0 || name.compare(prefix + TEMP_RANDOM, suffix, TEMP_SUFFIX) != 0)
        return false;
    for (size_t i = prefix; i < prefix + TEMP_RANDOM; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

int RemoveLeftoverTemporaryFiles(const std::string& folder) {
    const int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return 0;
    DIR* dir = fdopendir(dfd);
    if (!dir) {
        close(dfd);
        return 0;
    }
    std::vector<std::string> leftovers;
    while (const dirent* e = readdir(dir)) {
        struct stat st {};
        if (IsTemporaryFileName(e->d_name) && fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            leftovers.emplace_back(e->d_name);
    }
    int removed = 0;
    for (const std::string& name : leftovers) removed += unlinkat(dfd, name.c_str(), 0) == 0 ? 1 : 0;
    closedir(dir);
    return removed;
}

int WriteFileSafely(const std::string& path, const std::string& bytes, FileFault* fault, bool sync) {
    if (path.empty()) return Refuse(ERR_BAD_FILE_NAME, FileCause::Other, path, fault);
    std::string target;
    if (!FinalTarget(path, target)) return Fail(errno, target, true, fault);
    struct stat old {};
    const bool replacing = stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return Refuse(ERR_PATH_FILE_ACCESS, FileCause::NotRegularFile, target, fault);
    if (replacing && ReadOnly(target, old)) return Refuse(ERR_PATH_FILE_ACCESS, FileCause::NoWritePermission, target, fault);

    // O_EXCL makes a fresh file or fails: a file or a link of that name is never opened.
    const std::string folder = FolderOf(target);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = TemporaryNameIn(folder, attempt);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Fail(errno, target, true, fault);
    }
    if (fd < 0) return Fail(EEXIST, target, true, fault);
    if (replacing) fchmod(fd, old.st_mode & 0777);

    int err = WriteAll(fd, bytes);
    if (err == 0 && sync && fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && std::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        unlink(temp.c_str());
        return Fail(err, target, true, fault);
    }
    // The rename itself lives in the folder: without this a crash could bring the old file back.
    if (sync) {
        if (const int e = SyncPath(folder, O_RDONLY | O_DIRECTORY)) return Refuse(e, CauseOfError(e), target, fault);
    }
    return ERR_NONE;
}
