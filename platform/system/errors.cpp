/*
 * Translates failures between three forms: the system's errno values, the program's numeric error
 * codes with their message texts, and the FileCause values. An errno can go to a code or directly
 * to a cause, and a code can go to a cause, with less detail left on that last route. The
 * functions keep no state, and values they do not list end in a general answer.
 */
#include "platform/system/errors.h"

#include <cerrno>
#include <sys/stat.h>

std::string ErrorDescription(int error) {
    switch (error) {
        case ERR_NONE: return "";
        case ERR_OVERFLOW: return "Overflow";
        case ERR_OUT_OF_MEMORY: return "Out of memory";
        case ERR_TYPE_MISMATCH: return "Type mismatch";
        case ERR_BAD_FILE_NAME: return "Bad file name or number";
        case ERR_FILE_NOT_FOUND: return "File not found";
        case ERR_BAD_FILE_MODE: return "Bad file mode";
        case ERR_FILE_ALREADY_OPEN: return "File already open";
        case ERR_DEVICE_IO: return "Device I/O error";
        case ERR_FILE_ALREADY_EXISTS: return "File already exists";
        case ERR_DISK_FULL: return "Disk full";
        case ERR_INPUT_PAST_END: return "Input past end of file";
        case ERR_TOO_MANY_FILES: return "Too many files";
        case ERR_DEVICE_UNAVAILABLE: return "Device unavailable";
        case ERR_PERMISSION_DENIED: return "Permission denied";
        case ERR_PATH_FILE_ACCESS: return "Path/File access error";
        case ERR_PATH_NOT_FOUND: return "Path not found";
        case ERR_INVALID_PICTURE: return "Invalid picture";
        default: return "Application-defined or object-defined error";
    }
}

namespace {
// The folder that holds a path: "." for a bare name, "/" for a name at the root.
std::string ParentOf(const std::string& path) {
    // "/a/b.txt" gives "/a" and "/b.txt" gives "/". The name need not exist, as only the text is
    // examined.
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}
}  // namespace

int ErrorFromErrno(int err, const std::string& path) {
    switch (err) {
        case 0: return ERR_NONE;
        case ENOENT: {
            struct stat st {};
            // ENOENT alone does not tell whether the file or its folder is absent, so the folder
            // is looked up. For "save/x.txt" the answer is file not found if "save" is a folder,
            // else path not found. The stat call may change errno, but err is already a copy.
            const bool folderThere = stat(ParentOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            return folderThere ? ERR_FILE_NOT_FOUND : ERR_PATH_NOT_FOUND;
        }
        case ENOTDIR: return ERR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return ERR_PATH_FILE_ACCESS;
        case EBUSY: return ERR_PERMISSION_DENIED;
        case ENOMEM: return ERR_OUT_OF_MEMORY;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ERR_DISK_FULL;
        case EMFILE:
        case ENFILE: return ERR_TOO_MANY_FILES;
        case ENAMETOOLONG: return ERR_BAD_FILE_NAME;
        case EEXIST: return ERR_FILE_ALREADY_EXISTS;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM: return ERR_DEVICE_UNAVAILABLE;
        default: return ERR_DEVICE_IO;
    }
}

// Without a path to examine, ENOENT is NotFound here even when the folder is absent, unlike in
// ErrorFromErrno. The writing flag matters only for the permission group.
FileCause CauseFromErrno(int err, bool writing) {
    switch (err) {
        case 0: return FileCause::None;
        case ENOENT: return FileCause::NotFound;
        case ENOTDIR: return FileCause::FolderNotFound;
        case EACCES:
        case EPERM:
        case ETXTBSY: return writing ? FileCause::NoWritePermission : FileCause::NoReadPermission;
        case EROFS: return FileCause::ReadOnlyDisk;
        case EISDIR: return FileCause::NotRegularFile;
        case ENOMEM: return FileCause::OutOfMemory;
        case ENOSPC:
        case EDQUOT: return FileCause::DiskFull;
        // Kept apart from a full disk here, whereas ErrorFromErrno gives both the same code.
        case EFBIG: return FileCause::TooLarge;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM: return FileCause::DeviceUnavailable;
        default: return FileCause::Other;
    }
}

FileCause CauseOfError(int error) {
    switch (error) {
        case ERR_NONE: return FileCause::None;
        case ERR_FILE_NOT_FOUND: return FileCause::NotFound;
        case ERR_PATH_NOT_FOUND: return FileCause::FolderNotFound;
        case ERR_OUT_OF_MEMORY: return FileCause::OutOfMemory;
        case ERR_DISK_FULL: return FileCause::DiskFull;
        case ERR_DEVICE_UNAVAILABLE: return FileCause::DeviceUnavailable;
        // ERR_PATH_FILE_ACCESS ends here too: that code merges lacking permission, a read-only
        // disk and a folder in place of a file, so the cause cannot be recovered. Use
        // CauseFromErrno while the errno is still at hand.
        default: return FileCause::Other;
    }
}
