// SPDX-License-Identifier: GPL-3.0-or-later
// Log file text: one table turns each Windows-1251 byte into its UTF-16 character on
// reading, a piece of the file at a time; writing goes through the engine's code page
// mapping.
#include "log_file_format.h"

#include <array>
#include <cstring>

#include "cp1251.h"
#include "file_io.h"

namespace kc {

namespace {

constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';

const std::array<char16_t, 256>& ByteToUtf16() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[size_t(b)] = char16_t(Cp1251ToUnicode(static_cast<unsigned char>(b)));
    return t;
  }();
  return table;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void AppendLogLine(std::u16string_view line, std::string& out) {
  const size_t at = out.size();
  out.resize(at + line.size() + kLogLineEnd.size());
  char* p = out.data() + at;
  for (size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c < 0x80) {
      *p++ = char(c);
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      *p++ = '?';  // beyond the 16-bit range: never in Windows-1251
      if (IsHighSurrogate(c) && i + 1 < line.size() && IsLowSurrogate(line[i + 1])) ++i;
    } else {
      *p++ = UnicodeToCp1251(c);
    }
  }
  std::memcpy(p, kLogLineEnd.data(), kLogLineEnd.size());
  p += kLogLineEnd.size();
  out.resize(size_t(p - out.data()));
}

void TLogDecoder::EndLine() {
  onLine_(line_);
  line_.clear();
  open_ = false;
  ++lines_;
}

void TLogDecoder::Feed(std::span<const uint8_t> bytes) {
  if (ended_ || bytes.empty()) return;
  const std::array<char16_t, 256>& table = ByteToUtf16();
  size_t i = 0;
  if (afterCR_ && !bytes.empty() && bytes[0] == kLF) i = 1;
  afterCR_ = false;
  while (i < bytes.size()) {
    // The run of ordinary characters up to the next line end or zero byte, in one go.
    size_t end = i;
    while (end < bytes.size() && bytes[end] != kCR && bytes[end] != kLF && bytes[end] != 0) ++end;
    if (end > i) {
      const size_t at = line_.size();
      line_.resize(at + (end - i));
      for (size_t k = i; k < end; ++k) line_[at + k - i] = table[bytes[k]];
      open_ = true;
    }
    if (end == bytes.size()) return;
    if (bytes[end] == 0) {
      ended_ = true;
      return;
    }
    EndLine();
    if (bytes[end] == kCR) {
      if (end + 1 == bytes.size()) afterCR_ = true;
      else if (bytes[end + 1] == kLF) ++end;
    }
    i = end + 1;
  }
}

void TLogDecoder::Finish() {
  if (open_) EndLine();
  ended_ = true;
}

void DecodeLog(std::span<const uint8_t> bytes, TLogLines& out) {
  out.Ends.clear();
  out.Chars.clear();
  out.Chars.reserve(bytes.size());
  TLogDecoder decoder([&out](std::u16string_view line) {
    out.Chars.append(line);
    out.Ends.push_back(out.Chars.size());
  });
  decoder.Feed(bytes);
  decoder.Finish();
}

}  // namespace kc
