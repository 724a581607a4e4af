// SPDX-License-Identifier: GPL-3.0-or-later
// Kept variables: the change a removed line made, as the difference of the tables before
// and after it, and the stand-in start table of a shortened log.
#include "log/kept_vars.h"

#include <set>
#include <string>

#include "log/recalc.h"

namespace kc {

namespace {

// The table index of name in e, or 0.
uint16_t IndexOf(const TCalcEngine& e, std::string_view name) {
  for (uint16_t i = 1; i <= e.VarCount && i < kVarEntries; ++i)
    if (e.VarTable[i].NameView() == name) return i;
  return 0;
}

bool SameValue(Real a, Real b) {
  VarsImage x{}, y{};
  PutExtended(x.data(), a);
  PutExtended(y.data(), b);
  return std::equal(x.begin(), x.begin() + kVarValueSize, y.begin());
}

// Appends v to e's table (while there is room).
void AddVar(TCalcEngine& e, const TVariable& v) {
  if (e.VarCount >= kVarMax) return;
  e.VarTable[e.VarCount + 1] = v;
  SetVarCount(e, uint16_t(e.VarCount + 1));
}

// Whether line row changed the variables, so that removing it needs a look.
bool MayChangeVariables(const TLogLines& log, size_t row) {
  if (log.TableOf(row) || log.KeptOf(row)) return true;
  const TLineParts p = log.Parts(row);
  return p.Kind == TLineKind::Message && ChangedTheVariables(log.Line(row), p);
}

}  // namespace

void ApplyKeptVars(const VarsImage& kept, TCalcEngine& engine) {
  TCalcEngine k;
  EngineInit(k);
  if (DecodeVars(kept, k) != VarsLoad::Ok) return;
  for (uint16_t i = 1; i <= k.VarCount; ++i) {
    const TVariable& v = k.VarTable[i];
    if (const uint16_t at = IndexOf(engine, v.NameView())) engine.VarTable[at].Value = v.Value;
    else AddVar(engine, v);
  }
}

void RemoveKeepingVariables(TLogLines& log, size_t row, const TAnswerOptions& o) {
  if (row >= log.Count()) return;
  if (!MayChangeVariables(log, row)) {
    log.Remove(row);
    return;
  }
  TCalcEngine before, after;
  EngineInit(before);
  EngineInit(after);
  TableBefore(log, row, o, before);
  TableBefore(log, row + 1, o, after);
  const size_t next = row + 1;
  VarsImage keep{};
  if (row == 0 || log.TableOf(row)) {
    // A start or a load: the line after it starts from the whole table, its own kept
    // variables set on top.
    if (const VarsImage* own = log.KeptOf(next)) ApplyKeptVars(*own, after);
    EncodeVars(after, keep);
    log.Remove(row);
    if (row == 0) log.SetStartTable(keep);
    else if (!log.TableOf(row)) log.SetTable(row, keep);
    return;
  }
  // What the line changed: the variables of after that before lacks or holds otherwise,
  // then those kept for the next line already.
  TCalcEngine change;
  EngineInit(change);
  for (uint16_t i = 1; i <= after.VarCount; ++i) {
    const TVariable& v = after.VarTable[i];
    const uint16_t at = IndexOf(before, v.NameView());
    if (at == 0 || !SameValue(before.VarTable[at].Value, v.Value)) AddVar(change, v);
  }
  if (const VarsImage* own = log.KeptOf(next)) ApplyKeptVars(*own, change);
  const bool nextLoads = log.TableOf(next) != nullptr;
  log.Remove(row);
  if (change.VarCount == 0 || nextLoads) return;
  EncodeVars(change, keep);
  log.SetKept(row, keep);
}

VarsImage StandInStartTable(const TLogLines& log, const VarsImage& now) {
  // The names the lines declare: each declaration calculated again in an empty table.
  std::set<std::string> declared;
  TCalcEngine scratch;
  EngineInit(scratch);
  log.ForEach(0, log.Count(), [&](size_t, std::string_view line) {
    const TLineParts p = PartsOf(line);
    if (p.Kind != TLineKind::Message || !ChangedTheVariables(line, p)) return;
    SetVarCount(scratch, 0);
    CalculateLine(scratch, line.substr(0, p.TailStart), {});
    for (uint16_t i = 1; i <= scratch.VarCount; ++i) declared.emplace(scratch.VarTable[i].NameView());
  });
  TCalcEngine all, start;
  EngineInit(all);
  EngineInit(start);
  DecodeVars(now, all);
  for (uint16_t i = 1; i <= all.VarCount; ++i)
    if (!declared.contains(std::string(all.VarTable[i].NameView()))) AddVar(start, all.VarTable[i]);
  VarsImage image{};
  EncodeVars(start, image);
  return image;
}

}  // namespace kc
