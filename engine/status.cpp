// SPDX-License-Identifier: GPL-3.0-or-later
// The status codes' messages, in UTF-8 for the edges and in Windows-1251 for the
// engine's own texts (converted at compile time).
#include <array>

#include "engine/types.h"

namespace kc {

namespace {

// Serves each status message from one of two parallel tables, both indexed by the numeric status
// code, so the entries must stay in the order of the Status values. The second table is derived
// from this one during constant evaluation, one byte per character, so a text is edited only here.
// The two lookup functions check the code against kStatusCount and return views into these static
// tables, so nothing is allocated and the views stay valid.
constexpr std::array<std::string_view, kStatusCount> kMessages{{
    "",
    QT_TRANSLATE_NOOP("Status", "Ошибка при записи дробного числа"),
    QT_TRANSLATE_NOOP("Status", "Неизвестный символ"),
    QT_TRANSLATE_NOOP("Status", "Неизвестный идентификатор"),
    QT_TRANSLATE_NOOP("Status", "Ожидалась лексема другого типа"),
    QT_TRANSLATE_NOOP("Status", "Неожиданный конец выражения"),
    QT_TRANSLATE_NOOP("Status", "Неверно расставлены скобки"),
    QT_TRANSLATE_NOOP("Status", "Попытка деления на ноль"),
    QT_TRANSLATE_NOOP("Status", "Неизвестная ошибка в ходе вычисления"),
    QT_TRANSLATE_NOOP("Status", "Индекс стека меньше нуля"),
    QT_TRANSLATE_NOOP("Status", "Не хватает операндов"),
    QT_TRANSLATE_NOOP("Status", "Не удалось привести число с плавающей точкой к целому типу"),
    QT_TRANSLATE_NOOP("Status", "Ошибка при записи расширенной команды"),
    QT_TRANSLATE_NOOP("Status", "Ошибка при записи числа в используемой системе счисления"),
    QT_TRANSLATE_NOOP("Status", "Попытка извлечь корень из отрицательного значения"),
    QT_TRANSLATE_NOOP("Status", "Дополнительная система счисления не определена"),
    QT_TRANSLATE_NOOP("Status", "Найдены лишние операнды"),
    QT_TRANSLATE_NOOP("Status", "Идентификатор с таким именем уже используется"),
    QT_TRANSLATE_NOOP("Status", "Ожидалась скобка"),
    QT_TRANSLATE_NOOP("Status", "Ошибка при записи идентификатора"),
    QT_TRANSLATE_NOOP("Status", "Переполнение"),
    QT_TRANSLATE_NOOP("Status", "Результат слишком мал, и не может быть вычислен"),
    QT_TRANSLATE_NOOP("Status", "Достигнуто предельное количество переменных"),
    QT_TRANSLATE_NOOP("Status", "Функции не хватает операндов"),
    QT_TRANSLATE_NOOP("Status", "Функции переданы лишние операнды"),
    QT_TRANSLATE_NOOP("Status", "Объявлено"),
    QT_TRANSLATE_NOOP("Status", "Присвоено "),
    QT_TRANSLATE_NOOP("Status", "Попытка вычислить логарифм нуля или отрицательного значения"),
    QT_TRANSLATE_NOOP("Status", "Аргумент вне области определения функции"),
}};

// ASCII and the Cyrillic letters А..я, Ё, ё: all the messages use.
struct Cp1251Text {
  // Room for 128 characters; a longer message would index past the end during constant evaluation
  // and stop the build.
  std::array<char, 128> Chars{};
  size_t Len = 0;
};

// Decodes one- and two-byte UTF-8 sequences only, then maps each code point to its single byte.
constexpr Cp1251Text ToCp1251(std::string_view s) {
  Cp1251Text t;
  for (size_t i = 0; i < s.size();) {
    unsigned c = static_cast<unsigned char>(s[i]);
    unsigned cp;
    if (c < 0x80) { cp = c; i += 1; }
    else { cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu); i += 2; }
    // А..я are contiguous in both encodings, so one offset serves them; Ё and ё lie outside that
    // run. Reaching the throw is not a constant expression, so an unsupported character fails the
    // build.
    unsigned b = cp < 0x80 ? cp
                 : cp >= 0x410 && cp <= 0x44F ? cp - 0x410 + 0xC0
                 : cp == 0x401 ? 0xA8
                 : cp == 0x451 ? 0xB8
                 : throw "message character outside the table";
    t.Chars[t.Len++] = static_cast<char>(b);
  }
  return t;
}

constexpr auto kMessagesCp1251 = [] {
  std::array<Cp1251Text, kStatusCount> out{};
  for (size_t i = 0; i < kStatusCount; ++i) out[i] = ToCp1251(kMessages[i]);
  return out;
}();

}  // namespace

std::string_view StatusMessage(uint16_t status) {
  return status < kStatusCount ? kMessages[status] : std::string_view{};
}

std::string_view StatusMessageCp1251(uint16_t status) {
  if (status >= kStatusCount) return {};
  // Must be a reference: a view into a local copy would dangle after the return.
  const Cp1251Text& t = kMessagesCp1251[status];
  // The length is passed explicitly because Chars is zero-padded to its full size.
  return {t.Chars.data(), t.Len};
}

}  // namespace kc
