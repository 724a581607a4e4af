// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1251, the engine's single-byte character set, and its conversion from and to
// Unicode. A character that Windows-1251 cannot represent becomes "?".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kc {

// The Unicode code point of a Windows-1251 byte (0x98, unassigned, maps to U+0098).
char32_t Cp1251ToUnicode(unsigned char c);

// The Windows-1251 byte of a code point, or '?' when it has none.
char UnicodeToCp1251(char32_t cp);

// The code point of the well-formed UTF-8 sequence that starts at s[at] into cp, and
// the sequence's length; 0 (cp untouched) for a stray or cut sequence, an overlong
// form, a surrogate or a value beyond U+10FFFF.
size_t DecodeUtf8At(std::string_view s, size_t at, char32_t& cp);

// UTF-8 to Windows-1251; an invalid UTF-8 sequence becomes one '?' per bad byte.
std::string Utf8ToCp1251(std::string_view utf8);
// The same, appended to out (runs of ASCII copied as they are).
void AppendCp1251(std::string_view utf8, std::string& out);

// Windows-1251 to UTF-8.
std::string Cp1251ToUtf8(std::string_view text);

}  // namespace kc
