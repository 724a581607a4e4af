// SPDX-License-Identifier: GPL-3.0-or-later
// The expression engine: one state record (TCalcEngine) and the plain functions over it.
// A caller creates an engine, runs EngineInit once, then CalcExpression per expression
// and reads CalcStatus and ResultText. The engine's own parts and its tests see the
// working record through engine/engine_internal.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/types.h"
#include "engine/word.h"

namespace kc {

// Characters of an expression that are read; the rest is cut.
inline constexpr int kTextMax = 255;

// The working record of one calculation (tokens, value pool, stacks), opaque outside the
// engine: engine/engine_internal.h defines it over these bytes.
inline constexpr size_t kCoreBytes = 6928;
struct alignas(16) TCalcCoreBytes {
  unsigned char Bytes[kCoreBytes];
};

// Milliseconds since midnight, coordinated universal time.
using ClockFn = uint32_t (*)();

// The whole engine state: the working record and the engine's globals.
struct TCalcEngine {
  TCalcEngine();  // a fresh working record; EngineInit still comes first

  TCalcCoreBytes WorkingRecord;
  uint16_t CalcStatus = 0;
  ShortString ResultText;
  TVariable VarTable[kVarEntries] = {};
  uint16_t VarCount = 0;
  ClockFn Clock = nullptr;  // RND's clock; nullptr means the system clock
  TWordSize Word;           // the word of the bitwise operators (SetWordSize)
};

// Start-up: empty variable table, no user base, degrees on.
void EngineInit(TCalcEngine& e);

// Evaluates one expression (Windows-1251 text; only the first 255 characters are read).
// The outcome is in CalcStatus, ResultText, VarTable and VarCount. Never throws.
void CalcExpression(TCalcEngine& e, std::string_view text, bool anglesInDegrees);

// The full value of the last calculation when it ended with an answer (status 0), all
// 64 bits of it (ResultText has 15 digits); false after any other outcome.
bool ResultValue(const TCalcEngine& e, Real& out);

uint16_t GetVarCount(const TCalcEngine& e);
// Sets VarCount and the committed count (a loaded variables file); callers keep it <= 100.
void SetVarCount(TCalcEngine& e, uint16_t count);
// Sets the base of "&U" literals: 0 (none) or 2..36; any other value acts as none.
void SetUserBase(TCalcEngine& e, uint16_t base);
// Sets the word of AND, OR, XOR, NOT, SHL, SHR, ROL and ROR (the standard word by default).
void SetWordSize(TCalcEngine& e, TWordSize word);

// Milliseconds since midnight UTC from the system clock.
uint32_t SystemClockMs();

}  // namespace kc
