// SPDX-License-Identifier: GPL-3.0-or-later
// Reading argv: one table of options, each with the step that applies it. Options come
// first; "--" or the first argument that is not an option starts the expressions. After
// the first expression an argument that spells an option is a usage error until "--".
#include "cli/options.h"

#include <cctype>

#include "cli/messages.h"
#include "cli/texts.h"

namespace kc::cli {

namespace {

using ApplyFn = bool (*)(CliOptions& o, std::string_view value, std::string& error);

// Turns the argument list into CliOptions. ParseOptions finds each option's row in kOptions
// through FindLong or FindShort, settles where its value comes from and passes both to Apply,
// which checks that a needed value is there and calls the row's function. That function stores the
// setting, or fills error and returns false, which ends the parsing. Rules that involve several
// options are checked after the last argument, so they don't depend on the order of the options.
// LanguageAsked is a separate scan that reports no errors, which lets main choose a language
// before ParseOptions builds a message.
struct OptionDef {
  char Short;  // 0: none
  std::string_view Long;
  bool TakesValue;
  ApplyFn Apply;
};

// Only a is lowered, so b has to be in lower case already: "HEX" matches "hex", but nothing would
// match "Hex". The cast is needed because tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

struct ModeName {
  std::string_view Name;
  AnswerMode Mode;
};
constexpr ModeName kModes[] = {{"bin", amBin}, {"oct", amOct}, {"dec", amDec},
                               {"hex", amHex}, {"user", amUser}, {"all", amAll}};

bool SetAnswer(CliOptions& o, std::string_view value, std::string& error) {
  for (const ModeName& m : kModes)
    if (EqualsIgnoringCase(value, m.Name)) {
      o.AnswerBase = m.Mode;
      return true;
    }
  error = Fill(kBadAnswerMode, value);
  return false;
}

// At most three digits are accepted, so an accepted base is no more than 999 and the casts to
// uint16_t lose nothing. The loop keeps counting after a bad character, but ok stays false and the
// number is dropped.
bool SetUserBase(CliOptions& o, std::string_view value, std::string& error) {
  unsigned base = 0;
  bool ok = !value.empty() && value.size() <= 3;
  for (char c : value) {
    ok = ok && c >= '0' && c <= '9';
    base = base * 10 + unsigned(c - '0');
  }
  // 0 is let through without asking ValidUserBase; ParseOptions tests the stored base again when
  // the answer mode is amUser.
  if (!ok || (base != 0 && !ValidUserBase(static_cast<uint16_t>(base)))) {
    error = Fill(kBadUserBase, value);
    return false;
  }
  o.UserBase = static_cast<uint16_t>(base);
  return true;
}

// Shares its field with SetRadians, so of several -d and -r the last one counts.
bool SetDegrees(CliOptions& o, std::string_view, std::string&) {
  o.AnglesInDegrees = true;
  return true;
}
bool SetRadians(CliOptions& o, std::string_view, std::string&) {
  o.AnglesInDegrees = false;
  return true;
}
bool SetExact(CliOptions& o, std::string_view, std::string&) {
  o.ExactIntegers = true;
  return true;
}
bool SetWord(CliOptions& o, std::string_view value, std::string& error) {
  // "standard" is refused before ParseWordName sees it, with the same message as an unknown name.
  if (value == "standard" || !ParseWordName(value, o.Word)) {
    error = Fill(kBadWord, value);
    return false;
  }
  return true;
}
bool SetGroup(CliOptions& o, std::string_view, std::string&) {
  o.Group = true;
  return true;
}
// "log" clears the flag as well as being accepted, so a later --format log undoes an earlier
// --format csv.
bool SetFormat(CliOptions& o, std::string_view value, std::string& error) {
  const bool csv = EqualsIgnoringCase(value, "csv");
  if (!csv && !EqualsIgnoringCase(value, "log")) {
    error = Fill(kBadFormat, value);
    return false;
  }
  o.Csv = csv;
  return true;
}
bool SetInteractive(CliOptions& o, std::string_view, std::string&) {
  o.Interactive = true;
  return true;
}
bool SetHelp(CliOptions& o, std::string_view, std::string&) {
  o.Help = true;
  return true;
}
bool SetVersion(CliOptions& o, std::string_view, std::string&) {
  o.Version = true;
  return true;
}
bool SetLoadVars(CliOptions& o, std::string_view value, std::string&) {
  o.LoadVars = value;
  return true;
}
bool SetSaveVars(CliOptions& o, std::string_view value, std::string&) {
  o.SaveVars = value;
  return true;
}
bool SetRecalculate(CliOptions& o, std::string_view value, std::string&) {
  o.Recalculate = value;
  return true;
}
bool SetLanguageOption(CliOptions& o, std::string_view value, std::string& error) {
  const auto lang = FindLanguage(value);
  // The value has to equal the found language's code exactly, whatever other spellings
  // FindLanguage may take. LanguageAsked applies the same test.
  if (!lang || LanguageCode(*lang) != value) {
    error = Fill(kBadLanguage, value);
    return false;
  }
  o.Language = *lang;
  return true;
}

// A new option needs its function and a row here. Long names are compared whole, so abbreviations
// are unknown options. LanguageAsked spells out "--language" itself and has to follow if that name
// changes.
constexpr OptionDef kOptions[] = {
    {'b', "answer", true, SetAnswer},      {'u', "user-base", true, SetUserBase},
    {'d', "degrees", false, SetDegrees},   {'r', "radians", false, SetRadians},
    {'x', "exact-integers", false, SetExact}, {0, "word", true, SetWord},
    {0, "group", false, SetGroup},
    {0, "format", true, SetFormat},
    {0, "load-vars", true, SetLoadVars},   {0, "save-vars", true, SetSaveVars},
    {0, "recalculate", true, SetRecalculate}, {'i', "interactive", false, SetInteractive},
    {'h', "help", false, SetHelp},         {0, "version", false, SetVersion},
    {0, "language", true, SetLanguageOption},
};

const OptionDef* FindLong(std::string_view name) {
  for (const OptionDef& d : kOptions)
    if (d.Long == name) return &d;
  return nullptr;
}

const OptionDef* FindShort(char c) {
  for (const OptionDef& d : kOptions)
    if (d.Short != 0 && d.Short == c) return &d;
  return nullptr;
}

// True when arg reads as options: a known long name (with or without "=value"), or a
// cluster of known short letters, the first one that takes a value ending it.
bool SpellsOption(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  if (arg[1] == '-') {
    const size_t eq = arg.find('=');
    // For "--format=csv" eq is 8, so 6 characters from position 2 give "format"; without "=" the
    // rest of the argument is the name.
    return FindLong(arg.substr(2, eq == std::string_view::npos ? eq : eq - 2)) != nullptr;
  }
  for (size_t k = 1; k < arg.size(); ++k) {
    const OptionDef* def = FindShort(arg[k]);
    // One unknown letter makes the whole argument an expression: "-5" and "-d5" are not options
    // here, but "-b5" is, since b takes what follows as its value.
    if (def == nullptr) return false;
    if (def->TakesValue) return true;
  }
  return true;
}

// Reads arg[1], so arg needs at least two characters. Something like "-5+3" gets the kLeadingMinus
// message instead of being called an unknown option.
std::string UnknownOption(std::string_view arg) {
  const bool letter = std::isalpha(static_cast<unsigned char>(arg[1])) || arg[1] == '-';
  return Fill(letter ? kUnknownOption : kLeadingMinus, arg);
}

// Applies def with value, which must be present (and non-empty) exactly when it takes one.
bool Apply(const OptionDef& def, std::string_view shown, const char* value, CliOptions& o, std::string& error) {
  // An empty value counts as missing: "--word=" leaves value pointing at the terminating zero.
  if (def.TakesValue && (value == nullptr || *value == 0)) {
    error = Fill(kMissingValue, shown);
    return false;
  }
  return def.Apply(o, value ? value : "", error);
}

}  // namespace

std::optional<TLanguage> LanguageAsked(std::span<const char* const> args) {
  std::optional<TLanguage> asked;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--" || arg.size() < 2 || arg[0] != '-') break;
    std::string_view value;
    if (arg == "--language" && i + 1 < args.size()) value = args[++i];
    else if (arg.starts_with("--language=")) value = arg.substr(11);
    else continue;
    // The last valid code wins; an unknown one leaves the earlier choice alone.
    if (const auto lang = FindLanguage(value); lang && LanguageCode(*lang) == value) asked = lang;
  }
  return asked;
}

