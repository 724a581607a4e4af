// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record and the main window: loading at creation (or building and
// writing the defaults), saving at close and on command, resetting, and the fonts,
// colours and placements that move between the record and the controls.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "widgets/window_manager.h"
#include "widgets/colours.h"
#include "widgets/edit_field.h"
#include "widgets/fonts.h"
#include "mainwindow/kcalc.h"
#include "mainwindow/log_view.h"
#include "files/names.h"
#include "widgets/outer_frame.h"
#include "files/placement_mend.h"
#include "files/file_io.h"
#include "files/settings_file.h"
#include "files/user_folders.h"
#include "mainwindow/file_messages.h"
#include "widgets/window_placement.h"

namespace kc {

namespace {

const char* const kReadFailedLine = QT_TRANSLATE_NOOP("Log", "Ошибка при чтении файла настроек: используются настройки по умолчанию");

// The largest outer size a window can have on the screens there are now.
TWindowSize UsableWindowSize() {
  TWindowSize usable;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    usable = {std::max(usable.Width, area.width()), std::max(usable.Height, area.height())};
  }
  return usable;
}

// The control's palette anew: the two roles from the codes, every other role (and a
// system colour's own role) following the window's and so the desktop's palette.
void ShowColors(QWidget& w, QPalette::ColorRole background, TColorCode backgroundCode, QPalette::ColorRole text,
                TColorCode textCode) {
  QPalette pal;
  SetTextOnBackground(pal, background, backgroundCode, text, textCode);
  w.setPalette(pal);
}

}  // namespace

const TReportText TKCalc::kSettingsWriteFailed{QT_TRANSLATE_NOOP("Log", "Ошибка при записи файла настроек")};
const TReportText TKCalc::kConfWriteFailed{QT_TRANSLATE_NOOP("Log", "Ошибка при записи файла keshcalc.conf")};

void TKCalc::FormCreate() {
  LoadSettings();
  const TFormPlacement& p = links_.Settings.MainPlacement;
  if (firstShow_.CentreOnScreen) CentreOuterFrame(*this, QSize(p.Width, p.Height));
  else SetOuterPlacement(*this, p);
  if (p.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
  // Where the compositor alone places windows (Wayland), "Выровнять" has nothing to do.
  MenuItem(miN44).setEnabled(WindowPositionsKnown());
  // Nor can a program keep its windows above the others there: the option waits for X11.
  MenuItem(miOnTop1).setEnabled(KeepAboveAvailable());
}

void TKCalc::LoadSettings() {
  TCalcSettings& s = links_.Settings;
  bool unreadable = false;
  if (ReadSettingsFile(s, unreadable)) {
    // Values no window can use are bounded, and the mended record is written back.
    const bool mended = BoundSettings(s, UsableWindowSize());
    look_.LogColor = s.LogColor;
    look_.InputColor = s.InputColor;
    look_.WindowColor = s.WindowColor;
    ApplyFonts();  // and the colours
    if (mended) WriteSettingsOrReport();
  } else {
    SetDefaultPlacements(s);
    // The record holds where the windows will be: the main window centred, the panels
    // beside it (a start ended before any save finds them there next time).
    const bool centred = PlaceDefaultsOnScreen(s);
    CaptureFonts();
    SetDefaultOptions(s);
    s.LogColor = look_.LogColor;
    s.InputColor = look_.InputColor;
    s.WindowColor = look_.WindowColor;
    firstShow_.CentreOnScreen = centred;
    // A file that exists but cannot be read is the user's: it is never written over.
    settingsUnreadable_ = unreadable;
    if (unreadable) AddLogLine(QCoreApplication::translate("Log", kReadFailedLine));
    else WriteSettingsOrReport();
  }
  for (TFormPlacement* p : {&s.MainPlacement, &s.VarPanelPlacement, &s.ButtonPanelPlacement})
    if (MendPlacementOnScreens(*p)) placementsDue_.Mended = true;
  SetCheckMarks();
  SetUserBase(links_.Engine, s.UserBase);
}

void TKCalc::FormClose() {
  if (links_.Settings.AutoSaveSettings) SaveSettings();
}

void TKCalc::SaveSettings() {
  CaptureFonts();
  CapturePlacements();
  WriteSettingsOrReport();
}

void TKCalc::WriteSettingsOrReport() {
  if (settingsUnreadable_) AddLogLine(kSettingsWriteFailed);
  else if (!WriteSettingsFile(links_.Settings)) ReportWriteFailure(ConfigFile(kSettingsFileName), kSettingsWriteFailed);
}

void TKCalc::ReportWriteFailure(const std::string& path, const QString& otherwise) {
  AddLogLine(IsRefusedOwnFile(path) ? OwnFileRefusedLine(path) : otherwise);
}

void TKCalc::ResetSettingsFile() {
  if (links_.Dialogs.Question(this, QString::fromLatin1(kMainCaption), QCoreApplication::translate("KCalc", "Вы уверены?")))
    RemoveSettingsFile();
}

void TKCalc::CaptureFonts() {
  CaptureFontSettings(*ui_.Edit1, look_.InputFontColor, links_.Settings.InputFont);
  CaptureFontSettings(*ui_.ListBox1, look_.LogFontColor, links_.Settings.LogFont);
}

void TKCalc::ApplyFonts() {
  const TCalcSettings& s = links_.Settings;
  ApplyFontSettings(*ui_.Edit1, s.InputFont, QPalette::Text);
  look_.InputFontColor = s.InputFont.Color;
  ApplyFontSettings(*ui_.ListBox1, s.LogFont, QPalette::Text);
  look_.LogFontColor = s.LogFont.Color;
  AdjustEdit1Height();
  ApplyColors();
}

void TKCalc::ApplyColors() {
  ShowColors(*ui_.ListBox1, QPalette::Base, look_.LogColor, QPalette::Text, look_.LogFontColor);
  ShowColors(*ui_.Edit1, QPalette::Base, look_.InputColor, QPalette::Text, look_.InputFontColor);
  ShowColors(*this, QPalette::Window, look_.WindowColor, QPalette::WindowText, kClWindowText);
}

void TKCalc::CapturePlacements() {
  TCalcSettings& s = links_.Settings;
  CapturePlacement(*this, s.MainPlacement);
  if (links_.VarPanel && links_.VarPanel->Window()) CapturePlacement(*links_.VarPanel->Window(), s.VarPanelPlacement);
  if (links_.ButtonPanel) CapturePlacement(*links_.ButtonPanel, s.ButtonPanelPlacement);
  if (links_.BitView && !links_.BitView->SavePlacement()) ReportWriteFailure(conf_.Path(), kConfWriteFailed);
}

}  // namespace kc
