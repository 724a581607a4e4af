// Windows-1251, the engine's single-byte character set, and its conversion from and to
// Unicode. A character that Windows-1251 cannot represent becomes "?".
#pragma once

#include <string>
#include <string_view>

namespace kc {

// The Unicode code point of a Windows-1251 byte (0x98, unassigned, maps to U+0098).
char32_t Cp1251ToUnicode(unsigned char c);

// The Windows-1251 byte of a code point, or '?' when it has none.
char UnicodeToCp1251(char32_t cp);

// UTF-8 to Windows-1251; an invalid UTF-8 sequence becomes one '?' per bad byte.
std::string Utf8ToCp1251(std::string_view utf8);

// Windows-1251 to UTF-8.
std::string Cp1251ToUtf8(std::string_view text);

}  // namespace kc
