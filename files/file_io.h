// File access for everything the program keeps in files: a bounded whole-file read, a
// replacement through a temporary file and a rename, and an append. POSIX calls only;
// every failure comes back as an errno value and leaves no half-written file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kc {

// Outcome of reading a file; Error holds errno when Failed.
enum class ReadStatus : uint8_t { Ok, Longer, Failed };
struct ReadResult {
  ReadStatus Status = ReadStatus::Failed;
  int Error = 0;
};

// Reads the file at path into out, at most maxBytes of it; Longer (out holding the first
// maxBytes) when the file goes on beyond them. The buffer grows with what is read, so a
// generous bound costs nothing on a small file.
ReadResult ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);

// Replaces the file at path with bytes through a temporary file in the same directory,
// flushed to the disk, and a rename; on any failure returns errno and leaves the
// previous file untouched. A symbolic link is followed; an existing device or pipe is
// written directly; a directory gives EISDIR.
int WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Appends bytes to the file at path through one descriptor opened for appending; a file
// that this call creates gets headerIfNew first. Returns errno of the first failed open,
// write or close, or 0.
int AppendToFile(const std::string& path, std::string_view headerIfNew, std::string_view bytes);

}  // namespace kc
