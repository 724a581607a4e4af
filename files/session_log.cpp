// SPDX-License-Identifier: GPL-3.0-or-later
// Log text in the window's form, and the session log's reader: a backward count of line
// ends finds where the newest lines start, then those bytes are decoded forward.
#include "session_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>

#include "cp1251.h"
#include "file_io.h"
#include "huge_pages.h"

namespace kc {

namespace {

constexpr size_t kChunk = size_t(64) << 10;  // small enough to stay in the cache, and few fresh pages
constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;

// A read that failed part way.
struct TReadError {};

// The UTF-8 bytes of every Windows-1251 byte (one to three of them, then their count).
struct TUtf8Of {
  std::array<std::array<char, 3>, 256> Bytes{};
  std::array<uint8_t, 256> Size{};
};

const TUtf8Of& Utf8Table() {
  static const TUtf8Of table = [] {
    TUtf8Of t;
    for (int b = 0; b < 256; ++b) {
      std::string utf8;
      const char16_t c = char16_t(Cp1251ToUnicode(static_cast<unsigned char>(b)));
      AppendUtf8(std::u16string_view(&c, 1), utf8);
      std::copy(utf8.begin(), utf8.end(), t.Bytes[size_t(b)].begin());
      t.Size[size_t(b)] = uint8_t(utf8.size());
    }
    return t;
  }();
  return table;
}

// Cuts Windows-1251 log text into lines as TLogDecoder does, a piece at a time, but
// writes them straight into a TLogText in UTF-8 (runs of ASCII copied as they are).
class TLogTextDecoder {
 public:
  explicit TLogTextDecoder(TLogText& out) : out_(out) {}
  void Feed(std::span<const uint8_t> bytes);
  void Finish() {
    if (open_) EndLine();
    ended_ = true;
  }
  bool Ended() const { return ended_; }

 private:
  void EndLine() {
    out_.Ends.push_back(uint32_t(out_.Utf8.size()));
    open_ = false;
  }
  TLogText& out_;
  bool open_ = false;     // a line has begun since the last line end
  bool afterCR_ = false;  // the last byte was a CR (an LF next belongs to it)
  bool ended_ = false;    // a zero byte ended the text
};

void TLogTextDecoder::Feed(std::span<const uint8_t> bytes) {
  if (ended_ || bytes.empty()) return;
  const TUtf8Of& table = Utf8Table();
  const uint8_t* p = bytes.data();
  const size_t n = bytes.size();
  size_t i = afterCR_ && p[0] == kLF ? 1 : 0;
  afterCR_ = false;
  while (i < n) {
    size_t end = i;
    bool ascii = true;
    for (; end < n; ++end) {
      const uint8_t c = p[end];
      if (c == kCR || c == kLF || c == 0) break;
      ascii &= c < 0x80;
    }
    if (end > i) {
      if (ascii) {
        out_.Utf8.append(reinterpret_cast<const char*>(p + i), end - i);
      } else {
        for (size_t k = i; k < end; ++k) out_.Utf8.append(table.Bytes[p[k]].data(), table.Size[p[k]]);
      }
      open_ = true;
    }
    if (end == n) return;
    if (p[end] == 0) {
      ended_ = true;
      return;
    }
    EndLine();
    if (p[end] == kCR) {
      if (end + 1 == n) afterCR_ = true;
      else if (p[end + 1] == kLF) ++end;
    }
    i = end + 1;
  }
}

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
    TLogTextDecoder decoder(out);
    bool tooMany = false;
    const ReadResult chunks = ReadFileChunks(path, kLogFileMax, [&](std::span<const uint8_t> chunk) {
      decoder.Feed(chunk);
      tooMany = out.Ends.size() > kLogLinesMax;
      return !tooMany;
    });
    LogRead read = LogRead::Ok;
    if (tooMany || chunks.Status == ReadStatus::Longer) {
      read = LogRead::TooLarge;
    } else if (chunks.Status == ReadStatus::Failed) {
      read = LogRead::Failed;
    } else {
      decoder.Finish();
      if (out.Ends.size() > kLogLinesMax) read = LogRead::TooLarge;
    }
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
    const off_t size = st.st_size;
    std::vector<uint8_t> buf(size_t(std::clamp<off_t>(size, 1, off_t(kChunk))));
    const off_t from = size > off_t(maxBytes) ? size - off_t(maxBytes) : 0;
    size_t lines = 0;
    const off_t start = NewestLinesStart(fd, from, size, maxLines, buf, lines);
    if (start < 0) throw TReadError{};
    out.Ends.reserve(lines + 1);
    result.Trimmed = start > 0;
    // Room for the lines at once (one byte an ASCII character, two a Cyrillic letter), in
    // huge pages where the system gives them.
    out.Utf8.reserve(2 * size_t(size - start));
    AdviseHugePages(out.Utf8.data(), out.Utf8.capacity());
    AdviseHugePages(out.Ends.data(), out.Ends.capacity() * sizeof(uint32_t));
    TLogTextDecoder decoder(out);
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