bool ParseOptions(std::span<const char* const> args, CliOptions& out, std::string& error) {
  size_t i = 0;
  bool optionsEnded = false;  // "--" was seen
  for (; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") {
      ++i;
      optionsEnded = true;
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') break;  // the first expression ("-" alone is one too)
    const char* next = i + 1 < args.size() ? args[i + 1] : nullptr;
    if (arg[1] == '-') {
      const size_t eq = arg.find('=');
      const std::string_view name = arg.substr(2, eq == std::string_view::npos ? eq : eq - 2);
      const OptionDef* def = FindLong(name);
      const std::string_view shown = arg.substr(0, eq);
      if (def == nullptr) {
        error = Fill(kUnknownOption, shown);
        return false;
      }
      if (eq != std::string_view::npos && !def->TakesValue) {
        error = Fill(kUnexpectedValue, shown);
        return false;
      }
      // Only the first "=" separates, so a value may contain more of them. The pointer is taken
      // before i moves on to the next argument.
      const char* value = eq != std::string_view::npos ? args[i] + eq + 1 : next;
      if (def->TakesValue && eq == std::string_view::npos && next != nullptr) ++i;
      if (!Apply(*def, shown, value, out, error)) return false;
      continue;
    }
    // A cluster of short options; one that takes a value takes the rest of the cluster
    // or, when nothing follows it, the next argument.
    for (size_t k = 1; k < arg.size(); ++k) {
      const OptionDef* def = FindShort(arg[k]);
      if (def == nullptr) {
        error = UnknownOption(arg);
        return false;
      }
      if (!def->TakesValue) {
        if (!Apply(*def, arg, nullptr, out, error)) return false;
        continue;
      }
      const std::string shown{'-', arg[k]};
      // In "-db16" d is applied first, then b takes "16"; in "-b hex" b ends the cluster and takes
      // the next argument.
      const char* value = k + 1 < arg.size() ? args[i] + k + 1 : next;
      if (k + 1 == arg.size() && next != nullptr) ++i;
      if (!Apply(*def, shown, value, out, error)) return false;
      break;
    }
  }
  for (; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && SpellsOption(arg)) {
      error = Fill(kOptionAfterExpression, arg);
      return false;
    }
    out.Expressions.emplace_back(arg);
  }
  if (!out.Recalculate.empty() && !out.Expressions.empty()) {
    error = std::string(Tr(kRecalculateWithExpressions));
    return false;
  }
  if (out.Interactive && (!out.Expressions.empty() || !out.Recalculate.empty())) {
    error = std::string(Tr(kInteractiveWithExpressions));
    return false;
  }
  // Help and version skip this check, so "-b user --help" still gets its help.
  if (!out.Help && !out.Version && out.AnswerBase == amUser && !ValidUserBase(out.UserBase)) {
    error = std::string(Tr(kUserModeWithoutBase));
    return false;
  }
  return true;
}

}  // namespace kc::cli
