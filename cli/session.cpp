// Evaluation of one expression into its log line, and the variables file with messages.
#include "session.h"

#include "answer.h"
#include "cp1251.h"
#include "messages.h"
#include "texts.h"
#include "varsfile.h"

namespace kc::cli {

namespace {

// Length of the well-formed UTF-8 sequence at the start of s, or 0 when there is none.
size_t SequenceLength(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  const size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || len > s.size()) return 0;
  char32_t cp = len == 1 ? b : b & (0x7Fu >> len);
  for (size_t k = 1; k < len; ++k) {
    const auto t = static_cast<unsigned char>(s[k]);
    if ((t & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (t & 0x3Fu);
  }
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return len;
}

// The damage a refused variables file shows, in the order of the checks.
constexpr std::string_view kRefusals[] = {{}, kTooShort, kCountTooLarge, kNameTooLong};

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t len = SequenceLength(text);
    out.append(len ? text.substr(0, len) : std::string_view("?"));
    text.remove_prefix(len ? len : 1);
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
