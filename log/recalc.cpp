// SPDX-License-Identifier: GPL-3.0-or-later
// Recalculation: the table before the first line to calculate, then each line in turn.
#include "log/recalc.h"

#include "engine/cp1251.h"
#include "files/varsfile.h"
#include "lang/language.h"
#include "log/kept_vars.h"

namespace kc {

namespace {

// Progress is told after every this many lines.
constexpr size_t kProgressStep = 1024;

// Whether message is the engine's message of status, in any of the program's languages
// (a log keeps the wording it was written in); after the assigned message comes "X=5".
bool IsMessageOf(std::string_view message, uint16_t status, bool prefix) {
  for (size_t lang = 0; lang < LanguageCount(); ++lang) {
    const std::string_view text = Translate(TLanguage(lang), kStatusContext, StatusMessage(status));
    if (prefix ? message.starts_with(text) : message == text) return true;
  }
  return false;
}

}  // namespace

bool ChangedTheVariables(std::string_view line, const TLineParts& p) {
  const std::string_view message = MessageOf(line, p);
  return IsMessageOf(message, stDeclared, false) || IsMessageOf(message, stAssigned, true);
}

void TableBefore(const TLogLines& log, size_t row, const TAnswerOptions& o, TCalcEngine& engine) {
  DecodeVars(log.StartTable(), engine);
  log.ForEach(0, std::min(row, log.Count()), [&](size_t r, std::string_view line) {
    if (const VarsImage* table = log.TableOf(r)) {
      DecodeVars(*table, engine);
      return;
    }
    if (const VarsImage* kept = log.KeptOf(r)) ApplyKeptVars(*kept, engine);
    const TLineParts p = PartsOf(line);
    if (p.Kind == TLineKind::Message && ChangedTheVariables(line, p)) CalculateLine(engine, line.substr(0, p.TailStart), o);
  });
}

bool Recalculate(const TLogLines& log, size_t from, const std::string_view* expression, const TAnswerOptions& o,
                 TCalcEngine& engine, const TRecalcProgress& progress, TRecalculated& out) {
  out = {};
  const size_t total = log.Count() > from ? log.Count() - from : 0;
  TableBefore(log, from, o, engine);
  out.Values.reserve(total);
  out.Lines.Ends.reserve(total);
  bool stopped = false;
  log.ForEach(from, log.Count(), [&](size_t row, std::string_view line) {
    if (stopped) return;
    const size_t done = row - from;
    if (done % kProgressStep == 0 && done > 0 && progress && !progress(done, total)) {
      stopped = true;
      return;
    }
    if (const VarsImage* table = log.TableOf(row)) DecodeVars(*table, engine);
    else if (const VarsImage* kept = log.KeptOf(row)) ApplyKeptVars(*kept, engine);
    const TLineParts p = PartsOf(line);
    std::string_view calculation;
    if (row == from && expression) calculation = *expression;
    else if (IsCalculation(p.Kind)) calculation = line.substr(0, p.TailStart);
    else {
      out.Lines.Add(line);  // a report stays as it is
      out.Values.push_back(log.Value(row));
      return;
    }
    const TCalcLine c = CalculateLine(engine, calculation, o);
    AppendCalcLine(calculation, c, out.Lines.Utf8);
    out.Lines.Ends.push_back(uint32_t(out.Lines.Utf8.size()));
    out.Values.push_back(c.Value);
  });
  if (!stopped && progress) stopped = !progress(total, total);
  return !stopped;
}

}  // namespace kc
