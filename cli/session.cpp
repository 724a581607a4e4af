// SPDX-License-Identifier: GPL-3.0-or-later
// Evaluation of one expression into its log line, a log file calculated again, and the
// variables file with messages.
#include "session.h"

#include "answer.h"
#include "calc_line.h"
#include "log_csv.h"
#include "log_text.h"
#include "output.h"
#include "recalc.h"
#include "cp1251.h"
#include "file_io.h"
#include "messages.h"
#include "texts.h"
#include "varsfile.h"

namespace kc::cli {

namespace {

// The damage a refused variables file shows, in the order of the checks.
constexpr std::string_view kRefusals[] = {{}, kTooShort, kCountTooLarge, kNameTooLong};

// Length of the well-formed UTF-8 sequence at the start of text, or 0 when there is none.
size_t SequenceLength(std::string_view text) {
  char32_t cp = 0;
  return DecodeUtf8At(text, 0, cp);
}

// The log line of an over-long expression: the shown text and the message instead of an
// answer.
std::string OverlongLine(std::string_view expression) {
  std::string line = ShownText(expression);
  AppendMessageTail(kTextTooLongMessage, line);
  return line;
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t count = 0; !text.empty(); ++count) {
    if (count == size_t(kTextMax)) {
      out += kCutMark;
      break;
    }
    const size_t len = SequenceLength(text);
    const auto b = static_cast<unsigned char>(text[0]);
    if (len == 1 && (b < 0x20 || b == 0x7F)) {
      // The control picture U+2400 + b, or U+2421 for DEL.
      const char picture[] = {'\xE2', '\x90', static_cast<char>(b == 0x7F ? 0xA1 : 0x80 + b)};
      out.append(picture, sizeof picture);
    } else {
      out.append(len ? text.substr(0, len) : std::string_view("?"));
    }
    text.remove_prefix(len ? len : 1);
  }
  return out;
}

std::string EvaluateLine(TCalcEngine& e, std::string_view expression, const AnswerSettings& s, bool cut) {
  if (cut) return OverlongLine(expression);
  const TCalcLine c = CalculateLine(e, expression, s);
  if (c.Kind == LineTail::ReplaceLine) return std::string(kConversionOverflowLine);
  return ShownText(expression) + Cp1251ToUtf8(c.Tail);
}

bool RecalculateLog(TCalcEngine& e, const std::string& path, const AnswerSettings& s, bool csv, std::string& error) {
  TLogText text;
  const LogRead read = ReadLogText(path, text);
  if (read != LogRead::Ok) {
    error = std::string(kLogLoadFailed) + Fill(read == LogRead::TooLarge ? kLogTooLarge : kCannotRead, path);
    return false;
  }
  TLogLines log;
  log.Assign(std::move(text));
  VarsImage start;
  EncodeVars(e, start);
  log.SetStartTable(start);
  TRecalculated out;
  Recalculate(log, 0, nullptr, s, e, {}, out);
  std::string line;
  for (size_t i = 0; i < out.Lines.Count(); ++i) {
    line.clear();
    if (csv) {
      AppendCsvRow(out.Lines.Line(i), line);
    } else {
      line.assign(out.Lines.Line(i));
      line += '\n';
    }
    Out(line);
  }
  return true;
}

bool LoadVars(TCalcEngine& e, const std::string& path, std::string& error) {
  const TVarsRead read = LoadVarsFile(path, e);
  if (read.Read.Status == ReadStatus::Failed) {
    error = std::string(kLoadFailed) + Fill(kCannotRead, path) + ": " + SystemReason(read.Read.Error);
    return false;
  }
  if (!read.Loaded) {
    error = std::string(kLoadFailed) + Fill(kRefusals[static_cast<size_t>(read.Refusal)], path);
    return false;
  }
  return true;
}

bool SaveVars(const TCalcEngine& e, const std::string& path, std::string& error) {
  if (const int err = SaveVarsFile(path, e); err != 0) {
    error = std::string(kSaveFailed) + Fill(kCannotWrite, path) + ": " + SystemReason(err);
    return false;
  }
  return true;
}

}  // namespace kc::cli
