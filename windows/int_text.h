// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole text as a signed 32-bit integer, the way the number input dialog reads
// its field. Plain C++.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kc {

// The integer of text: optional leading spaces, then either an optional "+" or "-" and
// decimal digits, or hexadecimal digits (no sign) after "$", "X" or "0X" (either case).
// Anything else, a trailing blank included, and any value outside the signed 32-bit
// range give nothing.
std::optional<int32_t> TextToInt32(std::string_view text);

}  // namespace kc
