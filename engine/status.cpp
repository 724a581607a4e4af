// SPDX-License-Identifier: GPL-3.0-or-later
// The status codes' messages, in UTF-8 for the edges and in Windows-1251 for the
// engine's own texts (converted at compile time).
#include <array>

#include "engine/types.h"

namespace kc {

namespace {

constexpr std::array<std::string_view, kStatusCount> kMessages{{
    "",
    "Ошибка при записи дробного числа",
    "Неизвестный символ",
    "Неизвестный идентификатор",
    "Ожидалась лексема другого типа",
    "Неожиданный конец выражения",
    "Неверно расставлены скобки",
    "Попытка деления на ноль",
    "Неизвестная ошибка в ходе вычисления",
    "Индекс стека меньше нуля",
    "Не хватает операндов",
    "Не удалось привести число с плавающей точкой к целому типу",
    "Ошибка при записи расширенной команды",
    "Ошибка при записи числа в используемой системе счисления",
    "Попытка извлечь корень из отрицательного значения",
    "Дополнительная система счисления не определена",
    "Найдены лишние операнды",
    "Идентификатор с таким именем уже используется",
    "Ожидалась скобка",
    "Ошибка при записи идентификатора",
    "Переполнение",
    "Результат слишком мал, и не может быть вычислен",
    "Достигнуто предельное количество переменных",
    "Функции не хватает операндов",
    "Функции переданы лишние операнды",
    "Объявлено",
    "Присвоено ",
    "Попытка вычислить логарифм нуля или отрицательного значения",
    "Аргумент вне области определения функции",
}};

// ASCII and the Cyrillic letters А..я, Ё, ё: all the messages use.
struct Cp1251Text {
  std::array<char, 128> Chars{};
  size_t Len = 0;
};

constexpr Cp1251Text ToCp1251(std::string_view s) {
  Cp1251Text t;
  for (size_t i = 0; i < s.size();) {
    unsigned c = static_cast<unsigned char>(s[i]);
    unsigned cp;
    if (c < 0x80) { cp = c; i += 1; }
    else { cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu); i += 2; }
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
  const Cp1251Text& t = kMessagesCp1251[status];
  return {t.Chars.data(), t.Len};
}

}  // namespace kc
