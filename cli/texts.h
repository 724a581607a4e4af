// SPDX-License-Identifier: GPL-3.0-or-later
// The user-visible texts of keshcalc-cli: help, version and the one-line error messages.
// Messages with "%1" take one argument (an option, a value or a file name). An
// over-long expression gets the window's own message (kTextTooLongMessage).
#pragma once

#include <string_view>

#include "lang/language.h"

namespace kc::cli {

// Compile-time Russian source texts for the command line's output and errors. QT_TRANSLATE_NOOP
// only marks a literal for translation under the context "Cli" and these constants are fixed at
// compile time, so the code that shows a text has to look up its translation at run time and put
// the argument in place of "%1". The program name and the version text are not marked, so they
// read the same in both languages. A new marked text also has to be added by hand to
// kTranslatedTexts, or the test that walks that list never sees it.
inline constexpr std::string_view kProgramName = "keshcalc-cli";

// The adjacent literals join into one string, so the whole help is a single translation entry, and
// changing one character changes the source text its translation belongs to. Limits and accepted
// words are written out here as plain text (255 characters, bases 2 to 36, the answer modes, the
// word sizes) and several recur in the error messages below, so they have to be changed together.
// For the word wrap it describes, 8u takes results modulo 2^8: 256 becomes 0. The text ends with
// its own line feed, which the error messages do not have.
inline constexpr std::string_view kHelpText =
    QT_TRANSLATE_NOOP("Cli", "Использование: keshcalc-cli [ПАРАМЕТРЫ] [ВЫРАЖЕНИЕ ...]\n"
    "  или:         keshcalc-cli [ПАРАМЕТРЫ] --recalculate ФАЙЛ.KCL\n"
    "  или:         keshcalc-cli [ПАРАМЕТРЫ] [-i]\n"
    "Строковый калькулятор KeshCalc для командной строки. Вычисляет каждое\n"
    "ВЫРАЖЕНИЕ по порядку, а если выражений нет, то каждую строку стандартного\n"
    "ввода; строки кончаются LF, CR LF или CR, а пустые строки и строки из одних\n"
    "пробелов и табуляций пропускаются. Объявленные переменные и их значения\n"
    "сохраняются от выражения к выражению. Для каждого выражения печатается строка\n"
    "лога калькулятора: выражение=ответ или выражение  [сообщение]. Выражение\n"
    "длиннее 255 символов не вычисляется: оно показывается первыми 255 символами и\n"
    "многоточием с сообщением. Управляющие символы выражения показываются значками:\n"
    "␊ (перевод строки), ␍, ␉ и т. п.\n"
    "\n"
    "Если выражений нет, а стандартный ввод — терминал (или задан -i), это\n"
    "диалог: приглашение \"> \", правка строки как в readline, история (вверх,\n"
    "вниз, Ctrl+R), Tab дополняет имена функций, слов и переменных, Ctrl+C\n"
    "бросает строку, Ctrl+D завершает работу. Диалог — тот же сеанс, что в окне\n"
    "калькулятора: его лог (session.kcl) и переменные (session.kcv) в папке\n"
    "состояния, если в окне включено «Сохранять лог и переменные». Строки,\n"
    "начинающиеся с \":\", — команды окна (:hex, :deg, :clear, :recalc,\n"
    ":loadvars ФАЙЛ, ...); их список даёт :help. Цвета — только на цветном\n"
    "терминале и без переменной NO_COLOR.\n"
    "\n"
    "  -b, --answer РЕЖИМ     система счисления ответа: bin, oct, dec\n"
    "                         (по умолчанию), hex, user или all\n"
    "  -u, --user-base N      дополнительная система счисления: 0 (нет,\n"
    "                         по умолчанию) или от 2 до 36; в ней же\n"
    "                         читаются числа &U\n"
    "  -x, --exact-integers   целые ответы по модулю меньше 2^64 — всеми цифрами,\n"
    "                         по полному результату, а не 15 знаками: в десятичной\n"
    "                         системе и в других системах счисления\n"
    "      --group            цифры ответов в строках лога группами: по три\n"
    "                         в десятичной и восьмеричной системах, по четыре\n"
    "                         в двоичной и шестнадцатеричной (только для чтения;\n"
    "                         CSV и файлы без разделителей)\n"
    "      --word СЛОВО       слово операций AND, OR, XOR, NOT, SHL, SHR, ROL, ROR\n"
    "                         и ответов в других системах счисления: 8, 16, 32\n"
    "                         или 64 бита, с буквой s (со знаком, по умолчанию)\n"
    "                         или u (без знака): 8u, 64s; результат за пределами\n"
    "                         слова переносится по модулю 2^N, как в самом слове.\n"
    "                         Без параметра: 32 бита со знаком, NOT — 64 бита,\n"
    "                         ответы в других системах — со знаком минус\n"
    "      --format ФОРМАТ    log — строки лога (по умолчанию) или csv — строка\n"
    "                         заголовка expression,answer,message и по строке CSV\n"
    "                         (RFC 4180, UTF-8, CR LF) на выражение\n"
    "  -d, --degrees          углы в градусах\n"
    "  -r, --radians          углы в радианах (по умолчанию)\n"
    "      --load-vars ФАЙЛ   загрузить переменные из файла перед первым выражением\n"
    "      --save-vars ФАЙЛ   сохранить переменные в файл после последнего выражения\n"
    "      --recalculate ФАЙЛ напечатать лог из файла лога (.KCL), вычислив заново\n"
    "                         по порядку каждую строку с выражением; остальные\n"
    "                         строки (сообщения о файлах) печатаются как есть.\n"
    "                         Вычисление начинается с пустой таблицы переменных\n"
    "                         (или с --load-vars); выражения при этом не пишутся\n"
    "      --language ЯЗЫК    язык сообщений: ru (русский) или en (английский);\n"
    "                         по умолчанию — язык окружения (LANGUAGE, LC_ALL,\n"
    "                         LC_MESSAGES, LANG), а без него — русский\n"
    "  -i, --interactive      диалог, даже если стандартный ввод — не терминал\n"
    "  -h, --help             показать эту справку и выйти\n"
    "      --version          показать версию и выйти\n"
    "      --                 конец параметров: дальше только выражения, даже\n"
    "                         начинающиеся с \"-\"\n"
    "Параметры пишутся перед выражениями; параметр после выражения — ошибка,\n"
    "если перед ним нет \"--\".\n"
    "\n"
    "Код возврата 0, если все выражения вычислены (ошибка в выражении — это строка\n"
    "лога, а не сбой), и 2 при неверном параметре, ошибке файла переменных или\n"
    "файла лога, ошибке чтения ввода и записи вывода и нехватке памяти.\n");

// Spells the program name out instead of using kProgramName, so a rename has to touch both, as
// well as the help and kUnknownOption. Like the help, it carries its own line feed.
inline constexpr std::string_view kVersionText = "keshcalc-cli (KeshCalc) 2.0\n";

inline constexpr std::string_view kUnknownOption = QT_TRANSLATE_NOOP("Cli", "неизвестный параметр «%1» (справка: keshcalc-cli --help)");
// Covers an expression taken for an option because of its first character: -2+3 has to be given as
// -- -2+3.
inline constexpr std::string_view kLeadingMinus =
    QT_TRANSLATE_NOOP("Cli", "неизвестный параметр «%1»: выражение, начинающееся с \"-\", пишите после \"--\"");
// Here "%1" is the option, since there is no value to show; the messages about wrong values below
// put the rejected value there instead.
inline constexpr std::string_view kMissingValue = QT_TRANSLATE_NOOP("Cli", "параметру «%1» нужно значение");
// Applies only while no "--" came before: after it, an argument such as -5 is one more expression
// and not a misplaced option.
inline constexpr std::string_view kOptionAfterExpression =
    QT_TRANSLATE_NOOP("Cli", "параметр «%1» после выражения: параметры пишите перед выражениями, а выражение, "
    "начинающееся с \"-\", — после \"--\"");
// The reverse of kMissingValue, for a plain switch such as --group; "%1" is the switch, not the
// value given to it.
inline constexpr std::string_view kUnexpectedValue = QT_TRANSLATE_NOOP("Cli", "параметр «%1» не принимает значения");
// The six words correspond to the answer modes amBin to amAll, so a new mode needs its word here
// and in the help.
inline constexpr std::string_view kBadAnswerMode =
    QT_TRANSLATE_NOOP("Cli", "неверный режим ответа «%1»: допустимы bin, oct, dec, hex, user, all");
// The letter may be left out: the help makes s the default, so 8 means the same as 8s.
inline constexpr std::string_view kBadWord =
    QT_TRANSLATE_NOOP("Cli", "неверное слово «%1»: допустимы 8, 16, 32, 64, с буквой s или u (64u)");
inline constexpr std::string_view kBadFormat = QT_TRANSLATE_NOOP("Cli", "неверный формат вывода «%1»: допустимы log и csv");
inline constexpr std::string_view kBadLanguage =
    QT_TRANSLATE_NOOP("Cli", "неверный язык «%1»: допустимы ru (русский) и en (английский)");
// 0 stands for no user base and is allowed here although ValidUserBase accepts only 2 to 36; 1 and
// 37 are the nearest values refused.
inline constexpr std::string_view kBadUserBase =
    QT_TRANSLATE_NOOP("Cli", "неверная дополнительная система счисления «%1»: допустимы 0 и числа от 2 до 36");
// FormatNumber silently writes a decimal answer when the user mode has no valid base, so without
// this message the user would not learn why the mode had no effect. The all mode needs no such
// message, as it just leaves the user base out of its list.
inline constexpr std::string_view kUserModeWithoutBase =
    QT_TRANSLATE_NOOP("Cli", "Дополнительная система счисления не определена: для режима ответа user задайте --user-base от 2 до 36");

// Takes no argument: the expressions come from the log file itself, so any others beside it have
// no place in the order of calculation.
inline constexpr std::string_view kRecalculateWithExpressions =
    QT_TRANSLATE_NOOP("Cli", "параметр --recalculate пересчитывает файл лога: выражения рядом с ним не пишутся");
// One text for two conflicts, -i with expressions and -i with --recalculate.
inline constexpr std::string_view kInteractiveWithExpressions =
    QT_TRANSLATE_NOOP("Cli", "параметр -i (--interactive) начинает диалог: выражения и --recalculate рядом с ним не пишутся");
// Ends in a colon and a space because the reason is meant to follow directly; a translation has to
// keep both.
inline constexpr std::string_view kLogLoadFailed = QT_TRANSLATE_NOOP("Cli", "Ошибка при загрузке лога: ");
// Both limits are part of the text and only the file name is filled in, so a changed limit needs a
// new text and a new translation. 256 MiB is 268435456 bytes.
inline constexpr std::string_view kLogTooLarge = QT_TRANSLATE_NOOP("Cli", "файл «%1» длиннее 1000000 строк или 256 МиБ");
// An opening for a reason, like kLogLoadFailed, with the same trailing space.
inline constexpr std::string_view kLoadFailed = QT_TRANSLATE_NOOP("Cli", "Ошибка при загрузке переменных: ");
inline constexpr std::string_view kSaveFailed = QT_TRANSLATE_NOOP("Cli", "Ошибка при сохранении переменных: ");
inline constexpr std::string_view kCannotRead = QT_TRANSLATE_NOOP("Cli", "не удалось прочитать «%1»");
inline constexpr std::string_view kCannotWrite = QT_TRANSLATE_NOOP("Cli", "не удалось записать «%1»");
// States a minimum and not an exact size: a file of 5153 bytes or more does not match this
// message.
inline constexpr std::string_view kTooShort = QT_TRANSLATE_NOOP("Cli", "файл «%1» повреждён: он короче 5153 байт");
// 100 variables are still allowed; 101 is the first count this describes.
inline constexpr std::string_view kCountTooLarge = QT_TRANSLATE_NOOP("Cli", "файл «%1» повреждён: число переменных больше 100");
// A name of 40 characters still fits; 41 is the first length refused.
inline constexpr std::string_view kNameTooLong = QT_TRANSLATE_NOOP("Cli", "файл «%1» повреждён: имя переменной длиннее 40 символов");

// The reason given for an error code that the reasons table does not name.
inline constexpr std::string_view kUnknownReason = QT_TRANSLATE_NOOP("Cli", "системная ошибка с кодом %1");

// Has no "%1", as a standard stream has no file name to report. By the help, failures of reading,
// writing and memory end with code 2, while an error inside an expression is only a log line and
// leaves the code 0.
inline constexpr std::string_view kStdinFailed = QT_TRANSLATE_NOOP("Cli", "ошибка чтения стандартного ввода");
inline constexpr std::string_view kStdoutFailed = QT_TRANSLATE_NOOP("Cli", "ошибка записи в стандартный вывод");
inline constexpr std::string_view kOutOfMemory = QT_TRANSLATE_NOOP("Cli", "недостаточно памяти: работа прервана");

// Every text above that is translated, for the test that finds each one translated.
inline constexpr std::string_view kTranslatedTexts[] = {
    kHelpText, kUnknownOption, kLeadingMinus, kMissingValue, kOptionAfterExpression,
    kUnexpectedValue, kBadAnswerMode, kBadWord, kBadFormat, kBadLanguage, kBadUserBase, kUserModeWithoutBase,
    kRecalculateWithExpressions, kInteractiveWithExpressions, kLogLoadFailed, kLogTooLarge,
    kLoadFailed, kSaveFailed, kCannotRead, kCannotWrite, kTooShort, kCountTooLarge, kNameTooLong,
    kUnknownReason, kStdinFailed, kStdoutFailed, kOutOfMemory,
};

}  // namespace kc::cli
