// Evaluation of one expression into its log line, and the variables file with messages.
#include "session.h"

#include "answer.h"
#include "cp1251.h"
#include "messages.h"
#include "texts.h"
#include "varsfile.h"

namespace kc::cli {

namespace {

// The damage a refused variables file shows, in the order of the checks.
constexpr std::string_view kRefusals[] = {{}, kTooShort, kCountTooLarge, kNameTooLong};

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t len = DecodeUtf8At(text, i, cp);
    out.append(len ? text.substr(i, len) : std::string_view("?"));
    i += len ? len : 1;
  }
  return out;
}

std::string EvaluateLine(TCalcEngine& e, std::string_view expression, const AnswerSettings& s) {
  const std::string text = Utf8ToCp1251(expression);
  CalcExpression(e, std::string_view(text).substr(0, kTextMax), s.AnglesInDegrees);
  ShortString answer;
  std::string tail;
  if (LogLineTail(e.CalcStatus, e.ResultText.View(), s.AnswerBase, s.UserBase, answer, tail) == LineTail::ReplaceLine)
    return std::string(kConversionOverflowLine);
  return ValidUtf8(expression) + Cp1251ToUtf8(tail);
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
  if (const int err = WriteFileAtomically(path, image); err != 0) {
    error = std::string(kSaveFailed) + Fill(kCannotWrite, path) + ": " + SystemReason(err);
    return false;
  }
  return true;
}

}  // namespace kc::cli
