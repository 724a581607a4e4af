// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule that reads a log line back: find the mark that ends the expression, drop
// the spaces before it.
#include "log/log_line.h"

#include "engine/answer.h"
#include "lang/language.h"

namespace kc {

namespace {

// The end of the expression before a mark at `mark`: the spaces before it dropped.
uint32_t EndBefore(std::string_view line, size_t mark) {
  while (mark > 0 && line[mark - 1] == ' ') --mark;
  return uint32_t(mark);
}

// The overflow line, written in any of the languages: a log keeps its lines' wording when
// it is read in another language.
bool IsOverflowLine(std::string_view line) {
  for (size_t lang = 0; lang < LanguageCount(); ++lang)
    if (line == Translate(TLanguage(lang), kLogContext, kConversionOverflowLine)) return true;
  return false;
}

}  // namespace

TLineParts PartsOf(std::string_view line) {
  const auto size = uint32_t(line.size());
  if (IsOverflowLine(line)) return {TLineKind::Overflow, size, size};
  const size_t open = line.rfind(kMessageOpen);
  if (line.ends_with(kMessageClose) && open != std::string_view::npos && open + kMessageOpen.size() < line.size())
    return {TLineKind::Message, EndBefore(line, open + kMessageOpen.size() - 1), uint32_t(open)};
  // The rightmost "=" or "[" before the last character.
  const size_t mark = line.size() < 2 ? std::string_view::npos : line.find_last_of("=[", line.size() - 2);
  if (mark == std::string_view::npos) return {TLineKind::Report, size, size};
  if (line[mark] == '[') return {TLineKind::Report, EndBefore(line, mark), size};
  return {TLineKind::Answer, EndBefore(line, mark), uint32_t(mark)};
}

std::string_view AnswerOf(std::string_view line, const TLineParts& p) {
  return p.Kind == TLineKind::Answer ? line.substr(p.TailStart + kAnswerSeparator.size()) : std::string_view();
}

std::string_view MessageOf(std::string_view line, const TLineParts& p) {
  if (p.Kind != TLineKind::Message) return {};
  const size_t start = p.TailStart + kMessageOpen.size();
  return line.substr(start, line.size() - kMessageClose.size() - start);
}

}  // namespace kc
