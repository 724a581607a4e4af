// Log file text: one table turns each Windows-1251 byte into its UTF-16 character on
// reading; writing goes through the engine's code page mapping.
#include "log_file_format.h"

#include <array>
#include <cstring>

#include "cp1251.h"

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

void DecodeLog(std::span<const uint8_t> bytes, TLogLines& out) {
  const void* zero = bytes.empty() ? nullptr : std::memchr(bytes.data(), 0, bytes.size());
  const size_t n = zero ? size_t(static_cast<const uint8_t*>(zero) - bytes.data()) : bytes.size();
  const std::array<char16_t, 256>& table = ByteToUtf16();
  out.Ends.clear();
  out.Chars.resize(n);
  char16_t* chars = out.Chars.data();
  size_t w = 0;
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = table[bytes[i]];
    if (c == kCR || c == kLF) {
      out.Ends.push_back(w);
      if (c == kCR && i + 1 < n && bytes[i + 1] == kLF) ++i;
    } else {
      chars[w++] = c;
    }
  }
  if (n > 0 && bytes[n - 1] != kCR && bytes[n - 1] != kLF) out.Ends.push_back(w);
  out.Chars.resize(w);
}

}  // namespace kc
