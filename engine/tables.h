// SPDX-License-Identifier: GPL-3.0-or-later
// The language's vocabulary: binary, word and unary operators, keywords and functions,
// as constant tables. Each entry's code is its index in its table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kc {

struct TOperatorDef {
  std::string_view Name;  // upper case; empty never matches
  uint8_t Priority;
  uint8_t Code;
};

// A function's code (FunctionCode) is its index in the table.
struct TFunctionDef {
  std::string_view Name;
  uint8_t ArgCount;
  bool AngleArg;     // in degree mode the argument is converted to radians first
  bool AngleResult;  // in degree mode the result (an angle in radians) is given in degrees
};

struct TKeywordDef {
  std::string_view Name;
};

// Operation codes.
enum BinaryCode : uint8_t { opGreater, opLess, opNotEqual, opGreaterEq, opLessEq, opEqual,
                            opAdd, opSub, opMul, opDiv, opIntDiv, opPower, opAssign };
enum WordCode : uint8_t { woAnd, woOr, woXor, woShl, woShr, woMod, woRol, woRor };
enum UnaryCode : uint8_t { unNeg, unPlus, unNot };
enum FunctionCode : uint8_t { fnAbs, fnSqr, fnInt, fnSin, fnCos, fnTan, fnCtg, fnRnd, fnPi,
                              fnArctan, fnExp, fnRad, fnDeg, fnLn, fnLg, fnLog2, fnArcsin,
                              fnArccos, fnArcctg, fnSh, fnCh, fnTh, fnCth };

inline constexpr std::array<TOperatorDef, 13> BinaryOps{{
    {">", 2, opGreater},  {"<", 2, opLess},      {"<>", 2, opNotEqual}, {">=", 2, opGreaterEq},
    {"<=", 2, opLessEq},  {"=", 2, opEqual},     {"+", 3, opAdd},       {"-", 3, opSub},
    {"*", 4, opMul},      {"/", 4, opDiv},       {"\\", 4, opIntDiv},   {"^", 5, opPower},
    {"", 0, opAssign},
}};

inline constexpr std::array<TOperatorDef, 8> WordOps{{
    {"AND", 1, woAnd}, {"OR", 1, woOr}, {"XOR", 1, woXor},
    {"SHL", 4, woShl}, {"SHR", 4, woShr}, {"MOD", 4, woMod},
    {"ROL", 4, woRol}, {"ROR", 4, woRor},  // rotations, added later: a variable may be named so
}};

inline constexpr std::array<TOperatorDef, 3> UnaryOps{{
    {"-", 250, unNeg}, {"+", 250, unPlus}, {"NOT", 250, unNot},
}};

inline constexpr std::array<TKeywordDef, 1> Keywords{{{"DIM"}}};

// Name, argument count, angle argument, angle result.
inline constexpr std::array<TFunctionDef, 23> Functions{{
    {"ABS", 1, false, false},    {"SQR", 1, false, false},    {"INT", 1, false, false},
    {"SIN", 1, true, false},     {"COS", 1, true, false},     {"TAN", 1, true, false},
    {"CTG", 1, true, false},     {"RND", 0, false, false},    {"PI", 0, false, false},
    {"ARCTAN", 1, false, true},  {"EXP", 1, false, false},    {"RAD", 1, false, false},
    {"DEG", 1, false, false},    {"LN", 1, false, false},     {"LG", 1, false, false},
    {"LOG2", 1, false, false},   {"ARCSIN", 1, false, true},  {"ARCCOS", 1, false, true},
    {"ARCCTG", 1, false, true},  {"SH", 1, false, false},     {"CH", 1, false, false},
    {"TH", 1, false, false},     {"CTH", 1, false, false},
}};
static_assert(Functions[fnDeg].Name == "DEG" && Functions[fnCth].Name == "CTH", "the function codes follow the table");

template <size_t N>
constexpr bool CodesMatchIndexes(const std::array<TOperatorDef, N>& t) {
  for (size_t i = 0; i < N; ++i)
    if (t[i].Code != i) return false;
  return true;
}
static_assert(CodesMatchIndexes(BinaryOps) && CodesMatchIndexes(WordOps) && CodesMatchIndexes(UnaryOps));

}  // namespace kc
