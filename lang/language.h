// SPDX-License-Identifier: GPL-3.0-or-later
// The program's language: Russian (the source language, whose texts are the program's
// own) or one of the translations built from translations/*.ts; which one the
// environment asks for; and the translation of a text by its context and source text.
// Plain C++: the engine's messages, the log's own lines and the command line are
// translated here, the windows through the toolkit from the same files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Marks a source text for Qt's lupdate without Qt (the same definition as the toolkit's).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace kc {

// A language: 0 is Russian, the others the translations in the order of their codes.
using TLanguage = uint8_t;
inline constexpr TLanguage kRussian = 0;

// How many languages there are (Russian and the translations).
size_t LanguageCount();
// A language's code ("ru", "en").
std::string_view LanguageCode(TLanguage lang);
// The language whose code begins name ("en", "en_GB.UTF-8", "ru"), or none.
std::optional<TLanguage> FindLanguage(std::string_view name);

// The language the environment asks for, as gettext reads it: the locale of messages is
// the first set of LC_ALL, LC_MESSAGES and LANG; none, "C", "POSIX" or "C.<charset>" is
// Russian. Otherwise the first language of LANGUAGE (a list separated by ":") that there
// is, else the locale's own language; a language there is no translation into is English.
// Read from the variables themselves: the locale need not be installed. get reads a
// variable (getenv when null).
TLanguage LanguageFromEnvironment(const char* (*get)(const char*) = nullptr);

// The language a kept choice stands for: "system" (or a choice not understood) the
// environment's, else the language of that code.
TLanguage LanguageOfChoice(std::string_view choice);

// The language of every text from now on (Russian at the start).
void SetLanguage(TLanguage lang);
TLanguage CurrentLanguage();

// source's translation in context into lang, or source itself (Russian, or no finished
// translation). The view stays valid for the program's run when source does.
std::string_view Translate(TLanguage lang, std::string_view context, std::string_view source);
inline std::string_view Translate(std::string_view context, std::string_view source) {
  return Translate(CurrentLanguage(), context, source);
}

// The contexts of the texts translated here.
inline constexpr std::string_view kStatusContext = "Status";  // the engine's messages
inline constexpr std::string_view kLogContext = "Log";        // the log's own lines
inline constexpr std::string_view kCliContext = "Cli";        // the command line

}  // namespace kc
