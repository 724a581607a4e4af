// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line answers of keshcalc, written with plain stdio (no toolkit yet).
#include "app/command_line.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>

namespace kc {

namespace {

constexpr const char kHelp[] =
    "Использование: keshcalc [--help | --version]\n"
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
    "  -h, --help     показать эту справку и выйти\n"
    "      --version  показать версию и выйти\n";
constexpr const char kVersion[] = "keshcalc (KeshCalc) " KC_VERSION "\n";
constexpr const char kUsageError[] = "keshcalc: неизвестный параметр «%s» (справка: keshcalc --help)\n";

struct TAnswer {
  const char* Option;
  const char* Text;
};
constexpr TAnswer kAnswers[] = {{"--help", kHelp}, {"-h", kHelp}, {"--version", kVersion}};

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
  if (argc < 2) return std::nullopt;
  const TAnswer* a = std::find_if(std::begin(kAnswers), std::end(kAnswers),
                                  [&](const TAnswer& x) { return std::strcmp(argv[1], x.Option) == 0; });
  const bool known = a != std::end(kAnswers);
  if (known && argc == 2) {  // the answer takes nothing after it
    const bool written = std::fputs(a->Text, stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 2;
  }
  // The first argument that is not an answered option.
  std::fprintf(stderr, kUsageError, known ? argv[2] : argv[1]);
  return 2;
}

}  // namespace kc
