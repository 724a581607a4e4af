// SPDX-License-Identifier: GPL-3.0-or-later
// The expression engine: one state record (TCalcEngine) and the plain functions over it.
// A caller creates an engine, runs EngineInit once, then CalcExpression per expression
// and reads CalcStatus and ResultText.
#pragma once

#include <cstring>
#include <string_view>

#include "engine/tables.h"
#include "engine/types.h"
#include "engine/word.h"

namespace kc {

// Token kinds.
enum TokenKind : uint8_t {
  tkEnd = 0,
  tkOpen = 1,
  tkClose = 2,
  tkNumber = 3,
  tkVariable = 4,
  tkBinaryOp = 5,
  tkWordOp = 6,
  tkUnaryOp = 7,
  tkFunction = 8,
  tkName = 10,
  tkOperatorText = 11,
  tkBadNumber = 12,
  tkBlank = 13,
  tkComma = 14,
  tkBadPrefix = 15,
  tkKeyword = 18,
};

// A token: its kind and the index of what it refers to (a NumberPool value, a VarTable
// entry or a table entry, by kind). Four aligned bytes with no padding, so that a token
// is written and read as one word.
struct alignas(4) TToken {
  uint8_t Kind = tkEnd;
  uint8_t Spare = 0;
  uint16_t Ref = 0;

  TToken() = default;
  constexpr TToken(uint8_t kind, uint16_t ref) : Kind(kind), Spare(0), Ref(ref) {}
  TToken(const TToken&) = default;
  // One 32-bit store: a token written in two halves and read back whole stalls the
  // processor's store forwarding, and tokens are written and read back all the time.
  TToken& operator=(const TToken& t) {
    const uint32_t word = uint32_t(t.Kind) | uint32_t(t.Spare) << 8 | uint32_t(t.Ref) << 16;
    std::memcpy(this, &word, sizeof word);
    return *this;
  }
};
static_assert(sizeof(TToken) == 4);

inline constexpr int kTextMax = 255;
inline constexpr int kPoolSize = 256;
inline constexpr int kQueueSize = 256;
inline constexpr int kArgDepth = 201;
inline constexpr char kEndMarker = '\r';

// The working record of one calculation.
struct TCalcCore {
  char Text[kTextMax + 2] = {};  // 1-based, the text's characters followed by the end marker
  ShortString TokenText;
  uint16_t Pos = 1;   // next character of Text; the evaluator's index into Queue
  uint16_t State = 0;
  uint16_t Mark = 0;  // where the current token began
  int32_t QueueTop = -1;
  int32_t StackTop = -1;
  int32_t ArgTop = -1;
  Real NumberPool[kPoolSize] = {};
  int8_t ArgCounts[kArgDepth] = {};
  TToken Queue[kQueueSize] = {};
  TToken OpStack[kQueueSize] = {};
  TToken Token;
  TToken AssignTarget;
  bool AssignFlag = false;
  bool AnglesInDegrees = true;
  uint16_t PoolCount = 0;
  uint16_t CommittedVarCount = 0;
  uint16_t UserBase = 0;
  int32_t LogicOperand1 = 0;
  int32_t LogicOperand2 = 0;
  uint16_t AssignedVar = 0;  // VarTable index written by the last assignment
  TWordSize Word;            // the word of the bitwise operators
};

// Milliseconds since midnight, coordinated universal time.
using ClockFn = uint32_t (*)();

// The whole engine state: the working record and the engine's globals.
struct TCalcEngine {
  TCalcCore Core;
  uint16_t CalcStatus = 0;
  ShortString ResultText;
  TVariable VarTable[kVarEntries] = {};
  uint16_t VarCount = 0;
  ClockFn Clock = nullptr;  // RND's clock; nullptr means the system clock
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

// Internal steps, exposed for the tests.
void NextToken(TCalcEngine& e);
void ParseExpression(TCalcEngine& e);
void Evaluate(TCalcEngine& e);

}  // namespace kc
