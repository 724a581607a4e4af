// SPDX-License-Identifier: GPL-3.0-or-later
// Evaluation of one expression into its log line, and the variables file with messages.
#include "session.h"

#include "answer.h"
#include "cp1251.h"
#include "file_io.h"
#include "messages.h"
#include "texts.h"
#include "varsfile.h"

namespace kc::cli {

namespace {

// The damage a refused variables file shows, in the order of the checks.
constexpr std::string_view kRefusals[] = {{}, kTooShort, kCountTooLarge, kNameTooLong};

// The log line of an over-long expression: the shown text and the message instead of an
// answer.
std::string OverlongLine(std::string_view expression) {
  std::string line = ShownText(expression, kTextMax);
  AppendMessageTail(kTextTooLongMessage, line);
  return line;
}

}  // namespace

std::string EvaluateLine(TCalcEngine& e, std::string_view expression, const AnswerSettings& s, bool cut) {
  if (cut) return OverlongLine(expression);
  const std::string text = Utf8ToCp1251(expression);  // one byte per character
  if (text.size() > size_t(kTextMax)) return OverlongLine(expression);
  CalcExpression(e, text, s.AnglesInDegrees);
  ShortString answer;
  std::string tail;
  Real value = 0;
  const Real* exact = s.ExactIntegers && ResultValue(e, value) ? &value : nullptr;
  if (LogLineTail(e.CalcStatus, e.ResultText.View(), s.AnswerBase, s.UserBase, answer, tail, exact) ==
      LineTail::ReplaceLine)
    return std::string(kConversionOverflowLine);
  return ShownText(expression, kTextMax) + Cp1251ToUtf8(tail);
}

bool LoadVarsFile(TCalcEngine& e, const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  const ReadResult read = ReadFileBytes(path, kVarsFileSize, bytes);
  if (read.Status == ReadStatus::Failed) {
    error = std::string(kLoadFailed) + Fill(kCannotRead, path) + ": " + SystemReason(read.Error);
    return false;
  }
  const VarsLoad outcome = DecodeVars(bytes, e);
  if (outcome != VarsLoad::Ok) {
    error = std::string(kLoadFailed) + Fill(kRefusals[static_cast<size_t>(outcome)], path);
    return false;
  }
  return true;
}

bool SaveVarsFile(const TCalcEngine& e, const std::string& path, std::string& error) {
  VarsImage image;
  EncodeVars(e, image);
  if (const int err = WriteFileAtomically(path, image, TPipes::WrittenInto); err != 0) {
    error = std::string(kSaveFailed) + Fill(kCannotWrite, path) + ": " + SystemReason(err);
    return false;
  }
  return true;
}

}  // namespace kc::cli
