// The current folder, file and folder tests, and the file operations of saving.
// Paths use '/'; relative paths are taken from the current folder.
#pragma once

#include <cstddef>
#include <string>

#include "platform/system/errors.h"

std::string CurDir();                        // the current folder, absolute
int ChDir(const std::string& path);          // 0, 76 when there is no such folder, 75 without permission
bool FileExists(const std::string& path);    // a file that is not a folder
bool FolderExists(const std::string& path);
int Kill(const std::string& path);           // deletes a file: 0, 53 no such file, 76 no such folder
int Rename(const std::string& from, const std::string& to);  // 58 when `to` exists, 53 / 76 as Kill

// Opens a regular file with open(2) `flags` (mode 0666 when it is created) and never blocks: a
// FIFO, a device, a socket or a folder is error 75 without being waited on, also when one is
// swapped in between the look and the open. 0 and the descriptor in `fd`, or the error number.
int OpenRegularFile(const std::string& path, int flags, int& fd);

// The whole of an open file into `bytes`, up to `limit` bytes: a larger one is error 7 and is
// not read on, whatever its size (one that grows while it is read included). 57 for a read
// failure; `bytes` is then empty.
int ReadOpenFile(int fd, std::string& bytes, size_t limit);

// The whole of a regular file (opened as OpenRegularFile does, so never waiting on a FIFO), up
// to `limit` bytes. 0, or the error of opening or reading it.
int ReadFileBytes(const std::string& path, std::string& bytes, size_t limit);

// Makes `bytes` the content of `path` safely: written beside it (`path` + ".tmp", a regular
// file), flushed and put in place by ReplaceFileAtomically. A failure leaves the previous file
// whole and no temporary file behind.
int WriteFileSafely(const std::string& path, const std::string& bytes);

// Puts a fully written file in place: flushes `tempPath` to the disk, renames it over `finalPath`
// (replacing it in one step, so a reader sees either the old file or the new one) and flushes
// the folder. Both must be in the same file system, best in the same folder. Without `sync`
// only the rename is done: for files nobody needs after a crash (the fuzz target's round trips).
int ReplaceFileAtomically(const std::string& tempPath, const std::string& finalPath, bool sync = true);
