// SPDX-License-Identifier: GPL-3.0-or-later
// The parser: a five-state machine that checks the grammar and turns the written order
// into postfix order in Queue, with DIM declarations and the assignment.
#include "engine/core.h"

namespace kc {

namespace {

enum ParserState : uint16_t { psOperand = 0, psOperator = 1, psOpenBracket = 2, psDeclName = 3, psDeclNext = 4 };

void Append(TCalcCore& c, const TToken& t) { c.Queue[++c.QueueTop] = t; }
void Push(TCalcCore& c, const TToken& t) { c.OpStack[++c.StackTop] = t; }
void MoveTopToQueue(TCalcCore& c) { Append(c, c.OpStack[c.StackTop--]); }

void PushBinary(TCalcCore& c) {
  const int p = OperatorPriority(c.Token);
  while (c.StackTop >= 0 && OperatorPriority(c.OpStack[c.StackTop]) >= p) MoveTopToQueue(c);
  Push(c, c.Token);
}

void PushUnary(TCalcCore& c) {
  const int p = OperatorPriority(c.Token);
  while (c.StackTop >= 0 && OperatorPriority(c.OpStack[c.StackTop]) > p) MoveTopToQueue(c);
  Push(c, c.Token);
}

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
    c.Token.Ref = opAssign;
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

}  // namespace

void ParseExpression(TCalcEngine& e) {
  TCalcCore& c = CoreOf(e);
  c.Pos = 1;
  c.State = psOperand;
  c.PoolCount = 0;
  c.QueueTop = c.StackTop = c.ArgTop = -1;
  c.AssignFlag = false;
  e.CalcStatus = stOk;
  for (;;) {
    NextToken(e);
    if (e.CalcStatus != stOk) {
      e.VarCount = c.CommittedVarCount;
      return;
    }
    switch (c.State) {
      case psOperand: StateOperand(e); break;
      case psOperator: if (StateOperator(e)) return; break;
      case psOpenBracket: StateOpenBracket(e); break;
      case psDeclName: StateDeclName(e); break;
      case psDeclNext: if (StateDeclNext(e)) return; break;
    }
  }
}

}  // namespace kc
