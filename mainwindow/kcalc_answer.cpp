// SPDX-License-Identifier: GPL-3.0-or-later
// The answer-mode and angle-unit commands of the "Настройки" menu, the user's base
// asked for through the number input dialog, and the answer options of keshcalc.conf
// ("Точные целые", "Вид ответа при копировании", "Слово"). A checkable menu item toggles its own mark
// before its command runs; every command here sets the marks again from the record, so
// that they end up as the record says whatever the item did.
#include "mainwindow/kcalc.h"

#include <QCoreApplication>
#include <QAction>

#include <algorithm>
#include <iterator>

#include "files/names.h"
#include "log/digit_groups.h"
#include "mainwindow/log_view.h"

namespace kc {

namespace {

// The copy-style items by TCopyStyle.
constexpr TMenuItem kCopyStyleItems[] = {miCopyShown1, miCopyC1, miCopyBasic1, miCopyDigits1};
static_assert(std::size(kCopyStyleItems) == kCopyStyleCount);

// The word items by their index in kWordChoices after the first, the standard word, which
// is chosen when no item is marked.
constexpr TMenuItem kWordItems[] = {miWord8s1,  miWord8u1,  miWord16s1, miWord16u1,
                                    miWord32s1, miWord32u1, miWord64s1, miWord64u1};
static_assert(std::size(kWordItems) + 1 == kWordChoices.size());

const char* const kUserBasePrompt = QT_TRANSLATE_NOOP("KCalc", "Укажите базу используемой системы счисления. Например, 3 - для троичной, 6 - для шестеричной. 0 - отключить");

}  // namespace

void TKCalc::SetAnswerMode(AnswerMode mode) {
  links_.Settings.AnswerBase = mode;
  CSCheck();
}

void TKCalc::ChooseUserBaseMode() {
  TCalcSettings& s = links_.Settings;
  if (s.UserBase != 0) s.AnswerBase = amUser;
  CSCheck();  // without a user base the marks stay where they were
  if (s.UserBase == 0) AskForUserBase();
}

void TKCalc::AskForUserBase() {
  if (!links_.InputForm) return;
  // The window takes no input while the dialog is open.
  Disable();
  links_.InputForm->GetNumber(QString::fromLatin1(kMainCaption), QCoreApplication::translate("KCalc", kUserBasePrompt), links_.Settings.UserBase);
}

void TKCalc::UseUserBase(int base) {
  if (RefusedWhileBusy()) return;
  TCalcSettings& s = links_.Settings;
  s.UserBase = uint8_t(base);
  s.AnswerBase = amAll;
  CSCheck();
  SetUserBase(links_.Engine, s.UserBase);
}

void TKCalc::SetAngleUnit(bool degrees) {
  links_.Settings.AnglesInDegrees = degrees;
  MenuItem(miN9).setChecked(degrees);
  MenuItem(miN10).setChecked(!degrees);
}

void TKCalc::ToggleExactIntegers() {
  if (!conf_.SetExactIntegers(!conf_.ExactIntegers())) ReportWriteFailure(conf_.Path(), kSettingsWriteFailed);
  SetConfMarks();
}

void TKCalc::ToggleGroupDigits() {
  if (!conf_.SetGroupDigits(!conf_.GroupDigits())) ReportWriteFailure(conf_.Path(), kSettingsWriteFailed);
  SetConfMarks();
}

void TKCalc::SetCopyStyle(TCopyStyle style) {
  if (!conf_.SetCopyStyle(style)) ReportWriteFailure(conf_.Path(), kSettingsWriteFailed);
  SetConfMarks();
}

void TKCalc::SetWordChoice(size_t choice) {
  if (choice >= kWordChoices.size()) return;
  // The marked word chosen again is taken back: the standard word.
  const TWordSize word = WordChoiceIndex(conf_.WordSize()) == choice ? TWordSize{} : kWordChoices[choice].Word;
  if (!conf_.SetWordSize(word)) ReportWriteFailure(conf_.Path(), kSettingsWriteFailed);
  SetConfMarks();
}

void TKCalc::ApplyNumberForm() {
  const std::string separator = conf_.GroupDigits() ? std::string(DigitGroupSeparator()) : std::string();
  if (ui_.Log) ui_.Log->SetDigitGroups(separator);
  if (links_.VarPanel) links_.VarPanel->SetNumberForm({conf_.ExactIntegers(), separator});
}

void TKCalc::SetConfMarks() {
  MenuItem(miExactInt1).setChecked(conf_.ExactIntegers());
  MenuItem(miGroupDigits1).setChecked(conf_.GroupDigits());
  MenuItem(miKeepSession1).setChecked(conf_.KeepSession());
  MenuItem(miOnTop1).setChecked(conf_.StaysOnTop());
  const TCopyStyle style = conf_.CopyStyle();
  for (int i = 0; i < kCopyStyleCount; ++i) MenuItem(kCopyStyleItems[i]).setChecked(int(style) == i);
  const size_t word = WordChoiceIndex(conf_.WordSize());
  for (size_t i = 0; i < std::size(kWordItems); ++i) MenuItem(kWordItems[i]).setChecked(i + 1 == word);
  const std::string language = conf_.Language();
  const size_t chosen = std::find(std::begin(kLanguageChoices), std::end(kLanguageChoices), language) -
                        std::begin(kLanguageChoices);
  for (size_t i = 0; i < std::size(kLanguageItems); ++i)
    MenuItem(kLanguageItems[i]).setChecked(i == (chosen < std::size(kLanguageChoices) ? chosen : 0));
  ApplyNumberForm();
}

void TKCalc::Disable() {
  // Disabling takes the keyboard from the focused control; it is given back on Enable.
  if (isEnabled()) disabled_.Focus = focusWidget();
  setEnabled(false);
}

void TKCalc::Enable() {
  setEnabled(true);
  if (disabled_.Focus) disabled_.Focus->setFocus(Qt::OtherFocusReason);
  disabled_.Focus = nullptr;
}

}  // namespace kc
