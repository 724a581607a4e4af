// SPDX-License-Identifier: GPL-3.0-or-later
// The languages' tables (generated from translations/*.ts) and their look-up.
#include "lang/language.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <span>

namespace kc {

namespace {

// The generated tables (kText, kRows, kTables) hold no pointers, so that loading the
// program relocates nothing in them: a text is its offset and size in kText.
struct TTextRef {
  uint32_t Offset, Size;
};
struct TTranslationRow {
  TTextRef Context, Source, Translation;
};
// A language: its code and its rows, First to First + Count of kRows.
struct TTranslationTable {
  char Code[8];
  uint32_t First, Count;
};

#include "lang/translation_tables.inc"

std::string_view Text(TTextRef t) { return {kText + t.Offset, t.Size}; }

std::span<const TTranslationRow> Rows(TLanguage lang) {
  return std::span(kRows).subspan(kTables[lang].First, kTables[lang].Count);
}

std::atomic<TLanguage> g_language{kRussian};

// The language part of a locale or language name: "en" of "en_US.UTF-8@euro".
std::string_view LanguagePart(std::string_view name) {
  return name.substr(0, name.find_first_of("_.@"));
}

}  // namespace

size_t LanguageCount() { return std::size(kTables); }

std::string_view LanguageCode(TLanguage lang) {
  return lang < std::size(kTables) ? std::string_view(kTables[lang].Code) : std::string_view();
}

std::optional<TLanguage> FindLanguage(std::string_view name) {
  const std::string_view code = LanguagePart(name);
  for (size_t i = 0; i < std::size(kTables); ++i)
    if (!code.empty() && std::string_view(kTables[i].Code) == code) return TLanguage(i);
  return std::nullopt;
}

TLanguage LanguageFromEnvironment(const char* (*get)(const char*)) {
  const auto read = [get](const char* name) -> std::string_view {
    const char* v = get ? get(name) : std::getenv(name);
    return v ? v : "";
  };
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (locale = read(name); !locale.empty()) break;
  if (locale.empty() || locale == "POSIX" || LanguagePart(locale) == "C") return kRussian;
  for (std::string_view list = read("LANGUAGE"); !list.empty();) {
    const size_t colon = list.find(':');
    if (const auto lang = FindLanguage(list.substr(0, colon))) return *lang;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  if (const auto lang = FindLanguage(locale)) return *lang;
  return FindLanguage("en").value_or(kRussian);
}

TLanguage LanguageOfChoice(std::string_view choice) {
  const auto lang = FindLanguage(choice);
  return lang && LanguageCode(*lang) == choice ? *lang : LanguageFromEnvironment();
}

void SetLanguage(TLanguage lang) { g_language = lang < std::size(kTables) ? lang : kRussian; }

TLanguage CurrentLanguage() { return g_language; }

std::string_view Translate(TLanguage lang, std::string_view context, std::string_view source) {
  if (lang == kRussian || lang >= std::size(kTables)) return source;
  const auto rows = Rows(lang);
  const auto key = [](const TTranslationRow& r) { return std::pair(Text(r.Context), Text(r.Source)); };
  const auto at = std::lower_bound(rows.begin(), rows.end(), std::pair(context, source),
                                   [&](const TTranslationRow& r, const auto& k) { return key(r) < k; });
  return at != rows.end() && key(*at) == std::pair(context, source) ? Text(at->Translation) : source;
}

}  // namespace kc
