// SPDX-License-Identifier: GPL-3.0-or-later
// The session log's reader: a backward count of line ends finds where the newest lines
// start, then those bytes go through the log file's decoder.
#include "log/session_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>

#include "files/huge_pages.h"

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
// no more, or the first line start after from when from cuts a line. lines gets the
// number of lines from there on (at most). -1 on a read error. Line ends are found from the end
// backwards with memrchr: each LF, and each CR that no LF follows.
off_t NewestLinesStart(int fd, off_t from, off_t size, size_t maxLines, std::vector<uint8_t>& buf, size_t& lines) {
  lines = 0;
  if (size <= from) return from;
  size_t ends = 0;           // line ends seen from the end backwards
  int after = -1;            // the byte after the piece looked at (-1 at the end)
  off_t firstLineStart = -1; // just after the lowest line end seen
  uint8_t last = 0;
  if (ReadAt(fd, &last, 1, size - 1) != 1) return -1;
  const size_t lastOpen = last != kLF && last != kCR ? 1 : 0;  // the last line has no line end
  // Counts the line end at offset at; true when the newest lines start after it.
  auto lineEnd = [&](off_t at) {
    if (ends + lastOpen == maxLines) return true;
    ++ends;
    firstLineStart = at + 1;
    return false;
  };
  for (off_t chunkEnd = size; chunkEnd > from;) {
    const off_t chunkStart = chunkEnd - from > off_t(buf.size()) ? chunkEnd - off_t(buf.size()) : from;
    const size_t n = size_t(chunkEnd - chunkStart);
    uint8_t* p = buf.data();
    if (ReadAt(fd, p, n, chunkStart) != ssize_t(n)) return -1;
    for (size_t hi = n;;) {
      const auto* lf = static_cast<const uint8_t*>(::memrchr(p, kLF, hi));
      const size_t lo = lf ? size_t(lf - p) + 1 : 0;
      // The CRs between that LF and hi, right to left; a CR before an LF is part of it.
      for (size_t h = hi; h > lo;) {
        const auto* cr = static_cast<const uint8_t*>(::memrchr(p + lo, kCR, h - lo));
        if (!cr) break;
        const size_t q = size_t(cr - p);
        const int next = q + 1 < n ? p[q + 1] : after;
        if (next != kLF && lineEnd(chunkStart + off_t(q))) {
          lines = maxLines;
          return chunkStart + off_t(q) + 1;
        }
        h = q;
      }
      if (!lf) break;
      if (lineEnd(chunkStart + off_t(lo - 1))) {
        lines = maxLines;
        return chunkStart + off_t(lo);
      }
      hi = lo - 1;
    }
    after = p[0];
    chunkEnd = chunkStart;
  }
  lines = ends + lastOpen;  // at most (the line cut by from is left out)
  if (from == 0) return 0;
  return firstLineStart >= 0 ? firstLineStart : size;
}

}  // namespace

TSessionRead ReadSessionLog(const std::string& path, size_t maxLines, size_t maxBytes, TLogText& out) {
  out = {};
  TSessionRead result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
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
    const off_t size = st.st_size;
    std::vector<uint8_t> buf(size_t(std::clamp<off_t>(size, 1, off_t(kChunk))));
    const off_t from = size > off_t(maxBytes) ? size - off_t(maxBytes) : 0;
    size_t lines = 0;
    const off_t start = NewestLinesStart(fd, from, size, maxLines, buf, lines);
    if (start < 0) throw TReadError{};
    out.Ends.reserve(lines + 1);
    result.Trimmed = start > 0;
    result.Partial = from > 0;
    // Room for the lines at once (one byte an ASCII character, two a Cyrillic letter), in
    // huge pages where the system gives them.
    out.Utf8.reserve(2 * size_t(size - start));
    AdviseHugePages(out.Utf8.data(), out.Utf8.capacity());
    AdviseHugePages(out.Ends.data(), out.Ends.capacity() * sizeof(uint32_t));
    TLogDecoder decoder(out, false);
    for (off_t at = start; at < size && !decoder.Ended() && out.Ends.size() < maxLines;) {
      const size_t n = size - at > off_t(buf.size()) ? buf.size() : size_t(size - at);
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
