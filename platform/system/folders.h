// The current folder, file and folder tests, and the file operations of saving.
// Paths use '/'; relative paths are taken from the current folder.
#pragma once

#include <cstddef>
#include <string>

#include "platform/system/errors.h"

std::string CurDir();                        // the current folder, absolute
int ChDir(const std::string& path);          // 0, 76 when there is no such folder, 75 without permission
// Makes the folder `path` and those above it that are missing, each readable by its owner only.
// 0 when it is there (made or not); else the error of the first that could not be made, and in
// `fault` its cause and that folder (a file in the way is NotRegularFile).
int MakeFolders(const std::string& path, FileFault* fault = nullptr);
bool FileExists(const std::string& path);    // a file that is not a folder
bool FolderExists(const std::string& path);
int Kill(const std::string& path);           // deletes a file: 0, 53 no such file, 76 no such folder
int Rename(const std::string& from, const std::string& to);  // 58 when `to` exists, 53 / 76 as Kill

// Opens a regular file with open(2) `flags` (mode 0666 when it is created) and never blocks: a
// FIFO, a device, a socket or a folder is error 75 without being waited on, also when one is
// swapped in between the look and the open. 0 and the descriptor in `fd`, or the error number
// and, when `fault` is given, its cause.
int OpenRegularFile(const std::string& path, int flags, int& fd, FileFault* fault = nullptr);

// The whole of an open file into `bytes`, up to `limit` bytes: a larger one is error 7 (cause
// TooLarge) and is not read on, whatever its size (one that grows while it is read included).
// 57 for a read failure; `bytes` is then empty. `fault` gets the cause without a path.
int ReadOpenFile(int fd, std::string& bytes, size_t limit, FileFault* fault = nullptr);

// The whole of a regular file (opened as OpenRegularFile does, so never waiting on a FIFO), up
// to `limit` bytes. 0, or the error of opening or reading it and its cause.
int ReadFileBytes(const std::string& path, std::string& bytes, size_t limit, FileFault* fault = nullptr);

// Makes `bytes` the content of `path` safely. They are written to a temporary file of a fresh
// name in the same folder (TemporaryFileName), created exclusively, so that no file or link
// already there is ever written through; then flushed and renamed over `path`, so a reader sees
// either the old file or the new one. A `path` that is a link stays that link: its target is
// replaced, the same way in the target's folder. A file there that is not a regular file, or
// one the player made read-only, is refused (75) and left as it is. A replaced file keeps its
// permission bits. Any failure leaves the previous file whole and no temporary file behind;
// `fault` gets its cause and the file concerned. Without `sync` nothing waits for the disk: for
// files nobody needs after a crash (the fuzz target's round trips).
int WriteFileSafely(const std::string& path, const std::string& bytes, FileFault* fault = nullptr,
                    bool sync = true);

// Whether `name` (without folder) is one of the temporary files WriteFileSafely makes:
// ".teselora-" followed by 8 letters or digits and ".tmp".
bool IsTemporaryFileName(const std::string& name);

// Removes from `folder` the temporary files a write cut short left behind: regular files whose
// name is exactly of that pattern. Links are never followed, and nothing else is touched.
// Answers how many were removed.
int RemoveLeftoverTemporaryFiles(const std::string& folder);

