// SPDX-License-Identifier: GPL-3.0-or-later
// The parser: a five-state machine that checks the grammar and turns the written order
// into postfix order in Queue, with DIM declarations and the assignment. The common
// tokens (brackets, numbers, names, operators, blanks) are read and placed by one loop
// over local copies of the positions; every other token, and every fault, goes through
// the general machine below (NextToken and the state's handler) on the record itself.
#include "engine/core.h"
#include "engine/numtext.h"

namespace kc {

namespace {

// Takes one token per step and handles it by State, which in an expression switches between
// wanting an operand and wanting an operator. Operands go straight to Queue; operators, functions
// and open brackets wait on OpStack until a later token or the end moves or drops them, so 1+2*3
// reaches Evaluate as 1 2 3 * +. Handlers report errors through CalcStatus, which ParseExpression
// tests before the next step. DIM leaves this path and fills VarTable without evaluating.
enum ParserState : uint16_t { psOperand = 0, psOperator = 1, psOpenBracket = 2, psDeclName = 3, psDeclNext = 4 };

void Append(TCalcCore& c, const TToken& t) { c.Queue[++c.QueueTop] = t; }
void Push(TCalcCore& c, const TToken& t) { c.OpStack[++c.StackTop] = t; }
void MoveTopToQueue(TCalcCore& c) { Append(c, c.OpStack[c.StackTop--]); }

// Equal priority moves over too, which makes binary operators left-associative, the power
// included: 2^3^2 is (2^3)^2 = 64. Brackets and functions have priority -1 and stop the loop.
void PushBinary(TCalcCore& c) {
  const int p = OperatorPriority(c.Token);
  while (c.StackTop >= 0 && OperatorPriority(c.OpStack[c.StackTop]) >= p) MoveTopToQueue(c);
  Push(c, c.Token);
}

// The strict comparison keeps an earlier unary operator waiting, so the inner sign applies first.
// At priority 250 a sign binds tighter than the power: -2^2 is (-2)^2 = 4.
void PushUnary(TCalcCore& c) {
  const int p = OperatorPriority(c.Token);
  while (c.StackTop >= 0 && OperatorPriority(c.OpStack[c.StackTop]) > p) MoveTopToQueue(c);
  Push(c, c.Token);
}

// A name known in another role is a wrong token, as in 2 SIN. The search may overwrite Token, so
// parsing must stop after this.
void UnknownOrWrong(TCalcEngine& e) { e.CalcStatus = IsUnknownName(e) ? stUnknownIdent : stWrongToken; }

// True when the next character after blanks is "(".
bool BracketFollows(const TCalcCore& c) {
  uint16_t p = c.Pos;
  while (c.Text[p] == ' ') ++p;
  return c.Text[p] == '(';
}

// State 0 with a name or an operator text.
void OperandSearch(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  if (FindKeyword(e)) {
    if (c.StackTop < 0 && c.QueueTop != 0) c.State = psDeclName;
    else e.CalcStatus = stWrongToken;
    return;
  }
  if (FindUnaryOp(e)) { PushUnary(c); return; }
  bool function = false;
  if (FindVariable(e)) {
    // A variables file may hold a variable named like a function that came later (LN):
    // its name is the variable, its name with a bracket after it calls the function (a
    // variable followed by a bracket is an error anyway).
    const TToken variable = c.Token;
    function = BracketFollows(c) && FindFunction(e);
    if (!function) { Append(c, variable); c.State = psOperator; return; }
  } else {
    function = FindFunction(e);
  }
  if (function) {
    const TFunctionDef& f = Functions[c.Token.Ref];
    if (f.ArgCount > 0) {
      Push(c, c.Token);
      c.ArgCounts[++c.ArgTop] = static_cast<int8_t>(f.ArgCount);
      c.State = psOpenBracket;
    } else {
      c.NumberPool[c.PoolCount] = 0;
      Append(c, {tkNumber, c.PoolCount});
      ++c.PoolCount;
      Append(c, c.Token);
      c.State = psOperator;
    }
    return;
  }
  UnknownOrWrong(e);
}

void StateOperand(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  switch (c.Token.Kind) {
    case tkEnd: e.CalcStatus = stUnexpectedEnd; break;
    case tkOpen: Push(c, c.Token); break;
    case tkNumber: Append(c, c.Token); c.State = psOperator; break;
    case tkName:
    case tkOperatorText: OperandSearch(e); break;
    case tkBadNumber: e.CalcStatus = stBadFraction; break;
    case tkBlank: break;
    case tkBadPrefix: e.CalcStatus = stBadPrefix; break;
    default: e.CalcStatus = stWrongToken; break;
  }
}

// Returns true when the parse ends here.
bool EndOfExpression(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  while (c.StackTop >= 0) {
    if (OperatorPriority(c.OpStack[c.StackTop]) < 0) {
      e.CalcStatus = stBrackets;
      return true;
    }
    MoveTopToQueue(c);
  }
  Evaluate(e);
  return true;
}

void ClosingBracket(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  while (c.StackTop >= 0 && c.OpStack[c.StackTop].Kind != tkOpen) MoveTopToQueue(c);
  if (c.StackTop < 0) { e.CalcStatus = stBrackets; return; }
  --c.StackTop;
  if (c.StackTop >= 0 && c.OpStack[c.StackTop].Kind == tkFunction) {
    const int left = --c.ArgCounts[c.ArgTop];
    if (left < 0) e.CalcStatus = stFuncManyArgs;
    else if (left > 0) e.CalcStatus = stFuncFewArgs;
    MoveTopToQueue(c);
    --c.ArgTop;
  }
}

void ArgumentSeparator(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  while (c.StackTop >= 0 && c.OpStack[c.StackTop].Kind != tkOpen) MoveTopToQueue(c);
  if (c.ArgTop >= 0) --c.ArgCounts[c.ArgTop];
  c.State = psOperand;
}

void AssignmentCheck(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  if (c.Token.Ref == opEqual && c.QueueTop == 0 && c.StackTop < 0 && c.Queue[0].Kind == tkVariable) {
    c.AssignFlag = true;
    c.AssignTarget = c.Queue[0];
    c.Token = {tkBinaryOp, opAssign};
  }
}

bool StateOperator(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  switch (c.Token.Kind) {
    case tkEnd: return EndOfExpression(e);
    case tkClose: ClosingBracket(e); break;
    case tkComma: ArgumentSeparator(e); break;
    case tkName:
      if (FindWordOp(e)) { PushBinary(c); c.State = psOperand; }
      else UnknownOrWrong(e);
      break;
    case tkOperatorText:
      if (FindBinaryOp(e)) { AssignmentCheck(e); PushBinary(c); c.State = psOperand; }
      else UnknownOrWrong(e);
      break;
    case tkBlank: break;
    default: e.CalcStatus = stWrongToken; break;
  }
  return false;
}

void StateOpenBracket(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  if (c.Token.Kind == tkOpen) { Push(c, c.Token); c.State = psOperand; }
  else if (c.Token.Kind != tkBlank) e.CalcStatus = stBracketExpected;
}

void Declare(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  if (e.VarCount >= kVarMax) { e.CalcStatus = stTooManyVars; return; }
  if (!IsUnknownName(e)) { e.CalcStatus = stNameInUse; return; }
  TVariable& v = e.VarTable[++e.VarCount];
  const std::string_view name = c.TokenText.View().substr(0, kNameMax);
  v.NameLen = static_cast<uint8_t>(name.size());
  for (size_t i = 0; i < name.size(); ++i) v.Name[i] = name[i];
  v.Value = 0;
  c.State = psDeclNext;
}

void StateDeclName(TCalcEngine& e) {
  switch (CoreOf(e).Token.Kind) {
    case tkEnd: e.CalcStatus = stUnexpectedEnd; break;
    case tkName: Declare(e); break;
    case tkBlank: break;
    default: e.CalcStatus = stWrongToken; break;
  }
}

bool StateDeclNext(TCalcEngine& e) {
  switch (CoreOf(e).Token.Kind) {
    case tkEnd:
      CoreOf(e).CommittedVarCount = e.VarCount;
      e.CalcStatus = stDeclared;
      return true;
    case tkComma: CoreOf(e).State = psDeclName; break;
    case tkBlank: break;
    default: e.CalcStatus = stWrongToken; break;
  }
  return false;
}

// One step of the general machine for the token at Pos: NextToken and the state's
// handler. After a fault the lexer reads one more token, and a fault of its own is the
// one reported; a fault ends the parse with the declarations of the text undone. True
// when the parse is over.
[[gnu::noinline]] bool GeneralStep(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  NextToken(e);
  if (e.CalcStatus != stOk) {
    e.VarCount = c.CommittedVarCount;
    return true;
  }
  switch (c.State) {
    case psOperand: StateOperand(e); break;
    case psOperator: if (StateOperator(e)) return true; break;
    case psOpenBracket: StateOpenBracket(e); break;
    case psDeclName: StateDeclName(e); break;
    case psDeclNext: if (StateDeclNext(e)) return true; break;
  }
  if (e.CalcStatus != stOk) {
    NextToken(e);
    e.VarCount = c.CommittedVarCount;
    return true;
  }
  return false;
}

// The end of a parse after a fault found at Pos, as GeneralStep ends it.
[[gnu::noinline]] void EndAfterFault(TCalcEngine& e) {
  NextToken(e);
  e.VarCount = CoreOf(e).CommittedVarCount;
}

// For each operator character, its one-character binary operator.
constexpr std::array<TToken, 256> MakeSingleBinary() {
  std::array<TToken, 256> t{};
  for (size_t i = 0; i < BinaryOps.size(); ++i)
    if (BinaryOps[i].Name.size() == 1) t[static_cast<unsigned char>(BinaryOps[i].Name[0])] = {tkBinaryOp, uint16_t(i)};
  return t;
}
constexpr auto kSingleBinary = MakeSingleBinary();
constexpr bool EveryOperatorCharIsABinaryOp() {
  for (unsigned ch = 0; ch < 256; ++ch)
    if ((kCharClass[ch] & ccOperator) && kSingleBinary[ch].Kind != tkBinaryOp) return false;
  return true;
}
static_assert(EveryOperatorCharIsABinaryOp(), "an operator run always begins with a binary operator");

// The binary operator at the start of an operator run: its longest name there (two
// characters at most). Sets len.
inline TToken BinaryAt(const char* at, unsigned& len) {
  const char a = at[0];
  len = 1;
  if (a == '<' || a == '>') [[unlikely]] {
    const char b = at[1];
    len = 2;
    if (a == '<' && b == '>') return {tkBinaryOp, opNotEqual};
    if (a == '<' && b == '=') return {tkBinaryOp, opLessEq};
    if (a == '>' && b == '=') return {tkBinaryOp, opGreaterEq};
    len = 1;
  }
  return kSingleBinary[static_cast<unsigned char>(a)];
}
static_assert(BinaryOps[opNotEqual].Name == "<>" && BinaryOps[opLessEq].Name == "<=" && BinaryOps[opGreaterEq].Name == ">=");

inline bool IsDigit(unsigned char ch) { return static_cast<unsigned>(ch - '0') < 10u; }

// Moves pos past the name that starts there and gives its word (NameWord) when it has at
// most eight characters, else 0. The word is gathered from the characters one by one:
// the text was stored just before, in blocks that one load of eight bytes could straddle,
// and such a load waits until the stores are done.
inline uint64_t ScanName(const char* text, unsigned& pos) {
  uint64_t word = static_cast<unsigned char>(text[pos]);
  unsigned shift = 8;
  for (unsigned char ch; kCharClass[ch = static_cast<unsigned char>(text[++pos])] & ccNameCont; shift += 8)
    if (shift < 64) word |= uint64_t(ch) << shift;
  return shift <= 64 ? word : 0;
}

}  // namespace

void ParseExpression(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  c.ArgTop = -1;
  c.AssignFlag = false;
  e.CalcStatus = stOk;
  const char* const text = c.Text;
  TToken* const queue = c.Queue;
  TToken* const stack = c.OpStack;
  // The record's Pos, QueueTop, StackTop, PoolCount and State, kept here; the general
  // machine reads and writes them in the record.
  unsigned pos = 1;
  int qt = -1, st = -1;
  uint16_t pool = 0;
  uint16_t state = psOperand;
  auto store = [&] {
    c.Pos = static_cast<uint16_t>(pos);
    c.QueueTop = qt;
    c.StackTop = st;
    c.PoolCount = pool;
    c.State = state;
  };
  auto load = [&] {
    pos = c.Pos;
    qt = c.QueueTop;
    st = c.StackTop;
    pool = c.PoolCount;
    state = c.State;
  };
  for (;;) {
    const unsigned char ch = static_cast<unsigned char>(text[pos]);
    if (ch == ' ') {  // blanks separate tokens and are nothing in any state
      do ++pos; while (text[pos] == ' ');
      if (state <= psOpenBracket) continue;
    } else if (state == psOperand) {
      if (ch == '(') {
        stack[++st] = {tkOpen, 0};
        ++pos;
        continue;
      }
      if (IsDigit(ch)) {
        // The value of a short literal as it is read (ReadNumber does the same); others by ReadNumber.
        const unsigned mark = pos;
        uint64_t mantissa = 0;
        unsigned digits = 0;
        int scale = 0;
        for (; IsDigit(text[pos]); ++pos, ++digits) mantissa = mantissa * 10 + uint64_t(text[pos] - '0');
        if (text[pos] == '.') {
          ++pos;
          for (; IsDigit(text[pos]); ++pos, ++digits, ++scale) mantissa = mantissa * 10 + uint64_t(text[pos] - '0');
        }
        if (scale == 0 && digits <= 19 && mantissa < uint64_t(kSmallIntegers) && text[pos] != 'E') {
          // Its value is the evaluator's constant, never stored and loaded back just after.
          queue[++qt] = {tkInteger, static_cast<uint16_t>(mantissa)};
        } else if (digits <= 19 && text[pos] != 'E') {
          ShortDecimalInto(c.NumberPool[pool], mantissa, scale);
          queue[++qt] = {tkNumber, pool};
          ++pool;
        } else {
          pos = mark;
          store();
          ReadNumber(e);
          if (e.CalcStatus != stOk) {  // a literal beyond the range
            e.VarCount = c.CommittedVarCount;
            return;
          }
          queue[++qt] = c.Token;
          pos = c.Pos;
          pool = c.PoolCount;
        }
        state = psOperator;
        continue;
      }
      if (kCharClass[ch] & ccNameStart) {
        const unsigned mark = pos;
        const uint64_t word = ScanName(text, pos);
        const unsigned len = pos - mark;
        if (len > unsigned(kNameMax)) {
          e.CalcStatus = stBadIdent;
          store();
          e.VarCount = c.CommittedVarCount;
          return;
        }
        const TVocabularyEntry& entry = NameEntry(word);
        const TToken named = entry.Token;
        if (named.Kind == tkUnaryOp) {  // NOT, which no operator outranks
          stack[++st] = named;
          continue;
        }
        if (named.Kind != tkKeyword && named.Kind != tkWordOp) {
          // A variables file may hold a variable named like a function that came later (LN):
          // its name is the variable, its name with a bracket after it calls the function.
          // So a function's name with a bracket after it needs no search of the variables.
          bool function = named.Kind == tkFunction;
          uint16_t var = 0;
          if (function) {
            unsigned p = pos;
            while (text[p] == ' ') ++p;
            if (text[p] != '(') function = (var = VariableNamed(e, text + mark, len, word)) == 0;
          } else {
            var = VariableNamed(e, text + mark, len, word);
          }
          if (function) {
            if (entry.ArgCount > 0) {  // the function's, without a look-up in Functions
              stack[++st] = named;
              c.ArgCounts[++c.ArgTop] = entry.ArgCount;
              state = psOpenBracket;
            } else {
              queue[++qt] = {tkNoArgument, pool};  // a zero the evaluator needs not read
              ++pool;
              queue[++qt] = named;
              state = psOperator;
            }
            continue;
          }
          if (var != 0) {
            queue[++qt] = {tkVariable, var};
            state = psOperator;
            continue;
          }
        }
        pos = mark;
      } else if (ch == '-' || ch == '+') {  // a sign, which no operator outranks
        stack[++st] = {tkUnaryOp, ch == '-' ? unNeg : unPlus};
        ++pos;
        continue;
      }
    } else if (state == psOperator) {
      TToken op;
      unsigned len = 0;
      if (kCharClass[ch] & ccOperator) {
        op = BinaryAt(text + pos, len);
        if (op.Ref == opEqual && qt == 0 && st < 0 && queue[0].Kind == tkVariable) {
          c.AssignFlag = true;
          c.AssignTarget = queue[0];
          op = {tkBinaryOp, opAssign};
        }
      } else if (ch == ')') {
        while (st >= 0 && stack[st].Kind != tkOpen) queue[++qt] = stack[st--];
        ++pos;
        if (st < 0) {
          e.CalcStatus = stBrackets;
          store();
          EndAfterFault(e);
          return;
        }
        --st;
        if (st >= 0 && stack[st].Kind == tkFunction) {
          const int left = --c.ArgCounts[c.ArgTop];
          queue[++qt] = stack[st--];
          --c.ArgTop;
          if (left != 0) {
            e.CalcStatus = left < 0 ? stFuncManyArgs : stFuncFewArgs;
            store();
            EndAfterFault(e);
            return;
          }
        }
        continue;
      } else if (ch == static_cast<unsigned char>(kEndMarker)) {
        for (; st >= 0; --st) {
          if (stack[st].Rank == 0) {  // a bracket or a function left open
            e.CalcStatus = stBrackets;
            store();
            return;
          }
          queue[++qt] = stack[st];
        }
        store();
        Evaluate(e);
        return;
      } else if (kCharClass[ch] & ccNameStart) {
        unsigned end = pos;
        const uint64_t word = ScanName(text, end);
        len = end - pos;
        if (len > unsigned(kNameMax)) {
          e.CalcStatus = stBadIdent;
          store();
          e.VarCount = c.CommittedVarCount;
          return;
        }
        op = LookUpName(word);
        if (op.Kind != tkWordOp) len = 0;
      }
      if (len != 0) {
        while (st >= 0 && stack[st].Rank >= op.Rank) queue[++qt] = stack[st--];
        stack[++st] = op;
        pos += len;
        state = psOperand;
        continue;
      }
    } else if (state == psOpenBracket && ch == '(') {
      stack[++st] = {tkOpen, 0};
      ++pos;
      state = psOperand;
      continue;
    }
    store();
    if (GeneralStep(e)) return;
    load();
  }
}

}  // namespace kc
