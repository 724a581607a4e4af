// SPDX-License-Identifier: GPL-3.0-or-later
// The pop-up menu's items, one constant each, in the order of the menu table in
// kcalc_menu.cpp (which has one row per item and checks that order). The constants
// carry the items' names (N1, Bin1, UserBase...), which are also the actions' object
// names. Each caption marks its mnemonic letter with "&"; captions and hints are the
// Russian source texts of their translations (context "Menu").
#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

namespace kc {

enum TMenuItem : uint8_t {
  miN2, miN1, miCopyAnswer1, miN3, miN4, miN5, miN17, miRecalc1, miRecalcLog1, miUndoRecalc1, miFind1, miN7,
  miN27, miN30, miN28, miN29, miN32, miN33, miN34, miN35,
  miN11, miN20, miN21, miN22, miN23, miN24, miN26, miN25,
  miN36, miN37, miN38, miBitView1, miN43, miN44, miOnTop1,
  miN39, miBin1, miOct1, miDec1, miHex1, miAll1, miSep6, miUserBase, miN41,
  miSep7, miExactInt1, miCopyStyle1, miCopyShown1, miCopyC1, miCopyBasic1, miCopyDigits1,
  miWord1, miWord8s1, miWord8u1, miWord16s1, miWord16u1, miWord32s1, miWord32u1, miWord64s1,
  miWord64u1, miGroupDigits1,
  miN8, miN9, miN10, miN19, miN18, miN31, miN42, miN12, miN13, miKeepSession1,
  miLanguage1, miLanguageSystem1, miLanguageRu1, miLanguageEn1, miN6, miC1, miN40,
  miN14, miN15, miN16, miSep8, miQuit1,
  miCount  // the number of items; as a parent: the top level
};

enum class TItemKind : uint8_t { Command, Checked, Submenu, Separator };

// The exclusive choices: the items of one are marked as radio buttons, one at a time.
enum class TChoice : uint8_t { None, AnswerMode, AngleUnit, CopyStyle, Word, Language, Count };

class TKCalc;
using TMenuHandler = void (TKCalc::*)();

struct TMenuItemDef {
  TMenuItem Item;
  const char* Name;      // the action's object name
  const char* Caption;   // with "&" before the mnemonic letter
  const char* Shortcut;  // portable key sequence text, "" for none
  TMenuItem Parent;      // miCount for the top level
  TItemKind Kind;
  TMenuHandler Click;    // nullptr: filled by a later window or command
  const char* Hint;
  TChoice Choice = TChoice::None;
};

// The "Язык" items and the words keshcalc.conf keeps for them, in the same order.
inline constexpr TMenuItem kLanguageItems[] = {miLanguageSystem1, miLanguageRu1, miLanguageEn1};
inline constexpr std::string_view kLanguageChoices[] = {"system", "ru", "en"};
static_assert(std::size(kLanguageItems) == std::size(kLanguageChoices));

// Every item in menu order; a parent comes before its items.
std::span<const TMenuItemDef> MenuTable();

}  // namespace kc
