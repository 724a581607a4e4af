// SPDX-License-Identifier: GPL-3.0-or-later
// Numeral bases, powers and angle conversions: the digit alphabet, FormatInBase,
// ParseInBase, IntegerPower, RealPower, DegreesToRadians and RadiansToDegrees.
#pragma once

#include <string_view>

#include "engine/fpfault.h"
#include "engine/types.h"

namespace kc {

inline constexpr std::string_view DigitAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Pi as the nearest extended value (significand C90FDAA22168C235, exponent 4000 hex).
inline constexpr Real kPi = 3.14159265358979323851280895940618620443274267017841339111328125L;

// Digits of the integer part of x in base 2..36, "-" first when x < 0, at most 255
// characters (the most significant ones). False, with out unchanged, when a digit
// cannot be resolved (an invalid operation).
bool FormatInBase(uint16_t base, Real x, ShortString& out);

// Value of a digit text in a base; characters that are not digits of the base are
// passed over.
Real ParseInBase(std::string_view digits, uint16_t base);

// x raised to the integer n by repeated squaring; a negative n takes the reciprocal
// of the positive power.
Fault IntegerPower(Real x, int32_t n, Real& r);

// x raised to e: the ^ operator.
Fault RealPower(Real x, Real e, Real& r);

Fault DegreesToRadians(Real x, Real& r);
Fault RadiansToDegrees(Real x, Real& r);

}  // namespace kc
