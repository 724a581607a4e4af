// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1251 <-> Unicode through one table of the upper half.
#include "engine/cp1251.h"

#include <array>
#include <cstdint>

namespace kc {

namespace {

// Converts text between UTF-8 and single bytes, with code points as the middle step. Towards
// Unicode a byte indexes this table directly; the other way searches it, so entry i must stay the
// code point of byte 0x80 + i. Bytes below 0x80 are the same on both sides and skip the table.
constexpr std::array<char16_t, 128> kUpperHalf{{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
}};

// Three bytes are the longest form needed, as the table holds no value above 0xFFFF. For example,
// 0x0410 becomes D0 90 and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t Cp1251ToUnicode(unsigned char c) { return c < 0x80 ? char32_t(c) : char32_t(kUpperHalf[c - 0x80]); }

char UnicodeToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  // The table's last 64 entries are this one consecutive run, so arithmetic replaces a search:
  // 0x44F gives 0x3F + 0xC0 = 0xFF. The loop below then needs only the first 64 entries.
  if (cp >= 0x410 && cp <= 0x44F) return static_cast<char>(cp - 0x410 + 0xC0);
  for (size_t i = 0; i < 64; ++i)
    if (kUpperHalf[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

// The caller must pass at < s.size(), since the lead byte is read before any check.
size_t DecodeUtf8At(std::string_view s, size_t at, char32_t& cp) {
  const auto b = static_cast<unsigned char>(s[at]);
  const size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || len > s.size() - at) return 0;
  // The mask keeps the lead byte's payload: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
  char32_t v = len == 1 ? b : b & (0x7Fu >> len);
  for (size_t k = 1; k < len; ++k) {
    const auto t = static_cast<unsigned char>(s[at + k]);
    if ((t & 0xC0) != 0x80) return 0;
    v = (v << 6) | (t & 0x3Fu);
  }
  // Overlong forms, surrogates and values beyond U+10FFFF are not characters.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by length: C0 80 decodes to 0, below the 0x80 a two-byte form must reach, and
  // is refused.
  if (v < kMin[len] || (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF) return 0;
  cp = v;
  return len;
}

std::string Utf8ToCp1251(std::string_view s) {
  std::string out;
  AppendCp1251(s, out);
  return out;
}

void AppendCp1251(std::string_view s, std::string& out) {
  // Each sequence gives one byte at most as long as itself, so this room suffices. s must not view
  // out's own buffer, which may move here.
  out.reserve(out.size() + s.size());
  for (size_t i = 0; i < s.size();) {
    size_t ascii = i;
    while (ascii < s.size() && static_cast<unsigned char>(s[ascii]) < 0x80) ++ascii;
    out.append(s.substr(i, ascii - i));
    if (ascii == s.size()) break;
    char32_t cp = 0;
    const size_t len = DecodeUtf8At(s, ascii, cp);
    out += len ? UnicodeToCp1251(cp) : '?';
    // A failed decode still advances one byte, so the loop ends: a text cut after E2 82 gives two
    // '?'.
    i = ascii + (len ? len : 1);
  }
}

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  // An estimate that fits Cyrillic; three-byte characters can exceed it, and the string then
  // grows.
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace kc
