// SPDX-License-Identifier: GPL-3.0-or-later
// The "Настройки" commands that shape the window: the option toggles (each flips its
// flag and its check mark), the fonts of the field and the log, the three background
// colours, and the help and About windows. They change the record in memory only.
#include <QAction>

#include "widgets/colours.h"
#include "widgets/edit_field.h"
#include "widgets/program_language.h"
#include "widgets/window_manager.h"
#include "mainwindow/kcalc.h"
#include "mainwindow/log_view.h"
#include "files/names.h"
#include "mainwindow/session_store.h"

namespace kc {

void TKCalc::ToggleOption(bool TCalcSettings::*flag, TMenuItem item) {
  bool& on = links_.Settings.*flag;
  on = !on;
  MenuItem(item).setChecked(on);
}

void TKCalc::ToggleAnswerInTitle() {
  ToggleOption(&TCalcSettings::AnswerInTitle, miN42);
  // Switched off, the answer leaves the caption at once; switched on, the caption waits
  // for the next answer or log-line selection.
  if (!links_.Settings.AnswerInTitle) setWindowTitle(QString::fromLatin1(kMainCaption));
}

void TKCalc::SetLanguageChoice(size_t choice) {
  if (choice >= std::size(kLanguageChoices)) return;
  if (!conf_.SetLanguage(std::string(kLanguageChoices[choice]))) ReportWriteFailure(conf_.Path(), kSettingsWriteFailed);
  SetProgramLanguage(LanguageOfChoice(conf_.Language()));
  SetConfMarks();
}

void TKCalc::ToggleStaysOnTop() {
  if (!conf_.SetStaysOnTop(!conf_.StaysOnTop())) ReportWriteFailure(conf_.Path(), kSettingsWriteFailed);
  ApplyStaysOnTop();
  SetConfMarks();
}

void TKCalc::ApplyStaysOnTop() {
  const bool on = conf_.StaysOnTop();
  for (QWidget* w : {static_cast<QWidget*>(this), links_.VarPanel ? links_.VarPanel->Window() : nullptr,
                     links_.ButtonPanel, links_.BitView ? links_.BitView->Window() : nullptr})
    if (w) KeepAbove(*w, on);
}

void TKCalc::ToggleKeepSession() {
  const bool on = !conf_.KeepSession();
  if (!conf_.SetKeepSession(on)) ReportWriteFailure(conf_.Path(), kSettingsWriteFailed);
  if (session_) session_->SetEnabled(conf_.KeepSession());
  SetConfMarks();
}

void TKCalc::ChooseInputFont() { ChooseFontOf(*ui_.Edit1, look_.InputFontColor); }

void TKCalc::ChooseLogFont() { ChooseFontOf(*ui_.ListBox1, look_.LogFontColor); }

void TKCalc::ChooseFontOf(QWidget& control, TColorCode& fontColor) {
  const TFontChoice shown{control.font(), ColorOfCode(fontColor)};
  const std::optional<TFontChoice> chosen = links_.Dialogs.ChooseFont(this, shown);
  if (!chosen) return;
  control.setFont(chosen->Font);
  // A colour left as it was keeps its code, so a system colour stays one.
  if (chosen->Color.rgb() != shown.Color.rgb()) fontColor = CodeOfColor(chosen->Color);
  // Through the record and back, so the control shows exactly what the record holds.
  CaptureFonts();
  ApplyFonts();
  FormResize();
}

void TKCalc::ChooseInputColor() { ChooseBackground(&TCalcSettings::InputColor, look_.InputColor); }

void TKCalc::ChooseWindowColor() { ChooseBackground(&TCalcSettings::WindowColor, look_.WindowColor); }

void TKCalc::ChooseLogColor() { ChooseBackground(&TCalcSettings::LogColor, look_.LogColor); }

void TKCalc::ChooseBackground(TColorCode TCalcSettings::*stored, TColorCode& shown) {
  // The dialog opens on the colour being changed.
  const std::optional<QColor> chosen = links_.Dialogs.ChooseColor(this, ColorOfCode(shown));
  if (!chosen) return;
  const TColorCode code = CodeOfColor(*chosen);
  links_.Settings.*stored = code;
  shown = code;
  ApplyColors();
}

void TKCalc::ShowInfoWindow(QWidget* window) {
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace kc
