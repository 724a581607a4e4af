// SPDX-License-Identifier: GPL-3.0-or-later
// Completion candidates from the engine's tables and variable table, compared in
// Windows-1251 upper case.
#include "cli/completion.h"

#include "engine/cp1251.h"
#include "engine/tables.h"

namespace kc::cli {

namespace {

// Windows-1251 upper case: Latin and Cyrillic letters, "ё".
std::string Upper(std::string_view cp1251) {
  std::string out(cp1251);
  for (char& ch : out) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || c >= 224) ch = char(c - 32);
    else if (c == 184) ch = char(168);
  }
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::vector<std::string> CompletionsOf(std::string_view line, size_t wordStart, std::string_view word,
                                       const TCalcEngine& e, std::span<const std::string_view> commands) {
  std::vector<std::string> out;
  // A command: the first word of a line that starts with ":".
  const size_t first = line.find_first_not_of(" \t");
  if (first != std::string_view::npos && line[first] == ':') {
    if (wordStart <= first)
      for (const std::string_view c : commands)
        if (StartsWith(c, word)) out.emplace_back(c);
    return out;
  }
  // Inside a number: a literal's digits ("&hFF", "&b10") or an exponent.
  if (wordStart > 0 && line[wordStart - 1] == '&') return out;
  if (!word.empty() && word[0] >= '0' && word[0] <= '9') return out;
  const std::string typed = Upper(Utf8ToCp1251(word));
  for (const TFunctionDef& f : Functions)
    if (StartsWith(f.Name, typed)) out.push_back(std::string(f.Name) + (f.ArgCount > 0 ? "(" : ""));
  for (const TKeywordDef& k : Keywords)
    if (StartsWith(k.Name, typed)) out.push_back(std::string(k.Name) + " ");
  for (const TOperatorDef& op : WordOps)
    if (StartsWith(op.Name, typed)) out.push_back(std::string(op.Name) + " ");
  if (StartsWith("NOT", typed)) out.emplace_back("NOT ");
  for (uint16_t i = 1; i <= GetVarCount(e) && i < kVarEntries; ++i) {
    const std::string_view name = e.VarTable[i].NameView();
    if (StartsWith(Upper(name), typed)) out.push_back(Cp1251ToUtf8(name));
  }
  return out;
}

}  // namespace kc::cli
