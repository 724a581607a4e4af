// SPDX-License-Identifier: GPL-3.0-or-later
// Evaluation of one expression into its log line, a log file calculated again, and the
// variables file with messages.
#include "cli/session.h"

#include "log/digit_groups.h"

#include "engine/answer.h"
#include "log/calc_line.h"
#include "log/log_csv.h"
#include "log/log_text.h"
#include "cli/output.h"
#include "log/log_line.h"
#include "files/file_io.h"
#include "cli/messages.h"
#include "cli/texts.h"
#include "files/varsfile.h"

namespace kc::cli {

namespace {

// The damage a refused variables file shows, in the order of the checks.
constexpr std::string_view kRefusals[] = {{}, kTooShort, kCountTooLarge, kNameTooLong};

// The log line of an over-long expression: the shown text and the message instead of an
// answer.
std::string OverlongLine(std::string_view expression) {
  std::string line = ShownText(expression, kTextMax);
  AppendMessageTail(TextTooLongMessage(), line);
  return line;
}

}  // namespace

std::string EvaluateLine(TCalcEngine& e, std::string_view expression, const AnswerSettings& s, bool cut) {
  if (cut) return OverlongLine(expression);
  const TCalcLine c = CalculateLine(e, expression, s);
  return CalcLineText(ShownText(expression, kTextMax), c);
}

void PrintLogLine(std::string_view line, bool csv, bool grouped) {
  if (!csv) {
    if (grouped) Out(GroupedLine(line, DigitGroupSeparator()));
    else Out(line);
    Out("\n");
    return;
  }
  static std::string row;  // kept from row to row
  row.clear();
  AppendCsvRow(line, row);
  Out(row);
}

bool RecalculateLog(TCalcEngine& e, const std::string& path, const AnswerSettings& s, bool csv, std::string& error,
                    bool grouped) {
  // The file is read twice, a line at a time: once to see that it is within the bounds
  // before anything is printed, then to calculate and print as many lines as were counted
  // (a file that grows meanwhile, even with this output, adds none).
  size_t lines = 0;
  LogRead read = ForEachLogLine(path, [&](std::string_view) {
    ++lines;
    return true;
  });
  std::string recalculated;  // kept from line to line
  if (read == LogRead::Ok) read = ForEachLogLine(path, [&](std::string_view line) {
    if (lines == 0) return false;
    const TLineParts p = PartsOf(line);
    if (IsCalculation(p.Kind)) {
      const std::string_view expression = line.substr(0, p.TailStart);
      recalculated.clear();
      AppendCalcLine(expression, CalculateLine(e, expression, s), recalculated);
      line = recalculated;
    }  // a report stays as it is
    PrintLogLine(ShownText(line, std::string_view::npos), csv, grouped);
    return --lines > 0;
  });
  if (read != LogRead::Ok) {
    error = std::string(Tr(kLogLoadFailed)) + Fill(read == LogRead::TooLarge ? kLogTooLarge : kCannotRead, path);
    return false;
  }
  return true;
}

bool LoadVars(TCalcEngine& e, const std::string& path, std::string& error) {
  const TVarsRead read = LoadVarsFile(path, e);
  if (read.Read.Status == ReadStatus::Failed) {
    error = std::string(Tr(kLoadFailed)) + Fill(kCannotRead, path) + ": " + SystemReason(read.Read.Error);
    return false;
  }
  if (!read.Loaded) {
    error = std::string(Tr(kLoadFailed)) + Fill(kRefusals[static_cast<size_t>(read.Refusal)], path);
    return false;
  }
  return true;
}

bool SaveVars(const TCalcEngine& e, const std::string& path, std::string& error) {
  if (const int err = SaveVarsFile(path, e, TPipes::WrittenInto); err != 0) {
    error = std::string(Tr(kSaveFailed)) + Fill(kCannotWrite, path) + ": " + SystemReason(err);
    return false;
  }
  return true;
}

}  // namespace kc::cli
