// SPDX-License-Identifier: GPL-3.0-or-later
// Basic types of the calculator engine: the one number type, the short single-byte
// text, the variable record and the status codes with their messages.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

// The engine's own sources are built with KC_ENGINE_SOURCES; Qt may use the engine, not the reverse.
#if defined(KC_ENGINE_SOURCES) && (defined(QT_VERSION) || defined(QT_CORE_LIB))
#error "the engine is plain C++: no Qt headers here"
#endif

// Marks a text for the translation files (Qt's lupdate reads the mark): the toolkit's own
// definition, so that either may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace kc {

// The engine's only number type: the x87 80-bit extended value.
using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64, "Real must be the x87 80-bit extended type");
// 2^63 and 2^64, the bounds of the 64-bit integers (exact extended values).
inline constexpr Real kTwoPow63 = 9223372036854775808.0L;
inline constexpr Real kTwoPow64 = 18446744073709551616.0L;

inline constexpr int kShortMax = 255;

// A single-byte (Windows-1251) text of at most 255 characters. Anything that would
// grow it beyond 255 characters is cut there without an error.
struct ShortString {
  uint8_t Len = 0;
  char Chars[kShortMax] = {};

  std::string_view View() const { return {Chars, Len}; }
  void Clear() { Len = 0; }
  void Assign(std::string_view s) { Len = 0; Append(s); }
  void Append(std::string_view s) {
    size_t room = kShortMax - Len;
    size_t n = s.size() < room ? s.size() : room;
    for (size_t i = 0; i < n; ++i) Chars[Len + i] = s[i];
    Len = static_cast<uint8_t>(Len + n);
  }
  void Append(char c) {
    if (Len < kShortMax) Chars[Len++] = c;
  }
};

inline constexpr int kNameMax = 40;      // characters of a variable name
inline constexpr int kVarMax = 100;      // variables in use: entries 1..100
inline constexpr int kVarEntries = 101;  // entry 0 never holds a variable

// One variable: a length-prefixed name and its value.
struct TVariable {
  uint8_t NameLen = 0;
  char Name[kNameMax] = {};
  Real Value = 0;

  std::string_view NameView() const { return {Name, NameLen <= kNameMax ? NameLen : size_t(kNameMax)}; }
};

// Outcome of a calculation (CalcStatus).
enum Status : uint16_t {
  stOk = 0,
  stBadFraction = 1,
  stUnknownChar = 2,
  stUnknownIdent = 3,
  stWrongToken = 4,
  stUnexpectedEnd = 5,
  stBrackets = 6,
  stDivByZero = 7,
  stCalcError = 8,
  stStackEmpty = 9,
  stFewOperands = 10,
  stIntConversion = 11,
  stBadPrefix = 12,
  stBadBaseNumber = 13,
  stNegativeRoot = 14,
  stNoUserBase = 15,
  stSurplusOperands = 16,
  stNameInUse = 17,
  stBracketExpected = 18,
  stBadIdent = 19,
  stOverflow = 20,
  stTooSmall = 21,
  stTooManyVars = 22,
  stFuncFewArgs = 23,
  stFuncManyArgs = 24,
  stDeclared = 25,
  stAssigned = 26,
  // The logarithms, the inverse trigonometric and the hyperbolic functions.
  stLogOfNonPositive = 27,  // LN, LG, LOG2 of zero or a negative value
  stOutsideDomain = 28,     // ARCSIN(2), ARCCOS(-3), CTH(0)
};
inline constexpr uint16_t kStatusCount = 29;

// The message the log shows for a status (UTF-8); empty for 0. Status 26's message
// is followed by the result text.
std::string_view StatusMessage(uint16_t status);

// The same message in Windows-1251.
std::string_view StatusMessageCp1251(uint16_t status);

}  // namespace kc
