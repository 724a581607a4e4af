// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's working record and its internal steps, for the engine's own parts and the
// tests (callers use engine/engine.h): tokens, the record TCalcCore over the opaque
// bytes of TCalcEngine, and the lexer, parser and evaluator entries.
#pragma once

#include <cstring>
#include <new>
#include <type_traits>

#include "engine/engine.h"
#include "engine/tables.h"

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
  tkNoArgument = 9,  // in Queue: the zero operand of a function without arguments (RND, PI)
  tkName = 10,
  tkOperatorText = 11,
  tkBadNumber = 12,
  tkBlank = 13,
  tkComma = 14,
  tkBadPrefix = 15,
  tkInteger = 16,  // in Queue: an integer literal below kSmallIntegers, whose value is Ref
  tkKeyword = 18,
};

// The parser's rank of an operator: 1 + its priority (so that every operator outranks the
// brackets and functions on the parser's stack, which rank 0).
constexpr uint8_t TokenRank(uint8_t kind, uint16_t ref) {
  switch (kind) {
    case tkBinaryOp: return ref < BinaryOps.size() ? uint8_t(BinaryOps[ref].Priority + 1) : 0;
    case tkWordOp: return ref < WordOps.size() ? uint8_t(WordOps[ref].Priority + 1) : 0;
    case tkUnaryOp: return ref < UnaryOps.size() ? uint8_t(UnaryOps[ref].Priority + 1) : 0;
    default: return 0;
  }
}

// A token: its kind, its rank (TokenRank, set with the kind and reference) and the index
// of what it refers to (a NumberPool value, a VarTable entry or a table entry, by kind).
// Four aligned bytes with no padding, so that a token is written and read as one word.
struct alignas(4) TToken {
  uint8_t Kind = tkEnd;
  uint8_t Rank = 0;
  uint16_t Ref = 0;

  TToken() = default;
  constexpr TToken(uint8_t kind, uint16_t ref) : Kind(kind), Rank(TokenRank(kind, ref)), Ref(ref) {}
  TToken(const TToken&) = default;
  // One 32-bit store: a token written in two halves and read back whole stalls the
  // processor's store forwarding, and tokens are written and read back all the time.
  constexpr TToken& operator=(const TToken& t) {
    if (std::is_constant_evaluated()) {
      Kind = t.Kind;
      Rank = t.Rank;
      Ref = t.Ref;
      return *this;
    }
    uint32_t word;
    std::memcpy(&word, &t, sizeof word);
    std::memcpy(this, &word, sizeof word);
    return *this;
  }
};
static_assert(sizeof(TToken) == 4);

inline constexpr int kPoolSize = 256;
inline constexpr int kSmallIntegers = 1024;
inline constexpr int kQueueSize = 256;
inline constexpr int kArgDepth = 201;
inline constexpr char kEndMarker = '\r';
// Bytes of Text after the end marker's last possible place: the upper-casing writes
// whole blocks of four characters at least.
inline constexpr int kTextSlack = 8;

// The working record of one calculation.
struct TCalcCore {
  char Text[kTextMax + 2 + kTextSlack] = {};  // 1-based, the text's characters followed by the end marker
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
};

static_assert(sizeof(TCalcCore) == kCoreBytes && alignof(TCalcCore) <= alignof(TCalcCoreBytes),
              "kCoreBytes in engine.h is the size of the working record");
// An engine is copied byte for byte, the record with it: every member of the record is
// plain data (a token's assignment is a copy of its four bytes), and nothing needs to
// be destroyed.
static_assert(std::is_trivially_destructible_v<TCalcCore> && std::is_standard_layout_v<TCalcCore>);

// The working record of an engine (created in its bytes by TCalcEngine's constructor).
inline TCalcCore& CoreOf(TCalcEngine& e) { return *std::launder(reinterpret_cast<TCalcCore*>(e.WorkingRecord.Bytes)); }
inline const TCalcCore& CoreOf(const TCalcEngine& e) {
  return *std::launder(reinterpret_cast<const TCalcCore*>(e.WorkingRecord.Bytes));
}

// The lexer's next token (into Token), the whole parse of Text (which evaluates it at
// its end) and the evaluation of Queue.
void NextToken(TCalcEngine& e);
void ParseExpression(TCalcEngine& e);
void Evaluate(TCalcEngine& e);

}  // namespace kc
