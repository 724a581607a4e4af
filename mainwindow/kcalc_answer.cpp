// The answer-mode and angle-unit commands of the "Настройки" menu, and the user's base
// asked for through the number input dialog. A checkable menu item toggles its own mark
// before its command runs; every command here sets the marks again from the record, so
// that they end up as the record says whatever the item did.
#include "kcalc.h"

#include <QAction>

#include "names.h"

namespace kc {

namespace {

const QString kUserBasePrompt = QStringLiteral(
    "Укажите базу используемой системы счисления. Например, 3 - для троичной, 6 - для шестеричной. 0 - отключить");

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
  if (links_.InputForm) links_.InputForm->GetNumber(QString::fromLatin1(kMainCaption), kUserBasePrompt);
}

void TKCalc::SetAngleUnit(bool degrees) {
  links_.Settings.AnglesInDegrees = degrees;
  MenuItem(miN9).setChecked(degrees);
  MenuItem(miN10).setChecked(!degrees);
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
