// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line answers of keshcalc, written with plain stdio (no toolkit yet). The
// toolkit's standard options are let through for the toolkit to take when the program
// starts; they are known here by a table, so that a wrong option is refused without a
// display.
#include "app/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "lang/language.h"

namespace kc {

namespace {

constexpr std::string_view kProgramContext = "Program";

constexpr const char* kHelp = QT_TRANSLATE_NOOP("Program",
    "Использование: keshcalc [--help | --version | --new-instance] [параметры Qt]\n"
    "Строковый калькулятор KeshCalc: окно, в котором выражение набирается одной\n"
    "строкой и вычисляется по Enter. Справка по языку выражений и клавишам - F1 в\n"
    "окне программы; для командной строки есть keshcalc-cli.\n"
    "\n"
    "Настройки (KeshCalc.Bin, keshcalc.conf) хранятся в ~/.config/keshcalc\n"
    "($XDG_CONFIG_HOME/keshcalc), лог и переменные сеанса и errors.log - в\n"
    "~/.local/state/keshcalc ($XDG_STATE_HOME/keshcalc). Переносной режим: если\n"
    "программа запущена в папке с файлом KeshCalc.Bin (кроме домашней папки),\n"
    "все её файлы хранятся в этой папке.\n"
    "\n"
    "Если калькулятор с той же папкой лога уже открыт, новый запуск выводит его\n"
    "окно на передний план вместо второго калькулятора.\n"
    "\n"
    "  -h, --help          показать эту справку и выйти\n"
    "      --version       показать версию и выйти\n"
    "      --new-instance  открыть ещё один калькулятор, даже если один уже открыт\n"
    "\n"
    "Стандартные параметры Qt, например -platform xcb, -style Fusion, -reverse,\n"
    "-display :1, -name ИМЯ, принимаются, как в любой программе на Qt.\n");
constexpr const char kNewInstance[] = "--new-instance";
constexpr const char kVersion[] = "keshcalc (KeshCalc) " KC_VERSION "\n";
constexpr const char* kUsageError =
    QT_TRANSLATE_NOOP("Program", "keshcalc: неизвестный параметр «%s» (справка: keshcalc --help)\n");
constexpr const char* kNoValueError =
    QT_TRANSLATE_NOOP("Program", "keshcalc: у параметра «%s» нет значения (справка: keshcalc --help)\n");

// text (a source text of the context "Program", or the version line) in the language the
// environment asks for: the answers come before the settings are read.
const char* Tr(const char* text) {
  return Translate(LanguageFromEnvironment(), kProgramContext, text).data();
}

struct TAnswer {
  const char* Option;
  const char* Text;
};
constexpr TAnswer kAnswers[] = {{"--help", kHelp}, {"-h", kHelp}, {"--version", kVersion}};

// The toolkit's standard options, spelled with one dash (the toolkit takes two as well):
// those of every program, of widget programs, and of the X11 platform.
struct TToolkitOption {
  std::string_view Name;
  bool TakesValue;    // the next argument is its value
  bool JoinedValue;   // "-style=Fusion" is taken too
};
constexpr TToolkitOption kToolkitOptions[] = {
    {"-platform", true, false},        {"-platformpluginpath", true, false},
    {"-platformtheme", true, false},   {"-plugin", true, false},
    {"-qwindowgeometry", true, false}, {"-qwindowtitle", true, false},
    {"-qwindowicon", true, false},     {"-session", true, false},
    {"-style", true, true},            {"-stylesheet", true, true},
    {"-qmljsdebugger", true, true},   {"-reverse", false, false},
    {"-testability", false, false},    {"-widgetcount", false, false},
    // The X11 platform's.
    {"-display", true, false},         {"-name", true, false},
    {"-visual", true, false},          {"-geometry", true, false},
    {"-title", true, false},           {"-icon", true, false},
    {"-nograb", false, false},         {"-dograb", false, false},
};

// How many arguments from argv[i] on make a toolkit option (1 or 2), 0 when argv[i] is none,
// or -1 when it is one whose value is missing.
int ToolkitOptionLength(int argc, const char* const* argv, int i) {
  std::string_view arg = argv[i];
  if (arg.size() < 2 || arg[0] != '-') return 0;
  if (arg[1] == '-') arg.remove_prefix(1);  // "--style" is "-style"
  for (const TToolkitOption& o : kToolkitOptions) {
    if (arg == o.Name) {
      if (!o.TakesValue) return 1;
      return i + 1 < argc ? 2 : -1;
    }
    if (o.JoinedValue && arg.size() > o.Name.size() && arg.substr(0, o.Name.size()) == o.Name &&
        arg[o.Name.size()] == '=')
      return 1;
  }
  return 0;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, bool* newInstance) {
  // The arguments that are not the toolkit's, in order.
  const char* own[2] = {nullptr, nullptr};
  int owned = 0;
  if (newInstance) *newInstance = false;
  for (int i = 1; i < argc;) {
    if (std::strcmp(argv[i], kNewInstance) == 0) {
      if (newInstance) *newInstance = true;
      ++i;
      continue;
    }
    const int length = ToolkitOptionLength(argc, argv, i);
    if (length < 0) {
      std::fprintf(stderr, Tr(kNoValueError), argv[i]);
      return 2;
    }
    if (length > 0) {
      i += length;
      continue;
    }
    if (owned < 2) own[owned] = argv[i];
    ++owned;
    ++i;
  }
  if (owned == 0) return std::nullopt;
  const TAnswer* a = std::find_if(std::begin(kAnswers), std::end(kAnswers),
                                  [&](const TAnswer& x) { return std::strcmp(own[0], x.Option) == 0; });
  const bool known = a != std::end(kAnswers);
  if (known && owned == 1) {  // the answer takes nothing after it
    const bool written = std::fputs(Tr(a->Text), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 2;
  }
  // The first argument that is not an answered option.
  std::fprintf(stderr, Tr(kUsageError), known ? own[1] : own[0]);
  return 2;
}

}  // namespace kc
