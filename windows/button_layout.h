// SPDX-License-Identifier: GPL-3.0-or-later
// The button panel's design as tables: its two group boxes, every button (position and
// size inside its group box, caption, what it does in words for screen readers, what a
// click does) and the items of its four pop-up menus with the text each one types.
#pragma once

#include <cstdint>

#include "lang/language.h"  // QT_TRANSLATE_NOOP

namespace kc {

// What a button's click does.
enum TButtonAction : uint8_t {
  baTypeCaption,  // types its caption as it reads at the moment of the click
  baTypeSpace,    // types one space
  baBackspace,    // removes the last character of the input line
  baSubmit,       // Enter in the input line
  baOpenMenu,     // opens one of the pop-up menus
};

struct TGroupBoxDef {
  const char* Name;
  const char* Caption;
  int16_t X, Y, W, H;
};

struct TButtonDef {
  const char* Name;
  uint8_t Group;  // index into kButtonGroups
  const char* Caption;
  const char* Description;  // what the button does, in words, for screen readers
  int16_t X, Y, W, H;
  TButtonAction Action;
  uint8_t Menu = 0;     // baOpenMenu: the number of PopupMenuN
  int16_t MenuDx = 0;   // baOpenMenu: extra shift to the right of the menu's corner
};

struct TPopupItemDef {
  uint8_t Menu;  // the number of PopupMenuN
  const char* Name;
  const char* Caption;  // "-" for a separator line
  const char* Text;     // what choosing the item types
};

inline constexpr int kPopupMenuCount = 4;

// The client area as designed.
inline constexpr int16_t kButtonPanelWidth = 303;
inline constexpr int16_t kButtonPanelHeight = 237;

// A pop-up menu opens this far below its button's design position.
inline constexpr int16_t kMenuBelowButton = 40;

inline constexpr TGroupBoxDef kButtonGroups[] = {
    {"GroupBox1", QT_TRANSLATE_NOOP("ButtonPanel", "Числа:"), 7, -2, 129, 203},
    {"GroupBox2", QT_TRANSLATE_NOOP("ButtonPanel", "Операции"), 143, -2, 153, 203},
};

inline constexpr TButtonDef kButtons[] = {
    {"Button1", 0, "7", QT_TRANSLATE_NOOP("ButtonPanel", "Цифра 7"), 8, 16, 33, 17, baTypeCaption},
    {"Button2", 0, "8", QT_TRANSLATE_NOOP("ButtonPanel", "Цифра 8"), 48, 16, 33, 17, baTypeCaption},
    {"Button5", 0, "9", QT_TRANSLATE_NOOP("ButtonPanel", "Цифра 9"), 88, 16, 33, 17, baTypeCaption},
    {"Button3", 0, "4", QT_TRANSLATE_NOOP("ButtonPanel", "Цифра 4"), 8, 40, 33, 17, baTypeCaption},
    {"Button4", 0, "5", QT_TRANSLATE_NOOP("ButtonPanel", "Цифра 5"), 48, 40, 33, 17, baTypeCaption},
    {"Button7", 0, "6", QT_TRANSLATE_NOOP("ButtonPanel", "Цифра 6"), 88, 40, 33, 17, baTypeCaption},
    {"Button9", 0, "1", QT_TRANSLATE_NOOP("ButtonPanel", "Цифра 1"), 8, 64, 33, 17, baTypeCaption},
    {"Button8", 0, "2", QT_TRANSLATE_NOOP("ButtonPanel", "Цифра 2"), 48, 64, 33, 17, baTypeCaption},
    {"Button6", 0, "3", QT_TRANSLATE_NOOP("ButtonPanel", "Цифра 3"), 88, 64, 33, 17, baTypeCaption},
    {"Button10", 0, "0", QT_TRANSLATE_NOOP("ButtonPanel", "Цифра 0"), 8, 88, 73, 17, baTypeCaption},
    {"Button11", 0, ".", QT_TRANSLATE_NOOP("ButtonPanel", "Десятичная точка"), 88, 88, 33, 17, baTypeCaption},
    {"Button12", 0, "A", QT_TRANSLATE_NOOP("ButtonPanel", "Шестнадцатеричная цифра A"), 8, 120, 33, 17, baTypeCaption},
    {"Button13", 0, "B", QT_TRANSLATE_NOOP("ButtonPanel", "Шестнадцатеричная цифра B"), 48, 120, 33, 17, baTypeCaption},
    {"Button14", 0, "C", QT_TRANSLATE_NOOP("ButtonPanel", "Шестнадцатеричная цифра C"), 88, 120, 33, 17, baTypeCaption},
    {"Button15", 0, "D", QT_TRANSLATE_NOOP("ButtonPanel", "Шестнадцатеричная цифра D"), 8, 144, 33, 17, baTypeCaption},
    {"Button16", 0, "E", QT_TRANSLATE_NOOP("ButtonPanel", "Шестнадцатеричная цифра E"), 48, 144, 33, 17, baTypeCaption},
    {"Button17", 0, "F", QT_TRANSLATE_NOOP("ButtonPanel", "Шестнадцатеричная цифра F"), 88, 144, 33, 17, baTypeCaption},
    {"Button32", 0, "Sp", QT_TRANSLATE_NOOP("ButtonPanel", "Пробел"), 8, 176, 33, 17, baTypeSpace},
    {"Button34", 0, "Bsp", QT_TRANSLATE_NOOP("ButtonPanel", "Удалить символ"), 48, 176, 33, 17, baBackspace},
    {"Button18", 1, "+", QT_TRANSLATE_NOOP("ButtonPanel", "Сложение"), 8, 16, 33, 17, baTypeCaption},
    {"Button22", 1, "\\", QT_TRANSLATE_NOOP("ButtonPanel", "Целочисленное деление"), 48, 16, 33, 17, baTypeCaption},
    {"Button19", 1, "-", QT_TRANSLATE_NOOP("ButtonPanel", "Вычитание"), 8, 40, 33, 17, baTypeCaption},
    {"Button23", 1, "^", QT_TRANSLATE_NOOP("ButtonPanel", "Степень"), 48, 40, 33, 17, baTypeCaption},
    {"Button20", 1, "*", QT_TRANSLATE_NOOP("ButtonPanel", "Умножение"), 8, 64, 33, 17, baTypeCaption},
    {"Button21", 1, "/", QT_TRANSLATE_NOOP("ButtonPanel", "Деление"), 48, 64, 33, 17, baTypeCaption},
    {"Button30", 1, "(", QT_TRANSLATE_NOOP("ButtonPanel", "Открывающая скобка"), 8, 88, 33, 17, baTypeCaption},
    {"Button29", 1, ")", QT_TRANSLATE_NOOP("ButtonPanel", "Закрывающая скобка"), 48, 88, 33, 17, baTypeCaption},
    {"Button25", 1, "<", QT_TRANSLATE_NOOP("ButtonPanel", "Меньше"), 8, 120, 33, 17, baTypeCaption},
    {"Button24", 1, ">", QT_TRANSLATE_NOOP("ButtonPanel", "Больше"), 48, 120, 33, 17, baTypeCaption},
    {"Button26", 1, "=", QT_TRANSLATE_NOOP("ButtonPanel", "Равно или присваивание"), 8, 144, 33, 17, baTypeCaption},
    {"Button27", 1, "Logic", QT_TRANSLATE_NOOP("ButtonPanel", "Меню логических операций и сдвигов"), 96, 16, 49, 17, baOpenMenu, 2},
    {"Button28", 1, "Angle", QT_TRANSLATE_NOOP("ButtonPanel", "Меню тригонометрических функций и углов"), 96, 40, 49, 17, baOpenMenu, 1},
    {"Button31", 1, "Other", QT_TRANSLATE_NOOP("ButtonPanel", "Меню других функций"), 96, 64, 49, 17, baOpenMenu, 3},
    {"Button35", 1, "&&b, &&o...", QT_TRANSLATE_NOOP("ButtonPanel", "Меню префиксов систем счисления"), 96, 88, 49, 17, baOpenMenu, 4, 5},
    {"Button33", 1, "Go!", QT_TRANSLATE_NOOP("ButtonPanel", "Вычислить"), 8, 168, 137, 25, baSubmit},
};

// In menu order within each menu; "&&" shows one ampersand.
inline constexpr TPopupItemDef kPopupItems[] = {
    {2, "And1", "And", "and"},       {2, "Or1", "Or", "or"},         {2, "Not1", "Not", "not"},
    {2, "Xor1", "Xor", "xor"},       {2, "Shr1", "Shr", "shr"},      {2, "Shl1", "Shl", "shl"},
    {1, "sin1", "Sin", "sin"},       {1, "Cos1", "Cos", "cos"},      {1, "Tan1", "Tan", "tan"},
    {1, "Ctg1", "Ctg", "ctg"},       {1, "ArcTan1", "ArcTan", "arctan"},
    {1, "ArcSin1", "ArcSin", "arcsin"}, {1, "ArcCos1", "ArcCos", "arccos"}, {1, "ArcCtg1", "ArcCtg", "arcctg"},
    {1, "N1", "-", ""},              {1, "Rad1", "Rad", "rad"},      {1, "Deg1", "Deg", "deg"},
    {1, "Pi1", "Pi", "pi"},          {3, "Abs1", "Abs", "abs"},      {3, "Sqr1", "Sqr", "sqr"},
    {3, "Ln1", "Ln", "ln"},          {3, "Lg1", "Lg", "lg"},         {3, "Log21", "Log2", "log2"},
    {3, "Sh1", "Sh", "sh"},          {3, "Ch1", "Ch", "ch"},         {3, "Th1", "Th", "th"},
    {3, "Cth1", "Cth", "cth"},
    {3, "Int1", "Int", "int"},       {3, "Rnd1", "Rnd", "rnd"},      {3, "N2", "-", ""},
    {3, "Dim1", "Dim", "dim"},       {4, "b1", "&&b", "&b"},         {4, "o1", "&&o", "&o"},
    {4, "h1", "&&h", "&h"},          {4, "u1", "&&u", "&u"},
};

}  // namespace kc
