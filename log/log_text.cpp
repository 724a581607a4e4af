// SPDX-License-Identifier: GPL-3.0-or-later
// Log file text: a table gives the UTF-8 bytes of every Windows-1251 byte for reading, a
// piece of the file at a time; writing goes through the engine's code page mapping.
#include "log/log_text.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <new>

#include "engine/cp1251.h"
#include "files/file_io.h"

namespace kc {

namespace {

constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;

// The UTF-8 bytes of every Windows-1251 byte (one to three of them, then their count).
struct TUtf8Of {
  std::array<std::array<char, 3>, 256> Bytes{};
  std::array<uint8_t, 256> Size{};
};

const TUtf8Of& Utf8Table() {
  static const TUtf8Of table = [] {
    TUtf8Of t;
    for (int b = 0; b < 256; ++b) {
      const std::string utf8 = Cp1251ToUtf8(std::string(1, char(b)));
      std::copy(utf8.begin(), utf8.end(), t.Bytes[size_t(b)].begin());
      t.Size[size_t(b)] = uint8_t(utf8.size());
    }
    return t;
  }();
  return table;
}

}  // namespace

size_t ShownLength(std::string_view utf8) {
  if (utf8.size() <= kLineShownMax) return utf8.size();
  size_t chars = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Each character starts at a byte that is no continuation byte.
    if ((uint8_t(utf8[i]) & 0xC0) != 0x80 && chars++ == kLineShownMax) return i;
  }
  return utf8.size();
}

void AppendLogFileLine(std::string_view utf8, std::string& out) {
  AppendCp1251(utf8, out);
  out.append(kLogLineEnd);
}

void TLogDecoder::Feed(std::span<const uint8_t> bytes) {
  if (ended_ || bytes.empty()) return;
  const TUtf8Of& table = Utf8Table();
  const uint8_t* p = bytes.data();
  const size_t n = bytes.size();
  size_t i = afterCR_ && p[0] == kLF ? 1 : 0;
  afterCR_ = false;
  while (i < n) {
    // The run of ordinary characters up to the next line end or zero byte, in one go.
    size_t end = i;
    bool ascii = true;
    for (; end < n; ++end) {
      const uint8_t c = p[end];
      if (c == kCR || c == kLF || (c == 0 && zeroEnds_)) break;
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

void TLogDecoder::Finish() {
  if (open_) EndLine();
  ended_ = true;
}

void DecodeLog(std::span<const uint8_t> bytes, TLogText& out) {
  out.Utf8.clear();
  out.Ends.clear();
  out.Utf8.reserve(bytes.size());
  TLogDecoder decoder(out);
  decoder.Feed(bytes);
  decoder.Finish();
}

LogRead ReadLogText(const std::string& path, TLogText& out) {
  out = {};
  static_assert(kLogFileMax * 3 <= UINT32_MAX, "a loaded log's offsets fit in 32 bits");
  try {
    // Room for the file's bytes at once: one a character for ASCII text.
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= kLogFileMax)
      out.Utf8.reserve(size_t(st.st_size));
    TLogDecoder decoder(out);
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

LogRead ForEachLogLine(const std::string& path, const std::function<bool(std::string_view)>& onLine) {
  TLogText text;  // the complete lines of the last piece, then the beginning of the next line
  TLogDecoder decoder(text);
  size_t lines = 0;
  bool tooMany = false;
  bool stopped = false;
  const auto handOn = [&] {
    for (size_t i = 0; i < text.Count() && !tooMany && !stopped; ++i) {
      tooMany = ++lines > kLogLinesMax;
      stopped = !tooMany && !onLine(text.Line(i));
    }
    // The line begun stays, as the text's first.
    text.Utf8.erase(0, text.Count() ? text.Ends.back() : 0);
    text.Ends.clear();
    return !tooMany && !stopped;
  };
  const ReadResult chunks = ReadFileChunks(path, kLogFileMax, [&](std::span<const uint8_t> chunk) {
    decoder.Feed(chunk);
    return handOn();
  });
  if (stopped) return LogRead::Ok;
  if (tooMany || chunks.Status == ReadStatus::Longer) return LogRead::TooLarge;
  if (chunks.Status == ReadStatus::Failed) return LogRead::Failed;
  decoder.Finish();
  handOn();
  return tooMany ? LogRead::TooLarge : LogRead::Ok;
}

}  // namespace kc
