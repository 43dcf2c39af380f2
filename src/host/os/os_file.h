// Files of the host named by their path: opening, reading, writing and
// sizing a file over a descriptor, replacing a file whole, what a path names,
// and the lock files by which two running copies of the program keep apart.
// A descriptor is an int >= 0 (-1: none).  A call that fails leaves the
// system's error number in errno, for the caller to report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace os {

// The longest name of one entry of a folder.
constexpr size_t kFileNameMax = 255;

// How FileOpen opens, or-ed: kFileRead alone reads an existing file;
// kFileReadWrite reads and writes, kFileCreate makes a missing file (mode
// 0644 less the process's mask), kFileTruncate empties the file.
enum FileOpenFlags : unsigned {
    kFileRead = 0,
    kFileReadWrite = 1u << 0,
    kFileCreate = 1u << 1,
    kFileTruncate = 1u << 2,
};

// A descriptor of the regular file at `path`, or -1.  Nothing waits: a FIFO,
// a device or a folder is refused at once (errno EISDIR for a folder, else
// EINVAL).  An interrupted open is repeated.
int FileOpen(const char* path, unsigned flags);
void FileClose(int fd);
// Bytes read or written, up to `n`: interrupted calls are repeated; the
// count stops short at the end of the file or at an error.
uint32_t FileRead(int fd, void* buffer, uint32_t n);
uint32_t FileWrite(int fd, const void* bytes, uint32_t n);
// The file's size in bytes; false when it cannot be asked.
bool FileSize(int fd, int64_t* size);

// The steps of ReplaceFile, in their order.
enum class FileStep { CreateTemporary, Write, Flush, Rename };
// Asked before each step; false makes the step fail as a full disk would
// (errno ENOSPC).
using FileStepCheck = bool (*)(FileStep step);

// Makes `n` bytes the new contents of the file at `path` (a symbolic link is
// followed): they are written to a new temporary file in the same folder,
// which is flushed to the disk and then renamed over the old file.  False on
// any failure, the temporary file removed and the old file as it was; a file
// without write permission (or without any write bit, for root too) is
// refused untouched (EACCES).  The new file keeps the old one's permissions;
// a new file is rw-r--r--.  `check` may be null (no faults).
bool ReplaceFile(const char* path, const void* bytes, uint32_t n, FileStepCheck check);

// What a path names, a link followed.
enum class PathKind { File, Folder, Other };
// 0 and the kind of what `path` names, else the system's error number
// (ENOENT or ENOTDIR when nothing is there).
int GetPathKind(const char* path, PathKind* kind);

// The process's (effective) user id, for the names of per-user folders.
unsigned UserId();
// Makes the folder `dir` when it is missing (mode 0700) and answers whether
// it is a real folder (not a link) of this user that nobody else can enter;
// one of ours that others could enter is closed to them first.
bool MakePrivateFolder(const std::string& dir);

// The lock file at `path`, opened for reading and writing without following
// a link and made private to the user (0600) when missing: a descriptor, or
// -1.  An interrupted open is repeated.
int LockFileOpen(const char* path);
// Takes the exclusive lock of the lock file `fd`: waits for it when `wait`,
// else fails at once while another descriptor (of any process) holds it.
bool LockFileTake(int fd, bool wait);
// Releases the lock and closes the file.
void LockFileClose(int fd);

}  // namespace os
