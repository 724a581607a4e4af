// SPDX-License-Identifier: GPL-3.0-or-later
// File access for everything the program keeps in files: a bounded whole-file read, a
// replacement through a temporary file and a rename, and an append. POSIX calls only;
// every failure comes back as an errno value and leaves no half-written file behind.
// The program's own files (settings, keshcalc.conf, errors.log, the session files) may
// lie in a folder that other users share (portable use): they are written only through
// a descriptor of their folder and of the file itself, never through a symbolic link and
// never into another user's file; the files a user names are written where they point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/stat.h>
#include <sys/types.h>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kc {

// The directory part of path ("." when it has none).
std::string DirectoryOf(const std::string& path);

// Writes all n bytes of data to fd, resuming after short writes and interruptions and
// waiting (poll) while a non-blocking fd is full; errno or 0.
int WriteAll(int fd, const void* data, size_t n);

// Reads into p up to n bytes from fd, resuming after interruptions and waiting (poll)
// while a non-blocking fd has nothing yet: the count (0 at the end), or -1 (errno set).
ssize_t ReadSome(int fd, void* p, size_t n);

// Outcome of reading a file; Error holds errno when Failed.
enum class ReadStatus : uint8_t { Ok, Longer, Failed };
struct ReadResult {
  ReadStatus Status = ReadStatus::Failed;
  int Error = 0;
};

// Reads the file at path into out, at most maxBytes of it; Longer (out holding the first
// maxBytes) when the file goes on beyond them. The buffer grows with what is read, so a
// generous bound costs nothing on a small file. The open never blocks, and anything that
// is no regular file is refused (ESPIPE for a pipe or socket, EISDIR, EINVAL for a device).
ReadResult ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);

// Reads the file at path as ReadFileBytes does, but a piece at a time: each piece goes to
// onChunk, which returns false to stop (Failed with ECANCELED). Longer, with nothing
// beyond maxBytes handed on, when the file goes on beyond them.
ReadResult ReadFileChunks(const std::string& path, size_t maxBytes,
                          const std::function<bool(std::span<const uint8_t>)>& onChunk);

// What a save does with a pipe: the windows refuse one (a pipe that nobody reads would
// never take the file), the command line writes into it as a shell redirection does.
enum class TPipes : uint8_t { Refused, WrittenInto };

// Replaces the file at path with bytes through a temporary file in the same directory,
// flushed to the disk, and a rename; on any failure returns errno and leaves the
// previous file untouched. A symbolic link is followed (a hard link is replaced, not
// written through); an existing character device is written directly; a pipe, socket or
// block device is refused as by ReadFileBytes, a directory gives EISDIR. An existing file
// that this process may not write is refused with EACCES, as a plain write would be; it
// keeps its mode, and its owner and group where the process may set them. When the folder
// takes no new file but the file may be written, it is written in place (truncated,
// written, flushed, its size checked). Stale temporary files of dead processes are
// removed from the folder first.
// With pipes WrittenInto, a name of one of this process's open descriptors (/dev/stdout,
// /dev/fd/N, /proc/self/fd/N, or a link to one) is written through that descriptor where
// it stands, whatever it is open on (a file is neither replaced nor cut), and a named
// pipe is written into once a reader has opened it.
int WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, TPipes pipes = TPipes::Refused);

// Appends bytes to the file at path through one descriptor opened for appending; a file
// that this call creates (exclusively) gets headerIfNew first. An existing file that is
// no regular file or character device is refused without blocking. Returns errno of the
// first failed open, write or close, or 0.
int AppendToFile(const std::string& path, std::string_view headerIfNew, std::string_view bytes);

// Replaces a file of the program's own as WriteFileAtomically does, but through a
// descriptor of its folder (openat, renameat), so that what the name stands for cannot
// change between a check and the write: a symbolic link in the name's place is refused
// (ELOOP), as are another user's file (EPERM) and anything but a regular file; the file
// now there is checked on its descriptor. errno or 0.
int WriteOwnFile(const std::string& path, std::span<const uint8_t> bytes);

// Appends to a file of the program's own as AppendToFile does, refusing as WriteOwnFile
// refuses (a device, too); the file is opened without following a link and checked on
// its descriptor. errno or 0.
int AppendToOwnFile(const std::string& path, std::string_view headerIfNew, std::string_view bytes);

// Opens a file of the program's own with flags (O_CREAT makes it with mode), never
// through a symbolic link and never blocking, and checks on the descriptor that it is a
// regular file of this user's: the descriptor, back to blocking writes, or -1 with errno
// set (ELOOP for a link, EPERM for another user's file, as ReadFileBytes for anything
// that is no regular file). For the files written in place (an append with its own
// checks, a marker).
int OpenOwnFile(const std::string& path, int flags, struct stat& st, mode_t mode = 0666);

// Whether error is the refusal of an own file that is a symbolic link or another user's.
bool IsOwnFileRefusal(int error);
// Whether path now names a symbolic link or another user's file, which WriteOwnFile and
// AppendToOwnFile refuse (to tell that refusal from other failures in a message).
bool IsRefusedOwnFile(const std::string& path);

}  // namespace kc
