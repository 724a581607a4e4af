// SPDX-License-Identifier: GPL-3.0-or-later
// The logarithms, the inverse trigonometric functions and the hyperbolic functions of the
// language, with their domains: each gives its result in r, or the fault that the
// evaluator turns into a status (r is then untouched). A NaN argument gives NaN.
#pragma once

#include "engine/fpfault.h"
#include "engine/types.h"

namespace kc {

// Natural, decimal and binary logarithms; LogDomain for x <= 0. The decimal logarithm of
// the value nearest to 10^n is n exactly, the binary logarithm of 2^n is n.
Fault Ln(Real x, Real& r);
Fault Lg(Real x, Real& r);
Fault Log2(Real x, Real& r);

// Arcsine in [-pi/2, pi/2] and arccosine in [0, pi], in radians; Domain for |x| > 1.
Fault Arcsin(Real x, Real& r);
Fault Arccos(Real x, Real& r);
// Arccotangent in (0, pi), in radians: defined for every x (ARCCTG(0) is pi/2).
Fault Arcctg(Real x, Real& r);

// Hyperbolic sine, cosine, tangent and cotangent; Overflow when SH or CH is too large,
// Domain for CTH(0).
Fault Sh(Real x, Real& r);
Fault Ch(Real x, Real& r);
Fault Th(Real x, Real& r);
Fault Cth(Real x, Real& r);

// An angle in radians given in degrees, as an inverse trigonometric function's result:
// a result within a few units of its last bit of a whole number of degrees is that
// number (ARCSIN(0.5) is 30, not 30 plus a rounding error of the conversion).
Fault AngleResultInDegrees(Real x, Real& r);

}  // namespace kc
