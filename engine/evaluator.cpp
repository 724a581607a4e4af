// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluator: runs the postfix queue on the value stack, applies operators and
// functions, performs the assignment and writes the result text.
#include <array>
#include <cmath>

#include "engine/core.h"
#include "engine/elementary.h"
#include "engine/kmath.h"
#include "engine/numtext.h"
#include "engine/x87math.h"

namespace kc {

namespace {

// The values of the integer literals below kSmallIntegers. A constant is loaded without
// waiting: a value the parser had just stored would be read back only once the store is done.
constexpr auto kSmallIntegerValues = [] {
  std::array<Real, kSmallIntegers> t{};
  for (int k = 0; k < kSmallIntegers; ++k) t[k] = k;
  return t;
}();

// Computes a result by walking Queue with Pos, while OpStack holds tokens whose Ref points into
// NumberPool. Operators and functions work in place: they overwrite the pool slot of their left or
// only operand, and binary ones then drop the right operand. Faults from the arithmetic helpers
// become a CalcStatus here, and a status other than stOk stops the walk at the next entry. When
// the queue is used up, the stack must hold exactly one value, from which ResultText is written.
uint16_t FaultStatus(Fault f) {
  switch (f) {
    case Fault::None: return stOk;
    case Fault::ZeroDivide: return stDivByZero;
    case Fault::Overflow: return stOverflow;
    case Fault::Invalid: return stCalcError;
    case Fault::LogDomain: return stLogOfNonPositive;
    case Fault::Domain: return stOutsideDomain;
  }
  return stCalcError;
}

// A comparison yields 1 or 0; an unordered operand (NaN) is an invalid operation.
Fault Compare(uint8_t code, Real a, Real b, Real& r) {
  // Tested first because C++ comparisons accept NaN quietly: a != b would be true and give 1.
  if (IsNan(a) || IsNan(b)) return Fault::Invalid;
  bool v = false;
  switch (code) {
    case opGreater: v = a > b; break;
    case opLess: v = a < b; break;
    case opNotEqual: v = a != b; break;
    case opGreaterEq: v = a >= b; break;
    case opLessEq: v = a <= b; break;
    case opEqual: v = a == b; break;
  }
  r = v ? 1 : 0;
  return Fault::None;
}

// The operations take the value under the top of the stack (below) and the top itself
// (top, where the result goes) as the evaluator's local values, never from the record:
// an extended value stored and loaded back soon after costs more than the operation.
[[gnu::always_inline]] inline void Assign(TCalcEngine& e, Real below, Real& top) {
  TCalcCore& c = CoreOf(e);
  // Only as the last entry, with exactly the variable's old value and the new value on
  // the stack; anything else means surplus operands and changes no variable.
  if (c.Pos != c.QueueTop || c.StackTop != 1) {
    e.CalcStatus = stSurplusOperands;
    return;
  }
  const uint16_t var = c.AssignTarget.Ref;
  e.VarTable[var].Value = top;
  c.AssignedVar = var;
  top = below;
  --c.StackTop;
  e.CalcStatus = stAssigned;
}

[[gnu::always_inline]] inline void ApplyBinary(TCalcEngine& e, uint8_t code, Real below, Real& top) {
  TCalcCore& c = CoreOf(e);
  if (code == opAssign) { Assign(e, below, top); return; }
  const Real a = below;
  const Real b = top;
  Real r = 0;
  Fault f = Fault::None;
  switch (code) {
    case opAdd: f = Add(a, b, r); break;
    case opSub: f = Sub(a, b, r); break;
    case opMul: f = Mul(a, b, r); break;
    case opDiv: f = Div(a, b, r); break;
    case opIntDiv: f = Div(a, b, r); r = Trunc(r); break;
    case opPower: f = RealPower(a, b, r); break;
    default: f = Compare(code, a, b, r); break;
  }
  if (f == Fault::None) top = r;
  else { top = a; e.CalcStatus = FaultStatus(f); }
  --c.StackTop;
}

// The word operators off the common path: the rotations, and every operator in a chosen
// word (the low bits of both operands' patterns, shift and rotation counts taken modulo
// the word size, the result read back as the word). Values in and out, never by address:
// an address of the evaluator's top value would keep it out of a register.
[[gnu::noinline]] Real OtherWordOp(TCalcEngine& e, uint8_t code, Real a, Real b) {
  const TWordSize w = e.Word.Standard() ? TWordSize{32, false} : e.Word;
  uint64_t x, y;
  if (e.Word.Standard()) {
    int64_t ia, ib;
    if (!TruncToInt64(a, ia) || !TruncToInt64(b, ib)) {
      e.CalcStatus = stIntConversion;
      return a;
    }
    CoreOf(e).LogicOperand1 = static_cast<int32_t>(static_cast<uint32_t>(ia));
    CoreOf(e).LogicOperand2 = static_cast<int32_t>(static_cast<uint32_t>(ib));
    x = static_cast<uint64_t>(ia);
    y = static_cast<uint64_t>(ib);
  } else if (!TruncToPattern(a, x) || !TruncToPattern(b, y)) {
    e.CalcStatus = stIntConversion;
    return a;
  }
  const uint64_t mask = WordMask(w.Bits);
  x &= mask;
  const unsigned n = static_cast<unsigned>(y % w.Bits);
  uint64_t r = 0;
  switch (code) {
    case woAnd: r = x & y; break;
    case woOr: r = x | y; break;
    case woXor: r = x ^ y; break;
    case woShl: r = x << n; break;
    case woShr: r = x >> n; break;
    case woRol: r = n == 0 ? x : x << n | x >> (w.Bits - n); break;
    case woRor: r = n == 0 ? x : x >> n | x << (w.Bits - n); break;
  }
  return WordValue(r, w);
}

// NOT in a chosen word: the complement of the operand's low bits, read back as the word.
[[gnu::noinline]] Real NotInWord(TCalcEngine& e, Real x) {
  uint64_t p;
  if (!TruncToPattern(x, p)) { e.CalcStatus = stIntConversion; return x; }
  return WordValue(~p, e.Word);
}

[[gnu::always_inline]] inline void ApplyWordOp(TCalcEngine& e, uint8_t code, Real below, Real& top) {
  TCalcCore& c = CoreOf(e);
  const Real b = top;
  top = below;
  Real& a = top;
  --c.StackTop;
  if (code == woMod) {
    Real q, t, r;
    Fault f = Div(a, b, q);
    if (f == Fault::None) f = Mul(Trunc(q), b, t);
    if (f == Fault::None) f = Sub(a, t, r);
    if (f == Fault::None) a = r;
    else e.CalcStatus = f == Fault::ZeroDivide ? stDivByZero : stCalcError;
    return;
  }
  if (code >= woRol || !e.Word.Standard()) [[unlikely]] {
    a = OtherWordOp(e, code, a, b);
    return;
  }
  int64_t ia, ib;
  if (!TruncToInt64(a, ia) || !TruncToInt64(b, ib)) {
    e.CalcStatus = stIntConversion;
    return;
  }
  c.LogicOperand1 = static_cast<int32_t>(static_cast<uint32_t>(ia));
  c.LogicOperand2 = static_cast<int32_t>(static_cast<uint32_t>(ib));
  const uint32_t x = static_cast<uint32_t>(c.LogicOperand1);
  const uint32_t y = static_cast<uint32_t>(c.LogicOperand2);
  uint32_t r = 0;
  switch (code) {
    case woAnd: r = x & y; break;
    case woOr: r = x | y; break;
    case woXor: r = x ^ y; break;
    case woShl: r = x << (y & 31u); break;
    case woShr: r = x >> (y & 31u); break;
  }
  a = static_cast<Real>(static_cast<int32_t>(r));
}

[[gnu::always_inline]] inline void ApplyUnary(TCalcEngine& e, uint8_t code, Real& x) {
  switch (code) {
    case unNeg: x = -x; break;
    case unPlus: break;
    case unNot: {
      if (!e.Word.Standard()) [[unlikely]] {
        x = NotInWord(e, x);
        break;
      }
      int64_t i;
      if (!TruncToInt64(x, i)) { e.CalcStatus = stIntConversion; return; }
      x = static_cast<Real>(~i);
      break;
    }
  }
}

// One multiply-and-add step modulo 2^32, scaled into [0, 1). The clock is the only input, so calls
// within the same millisecond return the same number.
Real Rnd(const TCalcEngine& e) {
  uint32_t seed = e.Clock ? e.Clock() : SystemClockMs();
  seed = seed * 134775813u + 1u;
  return static_cast<Real>(seed) / 4294967296.0L;
}

Real Sine(Real x) { return std::fabs(x) >= kTwoPow63 ? 0 : x87::Sin(x); }
Real Cosine(Real x) { return std::fabs(x) >= kTwoPow63 ? 0 : x87::Cos(x); }

[[gnu::always_inline]] inline void ApplyFunction(TCalcEngine& e, uint8_t code, Real& x) {
  TCalcCore& c = CoreOf(e);
  const TFunctionDef& def = Functions[code];
  Fault f = Fault::None;
  if (def.AngleArg && c.AnglesInDegrees) {
    Real rad;
    f = DegreesToRadians(x, rad);
    if (f != Fault::None) { e.CalcStatus = FaultStatus(f); return; }
    x = rad;
  }
  Real r = x;
  switch (code) {
    case fnAbs: r = std::fabs(x); break;
    case fnSqr:
      if (x < 0) { e.CalcStatus = stNegativeRoot; return; }
      r = std::sqrt(x);
      f = Classify1(r, x);
      break;
    case fnInt: r = Trunc(x); break;
    // Finite for every finite argument (NaN for NaN): no fault to classify.
    case fnSin: r = Sine(x); break;
    case fnCos: r = Cosine(x); break;
    case fnTan:
    case fnCtg: {
      // Sine and cosine from one argument reduction: the library's sincosl runs the same
      // reduction and the same two kernels as sinl and cosl, so the bits are theirs (and
      // without a reduction, SinCos computes the two side by side). Both are finite (or NaN
      // for a NaN x): nothing to classify before the division.
      Real s = 0, co = 0;
      if (!(std::fabs(x) >= kTwoPow63)) x87::SinCos(x, s, co);  // as Sine and Cosine
      f = Div(s, co, r);
      if (f == Fault::None && code == fnCtg) f = Div(1, r, r);
      break;
    }
    case fnRnd: r = Rnd(e); break;
    case fnPi: r = kPi; break;
    case fnArctan: r = x87::Atan(x); break;
    case fnExp: r = x87::Exp(x); f = Classify1(r, x); break;
    case fnRad: f = DegreesToRadians(x, r); break;
    case fnDeg: f = RadiansToDegrees(x, r); break;
    case fnLn: f = Ln(x, r); break;
    case fnLg: f = Lg(x, r); break;
    case fnLog2: f = Log2(x, r); break;
    case fnArcsin: f = Arcsin(x, r); break;
    case fnArccos: f = Arccos(x, r); break;
    case fnArcctg: f = Arcctg(x, r); break;
    case fnSh: f = Sh(x, r); break;
    case fnCh: f = Ch(x, r); break;
    case fnTh: f = Th(x, r); break;
    case fnCth: f = Cth(x, r); break;
    default: break;
  }
  if (f == Fault::None && def.AngleResult && c.AnglesInDegrees) AngleResultInDegrees(r, r);
  if (f == Fault::None) x = r;
  else e.CalcStatus = FaultStatus(f);
}

// The result text of an assignment, "NAME=value". Apart from Evaluate, whose frame then
// has no room for the value's text to set up on every calculation.
[[gnu::noinline]] void AssignmentText(TCalcEngine& e) {
  const TVariable& v = e.VarTable[CoreOf(e).AssignedVar];
  ShortString number;
  NumberText(v.Value, number);
  e.ResultText.Assign(v.NameView());
  e.ResultText.Append('=');
  e.ResultText.Append(number.View());
}

}  // namespace

void Evaluate(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  c.StackTop = -1;
  // The three values on top of the stack stay in these local values (in registers); the
  // pool entry of a value is written only when it goes deeper after it changed, and at
  // the end. Storing an extended value and loading it back soon after is slow: with three
  // values at hand, the one an operation brings up from the pool went there at least two
  // entries before (and a + b * c, a * b + c * d need the pool for none of them).
  Real top = 0, second = 0, third = 0;
  bool topInPool = true, secondInPool = true, thirdInPool = true;  // the pool entry of the value holds it
  const auto push = [&](Real value, uint16_t ref, bool inPool) {
    if (c.StackTop >= 2 && !thirdInPool) c.NumberPool[c.OpStack[c.StackTop - 2].Ref] = third;
    third = second;
    thirdInPool = secondInPool;
    second = top;
    secondInPool = topInPool;
    c.OpStack[++c.StackTop] = {tkNumber, ref};
    top = value;
    topInPool = inPool;
  };
  // Only an operation can fail; its fault ends the walk, except on the last entry, which
  // leaves the stack to the checks below as every other end of the walk does.
  const int32_t last = c.QueueTop;
  for (int32_t i = 0; i <= last; ++i) {
    c.Pos = static_cast<uint16_t>(i);  // the entry the operations see
    const TToken t = c.Queue[i];
    if (t.Kind == tkNumber) {  // the most common entry, before the others' dispatch
      push(c.NumberPool[t.Ref], t.Ref, true);
      continue;
    }
    switch (t.Kind) {
      case tkVariable: push(e.VarTable[t.Ref].Value, c.PoolCount++, false); continue;
      case tkInteger: push(kSmallIntegerValues[t.Ref], c.PoolCount++, false); continue;  // a small integer literal
      case tkNoArgument: push(0, t.Ref, false); continue;  // the zero under RND or PI
      case tkUnaryOp: ApplyUnary(e, static_cast<uint8_t>(t.Ref), top); break;
      case tkFunction: ApplyFunction(e, static_cast<uint8_t>(t.Ref), top); break;
      case tkBinaryOp:
      case tkWordOp:
        if (t.Kind == tkBinaryOp) ApplyBinary(e, static_cast<uint8_t>(t.Ref), second, top);
        else ApplyWordOp(e, static_cast<uint8_t>(t.Ref), second, top);
        // The third value comes up; the new third one from its pool entry.
        second = third;
        secondInPool = thirdInPool;
        if (c.StackTop >= 2) {
          third = c.NumberPool[c.OpStack[c.StackTop - 2].Ref];
          thirdInPool = true;
        }
        break;
      default: continue;
    }
    topInPool = false;
    if (e.CalcStatus != stOk && i != last) [[unlikely]] {
      c.Pos = static_cast<uint16_t>(i + 1);
      return;
    }
  }
  c.Pos = static_cast<uint16_t>(last + 1);
  if (c.StackTop < 0) {
    e.CalcStatus = stStackEmpty;
  } else if (c.StackTop > 0) {
    e.CalcStatus = stSurplusOperands;
  } else if (c.AssignFlag && e.CalcStatus == stAssigned) {
    AssignmentText(e);
  } else {
    Real& result = c.NumberPool[c.OpStack[0].Ref];  // where ResultValue reads it
    if (!topInPool) result = top;
    NumberText(result, e.ResultText);
  }
}

}  // namespace kc
