// SPDX-License-Identifier: GPL-3.0-or-later
// The bit view's computation: the 64-bit two's-complement pattern of an integer answer,
// its rows of bits, its readings as signed and unsigned 8-, 16-, 32- and 64-bit values,
// the expression of the value with one bit toggled, and an answer read back from its
// text. Plain C++, fixed-size texts, no allocation.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/types.h"

namespace kc {

// What the bit view shows for an answer.
enum class TBitViewKind : uint8_t { Bits, NoAnswer, NotInteger, OutOfRange };

struct TBitView {
  TBitViewKind Kind = TBitViewKind::NoAnswer;
  uint64_t Pattern = 0;   // the two's-complement pattern (Kind == Bits)
  bool Negative = false;  // the value was below zero: patterns are read as signed
};

inline constexpr int kBitRows = 4;
inline constexpr int kBitsPerRow = 16;
// Characters of a row text: four nibbles of four bits, a space between nibbles.
inline constexpr int kBitRowChars = 19;
// A number text of a reading or an expression, with room to spare.
using TBitText = char[32];

// The view of value: Bits for an integer from -(2^63) to 2^64-1, NotInteger for a
// fraction or a NaN, OutOfRange for any other integer or an infinity.
TBitView BitViewOf(Real value);

// The view of an answer as a log line shows it (UTF-8 or Windows-1251 text), as the
// answer modes write it: decimal, "...b", "...o ", "...h", "...u " (read in userBase) or
// the decimal text followed by " (" and the other bases (whose hexadecimal part gives the
// value of an integer). An empty answer (a line without one) or an answer in none of these
// forms is NoAnswer.
TBitView BitViewOfAnswer(std::string_view answer, uint16_t userBase);

// The value of such an answer (an integer from the hexadecimal part of an All-mode answer);
// false for an empty answer or one in none of these forms.
bool AnswerValueOf(std::string_view answer, uint16_t userBase, Real& value);

// Row 0 is the top row (bits 63..48), row 3 the bottom one (bits 15..0); bit 0 is the
// rightmost character. out gets kBitRowChars characters and a terminating zero.
void BitRowText(uint64_t pattern, int row, char (&out)[kBitRowChars + 1]);
// The bit shown at character column of row, or -1 for a space between nibbles.
int BitAtColumn(int row, int column);

// The decimal reading of the low `bits` bits (8, 16, 32 or 64) of pattern as a signed
// or an unsigned number.
void BitReading(uint64_t pattern, int bits, bool isSigned, TBitText& out);

// The expression of v's value with bit toggled: "&H" and upper-case hexadecimal digits,
// or "-&H" and the magnitude when v was negative and the new pattern has bit 63 set
// (a negative value stays signed, any other stays unsigned).
void ToggledBitExpression(const TBitView& v, int bit, TBitText& out);

// The short Russian note (UTF-8) shown instead of the bits for a kind other than Bits.
std::string_view BitViewNote(TBitViewKind kind);

}  // namespace kc
