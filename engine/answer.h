// SPDX-License-Identifier: GPL-3.0-or-later
// What the log shows after a calculation: the answer text in the chosen answer mode,
// the message text of a status, and the end of the log line. Answer texts are
// Windows-1251, cut at 255 characters; the callers put their own expression text (the
// whole of it, as typed) before the end of the line.
#pragma once

#include <string>
#include <string_view>

#include "engine/types.h"
#include "engine/word.h"

namespace kc {

// Answer modes (AnswerBase).
enum AnswerMode : uint8_t { amBin = 0, amOct = 1, amDec = 2, amHex = 3, amUser = 4, amAll = 5 };

// The log line that replaces the answer when a conversion into another base fails (UTF-8).
inline constexpr std::string_view kConversionOverflowLine = QT_TRANSLATE_NOOP("Log", "Переполнение при переводе в другую систему счисления");
// The message (UTF-8) that replaces the answer of an expression longer than kTextMax
// characters: the engine would see only its beginning, so it is not evaluated.
inline constexpr std::string_view kTextTooLongMessage = QT_TRANSLATE_NOOP("Log", "Выражение длиннее 255 символов");

// Separators of the log line formats.
inline constexpr std::string_view kAnswerSeparator = "=";
inline constexpr std::string_view kMessageOpen = "  [";
inline constexpr std::string_view kMessageClose = "]";
// The All mode's list of the other bases after the decimal text: " (…b, …o, …h, …u)".
inline constexpr std::string_view kListOpen = " (";
inline constexpr std::string_view kListSeparator = ", ";
inline constexpr std::string_view kListClose = ")";

// The letter written after the digits of an answer in another base, that base (0: the
// user base), the answer mode that writes it alone, and whether that mode's answer ends
// in a space (the Oct and user-base answers do).
struct TBaseMark {
  char Mark;
  uint16_t Base;
  uint8_t Mode;
  bool Spaced;
};
inline constexpr TBaseMark kBaseMarks[] = {
    {'b', 2, amBin, false},
    {'o', 8, amOct, true},
    {'h', 16, amHex, false},
    {'u', 0, amUser, true},
};

// The entry of kBaseMarks with mark c, or nullptr.
inline constexpr const TBaseMark* FindBaseMark(char c) {
  for (const TBaseMark& m : kBaseMarks)
    if (m.Mark == c) return &m;
  return nullptr;
}

// How "Копировать ответ" writes an answer: as the log shows it (FFh), as a C literal
// (0xFF, 0b1010, 0o17), as a Basic literal (&HFF, &B1010, &O17) or as digits alone (FF).
enum class TCopyStyle : uint8_t { AsShown = 0, C = 1, Basic = 2, Digits = 3 };
inline constexpr int kCopyStyleCount = 4;

// An answer as a log line shows it, written in style. The base is read from the answer's
// mark (b, o, h, u); an All-mode answer gives its decimal part; a decimal answer is the same
// in every style; the trailing space of the Oct and user-base texts is dropped. A user-base
// answer has no C literal: its C style is the digits alone.
std::string StyledAnswer(std::string_view answer, TCopyStyle style);

// The answer as a log line shows it, written again from value, the full result it was
// written from, when that is an integer of magnitude below 2^64: all its digits in the base
// the answer's mark names (decimal without one; an All-mode answer gives its decimal part).
// In a chosen word the other bases write the word's bit pattern. False, out untouched, for
// any other value or answer.
bool ExactAnswerText(std::string_view answer, Real value, uint16_t userBase, std::string& out,
                     TWordSize word = {});

// Every decimal digit of value when it is an integer of magnitude below 2^64 (as exact
// integers write it); false, out untouched, otherwise.
bool ExactDecimalText(Real value, ShortString& out);

// The answer text of a successful result. Conversions into other bases start from the
// number read back from resultText. A mode above 5, or the user base mode without a
// user base (2..36), writes the decimal answer. In a chosen word the other bases write the
// word's bit pattern of an integer part from -2^63 up to 2^64 - 1 (a value outside the word
// wraps as the word does). False on a conversion overflow.
bool FormatAnswer(std::string_view resultText, uint8_t answerBase, uint16_t userBase, ShortString& out,
                  TWordSize word = {});

// The same with exact integers: the other bases write result itself when it is an
// integer of magnitude below 2^64, and the number read back from resultText otherwise.
// The decimal text is resultText either way.
bool FormatAnswerExact(std::string_view resultText, Real result, uint8_t answerBase, uint16_t userBase,
                       ShortString& out, TWordSize word = {});

// The answer text for a status 1..26: its message; for 26 "Присвоено " and resultText.
void MessageAnswer(uint16_t status, std::string_view resultText, ShortString& out);

// Appends "  [", message and "]" to out: how a log line with a message instead of an
// answer ends. Only the brackets are added, so message may be Windows-1251 or UTF-8.
void AppendMessageTail(std::string_view message, std::string& out);

// How a calculation's log line ends.
enum class LineTail : uint8_t { Answer, Message, ReplaceLine };

// The end of the log line of a calculation with status and resultText: answer receives
// the answer text (status 0) or the message, tail (Windows-1251) what follows the
// expression text: "=answer" (Answer) or "  [message]" (Message). ReplaceLine: the
// conversion into another base overflowed and kConversionOverflowLine is the whole line.
// With exact (the result's full value: exact integers), an integer answer below 2^64 in
// magnitude is written with every digit, in decimal too, and the other bases as
// FormatAnswerExact writes them. word is the word the other bases write in; a chosen word
// writes them from value (the full value) when exact is not given.
LineTail LogLineTail(uint16_t status, std::string_view resultText, uint8_t answerBase, uint16_t userBase,
                     ShortString& answer, std::string& tail, const Real* exact = nullptr, TWordSize word = {},
                     const Real* value = nullptr);

// True for a user base that answers and "&U" literals can use.
inline bool ValidUserBase(uint16_t base) { return base >= 2 && base <= 36; }

}  // namespace kc
