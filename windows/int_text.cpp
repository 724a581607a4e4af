// SPDX-License-Identifier: GPL-3.0-or-later
// The integer reading of the number input dialog.
#include "windows/int_text.h"

namespace kc {

namespace {

// 64-bit, so that -kMin (2^31) can be formed without overflow.
constexpr int64_t kMin = INT32_MIN;
constexpr int64_t kMax = INT32_MAX;

int DigitValue(char c, int base) {
  // 99 fails the test below for base 10 and 16 alike, so a character that is no digit gives -1, as
  // does "A" in decimal.
  int d = 99;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d < base ? d : -1;
}

bool IsX(char c) { return c == 'X' || c == 'x'; }

}  // namespace

std::optional<int32_t> TextToInt32(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string_view rest = text.substr(i);
  int base = 10;
  bool negative = false;
  // A prefix and a sign exclude each other: "$-1" and "-$1" both fail in the digit loop.
  if (!rest.empty() && (rest[0] == '$' || IsX(rest[0]))) {
    base = 16;
    rest.remove_prefix(1);
  } else if (rest.size() >= 2 && rest[0] == '0' && IsX(rest[1])) {
    base = 16;
    rest.remove_prefix(2);
  } else if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  // Without this, blank text or a bare "$", "0x" or "-" would read as 0.
  if (rest.empty()) return std::nullopt;
  // The magnitude may reach 2^31 only for a negative decimal.
  const int64_t limit = negative ? -kMin : kMax;
  int64_t value = 0;
  for (char c : rest) {
    const int d = DigitValue(c, base);
    if (d < 0) return std::nullopt;
    value = value * base + d;
    // Checked after each digit, so value stays small enough that text of any length cannot
    // overflow 64 bits; "$FFFFFFFF" is refused, not wrapped to -1.
    if (value > limit) return std::nullopt;
  }
  // Negated before narrowing, since 2^31 itself does not fit int32_t.
  return int32_t(negative ? -value : value);
}

}  // namespace kc
