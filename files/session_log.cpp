// SPDX-License-Identifier: GPL-3.0-or-later
// Log text in the window's form, and the session log's reader: a backward count of line
// ends finds where the newest lines start, then those bytes are decoded forward.
#include "session_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "file_io.h"
#include "huge_pages.h"

namespace kc {

namespace {

constexpr size_t kChunk = size_t(64) << 10;  // small enough to stay in the cache, and few fresh pages
constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;

// A read that failed part way.
struct TReadError {};

// Reads exactly n bytes at offset (fewer only at the end of the file); the count or -1.
ssize_t ReadAt(int fd, uint8_t* p, size_t n, off_t offset) {
  size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd, p + done, n - done, offset + off_t(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += size_t(got);
  }
  return ssize_t(done);
}

// Where the newest lines of [from, size) start: after the line end that has maxLines
// lines (a last line without its line end counts) after it; from itself when there are
// no more, or the first line start after from when from cuts a line. -1 on a read error.
// lines gets the number of lines from there on (one more when from cuts a line) and high
// at least the bytes above ASCII in them, both as the file was while it was read.
off_t NewestLinesStart(int fd, off_t from, off_t size, size_t maxLines, std::vector<uint8_t>& buf, size_t& lines,
                       size_t& high) {
  size_t ends = 0;           // line ends seen from the end backwards
  bool lastOpen = false;     // the last line has no line end (counts as a line)
  int after = -1;            // the byte after the one looked at (-1 at the end)
  off_t firstLineStart = -1; // just after the lowest line end seen
  for (off_t chunkEnd = size; chunkEnd > from;) {
    const off_t chunkStart = chunkEnd - from > off_t(kChunk) ? chunkEnd - off_t(kChunk) : from;
    const size_t n = size_t(chunkEnd - chunkStart);
    if (ReadAt(fd, buf.data(), n, chunkStart) != ssize_t(n)) return -1;
    for (size_t i = n; i-- > 0;) {
      const uint8_t b = buf[i];
      const off_t at = chunkStart + off_t(i);
      if (at == size - 1 && b != kLF && b != kCR) lastOpen = true;
      const bool lineEnd = b == kLF || (b == kCR && after != kLF);
      after = b;
      high += b >> 7;
      if (!lineEnd) continue;
      if (ends + (lastOpen ? 1 : 0) == maxLines) {
        lines = maxLines;
        return at + 1;
      }
      ++ends;
      firstLineStart = at + 1;
    }
    chunkEnd = chunkStart;
  }
  lines = ends + (lastOpen ? 1 : 0);
  if (from == 0) return 0;
  return firstLineStart >= 0 ? firstLineStart : size;
}

}  // namespace

void AppendUtf8(std::u16string_view line, std::string& out) {
  size_t ascii = 0;
  while (ascii < line.size() && line[ascii] < 0x80) ++ascii;
  const size_t at = out.size();
  out.resize(at + ascii + (line.size() - ascii) * 3);
  char* p = out.data() + at;
  for (size_t i = 0; i < ascii; ++i) *p++ = char(line[i]);
  for (size_t i = ascii; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c < 0x80) {
      *p++ = char(c);
    } else if (c < 0x800) {
      *p++ = char(0xC0 | (c >> 6));
      *p++ = char(0x80 | (c & 0x3F));
    } else {
      *p++ = char(0xE0 | (c >> 12));
      *p++ = char(0x80 | ((c >> 6) & 0x3F));
      *p++ = char(0x80 | (c & 0x3F));
    }
  }
  out.resize(size_t(p - out.data()));
}

LogRead ReadLogText(const std::string& path, TLogText& out) {
  out = {};
  static_assert(kLogFileMax * 3 <= UINT32_MAX, "a loaded log's offsets fit in 32 bits");
  try {
    // Room for the file's bytes at once: one a character for ASCII text.
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= kLogFileMax)
      out.Utf8.reserve(size_t(st.st_size));
    const LogRead read = ReadLogFile(path, [&out](std::u16string_view line) {
      AppendUtf8(line, out.Utf8);
      out.Ends.push_back(uint32_t(out.Utf8.size()));
    });
    if (read != LogRead::Ok) out = {};
    return read;
  } catch (const std::bad_alloc&) {
    out = {};
    return LogRead::Failed;
  }
}

TSessionRead ReadSessionLog(const std::string& path, size_t maxLines, size_t maxBytes, TLogText& out) {
  out = {};
  TSessionRead result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.Missing = errno == ENOENT;
    result.Status = result.Missing ? LogRead::Ok : LogRead::Failed;
    return result;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || maxLines == 0) {
    ::close(fd);
    result.Status = maxLines == 0 && S_ISREG(st.st_mode) ? LogRead::Ok : LogRead::Failed;
    return result;
  }
  try {
    std::vector<uint8_t> buf(kChunk);
    const off_t size = st.st_size;
    const off_t from = size > off_t(maxBytes) ? size - off_t(maxBytes) : 0;
    size_t lines = 0, high = 0;
    const off_t start = NewestLinesStart(fd, from, size, maxLines, buf, lines, high);
    if (start < 0) throw TReadError{};
    result.Trimmed = start > 0;
    // Room for the lines at once: one byte for an ASCII character, at most three for another.
    out.Utf8.reserve(size_t(size - start) + 2 * high);
    out.Ends.reserve(lines);
    AdviseHugePages(out.Utf8.data(), out.Utf8.capacity());
    AdviseHugePages(out.Ends.data(), out.Ends.capacity() * sizeof(uint32_t));
    TLogDecoder decoder([&out](std::u16string_view line) {
      AppendUtf8(line, out.Utf8);
      out.Ends.push_back(uint32_t(out.Utf8.size()));
    });
    for (off_t at = start; at < size && !decoder.Ended() && out.Ends.size() < maxLines;) {
      const size_t n = size - at > off_t(kChunk) ? kChunk : size_t(size - at);
      const ssize_t got = ReadAt(fd, buf.data(), n, at);
      if (got < 0) throw TReadError{};
      if (got == 0) break;  // the file has shrunk meanwhile
      decoder.Feed({buf.data(), size_t(got)});
      at += got;
    }
    decoder.Finish();
    if (out.Ends.size() > maxLines) {  // only after a file that changed while it was read
      const uint32_t cut = out.Ends[out.Ends.size() - maxLines - 1];
      out.Utf8.erase(0, cut);
      out.Ends.erase(out.Ends.begin(), out.Ends.end() - ptrdiff_t(maxLines));
      for (uint32_t& e : out.Ends) e -= cut;
      result.Trimmed = true;
    }
    result.Status = LogRead::Ok;
  } catch (const std::bad_alloc&) {
    out = {};
    result.Status = LogRead::Failed;
  } catch (const TReadError&) {
    out = {};
    result.Status = LogRead::Failed;
  }
  ::close(fd);
  return result;
}

}  // namespace kc
