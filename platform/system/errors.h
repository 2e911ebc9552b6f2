// Run-time error numbers, as the game's loaders store and report them (NumeroError).
#pragma once

#include <string>

constexpr int ERR_NONE = 0;
constexpr int ERR_OVERFLOW = 6;              // a value outside the range of its field
constexpr int ERR_OUT_OF_MEMORY = 7;
constexpr int ERR_TYPE_MISMATCH = 13;        // a field that is not a number read into a number
constexpr int ERR_BAD_FILE_NAME = 52;        // empty path, or a path too long
constexpr int ERR_FILE_NOT_FOUND = 53;
constexpr int ERR_BAD_FILE_MODE = 54;           // reading a file open for output, or the reverse
constexpr int ERR_FILE_ALREADY_OPEN = 55;
constexpr int ERR_DEVICE_IO = 57;
constexpr int ERR_FILE_ALREADY_EXISTS = 58;
constexpr int ERR_DISK_FULL = 61;
constexpr int ERR_INPUT_PAST_END = 62;
constexpr int ERR_TOO_MANY_FILES = 67;
constexpr int ERR_DEVICE_UNAVAILABLE = 68;
constexpr int ERR_PERMISSION_DENIED = 70;
constexpr int ERR_PATH_FILE_ACCESS = 75;     // no permission, or a folder where a file was expected
constexpr int ERR_PATH_NOT_FOUND = 76;
constexpr int ERR_INVALID_PICTURE = 481;    // not a picture, damaged, or a variant we refuse

// The usual English description ("File not found"); "Application-defined or object-defined error"
// for numbers without one. For logs and tests: the game shows its own Spanish texts.
std::string ErrorDescription(int error);

// Why a file operation failed, finer than its number: 75 is both a file without permission and
// a folder where a file was expected, 7 both a file over its reading limit and memory run out.
enum class FileCause {
    None,
    NotFound,
    FolderNotFound,
    NoReadPermission,
    NoWritePermission,  // the file or its folder may not be written, or the file is read-only
    ReadOnlyDisk,
    NotRegularFile,     // a folder, a FIFO, a device, a socket
    TooLarge,           // over the limit its reader sets, or beyond what the file system takes
    DiskFull,
    OutOfMemory,
    DeviceUnavailable,
    Other,
};

// A failed file operation's cause and the file it concerns: for a link that was followed, the
// link's target.
struct FileFault {
    FileCause cause = FileCause::None;
    std::string path;
};

// The cause of a failed file operation from its errno value; `writing` tells a refused write
// from a refused read.
FileCause CauseFromErrno(int err, bool writing);

// The cause that the number alone gives, for failures that carry no finer one.
FileCause CauseOfError(int error);

// Maps an errno value of a failed file operation on `path` to a run-time error number.
// ENOENT is 53 when the folder that should hold `path` exists and 76 when it does not.
int ErrorFromErrno(int err, const std::string& path);
