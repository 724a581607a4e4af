// TKCalc, the calculator's main window: the expression field Edit1 above the log
// ListBox1, the pop-up menu PopupMenu1, and the settings record it loads and saves.
// Handlers carry the names of the window's events and menu items (Edit1KeyPress,
// N17Click...) and call the descriptively named methods that do the work.
#pragma once

#include <QPointer>
#include <QWidget>

#include "answer.h"
#include "dialogs.h"
#include "engine.h"
#include "number_input.h"
#include "settings_record.h"

class QMenu;
class QAction;

namespace kc {

class TEditField;
class TLogModel;
class TLogView;

// The variables panel as the main window sees it (a later window plugs in here).
class IVarPanel {
 public:
  virtual ~IVarPanel() = default;
  // Refills the panel from the engine's variable table.
  virtual void UpdateIt() = 0;
  // Repaints the panel's window (after each key in Edit1 and each submission).
  virtual void Repaint() = 0;
  // The panel's window, whose placement is saved with the settings.
  virtual QWidget* Window() = 0;
};

class TKCalc : public QWidget {
  Q_OBJECT
 public:
  // Creates the window and runs its creation handler (the settings are loaded or the
  // defaults written). engine, settings and dialogs outlive the window.
  TKCalc(TCalcEngine& engine, TCalcSettings& settings, IDialogs& dialogs, QWidget* parent = nullptr);
  ~TKCalc() override;

  // Key handler of Edit1: Enter (13) submits and is set to 0; any other character runs
  // the chain check and is left for the field to insert.
  void Edit1KeyPress(QChar& key);
  // Appends the current message line to "errors.log"; false when the file failed.
  bool AssignF();
  // Sets the six answer-mode check marks from AnswerBase.
  void CSCheck();

  TCalcSettings& Settings() { return links_.Settings; }
  TCalcEngine& Engine() { return links_.Engine; }
  IDialogs& Dialogs() { return links_.Dialogs; }
  TEditField* Edit1() const { return ui_.Edit1; }
  TLogView* ListBox1() const { return ui_.ListBox1; }
  TLogModel* Log() const { return ui_.Log; }
  QMenu* PopupMenu1() const { return ui_.PopupMenu1; }
  // A menu item by its name (N1, Bin1, UserBase...), or nullptr.
  QAction* MenuItem(const char* name) const;
  // The last submission's answer or message (Windows-1251).
  const ShortString& AnswerText() const { return submission_.AnswerText; }

  // Windows created after this one plug in here; nullptr leaves a slot empty.
  void SetVarPanel(IVarPanel* panel) { links_.VarPanel = panel; }
  void SetButtonPanel(QWidget* panel) { links_.ButtonPanel = panel; }

  // Appends one line at the end of the log, selecting nothing.
  void AddLogLine(const QString& line);

  // ---- Answer mode, angle unit and panel commands, and the base dialog's hooks ----
  // The number input dialog plugs in here; nullptr leaves the slot empty.
  void SetInputForm(INumberInput* form) { links_.InputForm = form; }
  // The window refuses all mouse and keyboard input (Disable) or accepts it again (Enable).
  void Disable();
  void Enable();

 public slots:
  void Bin1Click() { SetAnswerMode(amBin); }
  void Oct1Click() { SetAnswerMode(amOct); }
  void Dec1Click() { SetAnswerMode(amDec); }
  void Hex1Click() { SetAnswerMode(amHex); }
  void All1Click() { SetAnswerMode(amAll); }
  void UserBaseClick() { ChooseUserBaseMode(); }
  void N41Click() { AskForUserBase(); }
  void N9Click() { SetAngleUnit(true); }
  void N10Click() { SetAngleUnit(false); }
  void N37Click() { ToggleButtonPanel(); }
  void N38Click() { ToggleVarPanel(); }
  void N44Click() { AlignPanels(); }

 private:
  // kcalc_answer.cpp: answer mode, user base and angle unit.
  void SetAnswerMode(AnswerMode mode);
  void ChooseUserBaseMode();
  void AskForUserBase();
  void SetAngleUnit(bool degrees);
  // kcalc_panels.cpp: showing, hiding and aligning the panels.
  void ToggleButtonPanel();
  void ToggleVarPanel();
  void AlignPanels();
  // The control that had the keyboard when the window was disabled gets it back.
  struct TDisabledState {
    QPointer<QWidget> Focus;
  } disabled_;
  // ---- end of the answer, angle and panel commands ----

 public slots:
  void N2Click() { CutCommand(); }
  void N1Click() { CopyCommand(); }
  void N3Click() { PasteCommand(); }
  void N4Click() { DeleteCommand(); }
  void N17Click() { ClearLog(); }
  void C1Click() { SaveSettings(); }
  void N40Click() { ResetSettingsFile(); }
  void ListBox1Click() { ReuseSelectedLine(); }
  void PopupMenu1Popup() { AdjustMenuBeforeOpening(); }
  void FormResize() { LayOutControls(); }

  // ---- File, option, appearance, help and About commands ----
 public:
  // The help and About windows plug in here; nullptr leaves a slot empty.
  void SetHelpWindow(QWidget* window) { infoWindows_.HelpF = window; }
  void SetAboutWindow(QWidget* window) { infoWindows_.AboutF = window; }
  // The remembered file names: empty at start, set when a dialog of their kind is
  // confirmed, emptied by the matching save-as command.
  const QString& VarFileName() const { return fileNames_.VarFileName; }
  const QString& LogFileName() const { return fileNames_.LogFileName; }

 public slots:
  void N30Click() { LoadVariables(); }
  void N28Click() { SaveVariables(); }
  void N29Click() { SaveVariablesAs(); }
  void N33Click() { LoadLog(); }
  void N34Click() { SaveLog(); }
  void N35Click() { SaveLogAs(); }
  void N18Click() { ToggleOption(&TCalcSettings::AutoSelectExpr, "N18"); }
  void N31Click() { ToggleOption(&TCalcSettings::ChainCalc, "N31"); }
  void N42Click() { ToggleAnswerInTitle(); }
  void N12Click() { ToggleOption(&TCalcSettings::AutoFocusInput, "N12"); }
  void N13Click() { ToggleOption(&TCalcSettings::AutoSaveSettings, "N13"); }
  void N21Click() { ChooseInputFont(); }
  void N22Click() { ChooseLogFont(); }
  void N24Click() { ChooseInputColor(); }
  void N26Click() { ChooseWindowColor(); }
  void N25Click() { ChooseLogColor(); }
  void N15Click() { ShowInfoWindow(infoWindows_.HelpF); }
  void N16Click() { ShowInfoWindow(infoWindows_.AboutF); }

 private:
  // kcalc_files.cpp: the variables file and the log file.
  void SaveVariables();
  void SaveVariablesAs();
  void LoadVariables();
  void SaveLog();
  void SaveLogAs();
  void LoadLog();
  // Shows the save or open dialog with a filter and default extension; the chosen name.
  std::optional<QString> AskFileName(bool save, const char* filter, const char* suffix);
  // kcalc_options.cpp: option toggles, fonts, colours, help and About.
  void ToggleOption(bool TCalcSettings::*flag, const char* item);
  void ToggleAnswerInTitle();
  void ChooseInputFont();
  void ChooseLogFont();
  void ChooseFontOf(QWidget& control, TColorCode& fontColor);
  void ChooseInputColor();
  void ChooseWindowColor();
  void ChooseLogColor();
  void ChooseBackground(TColorCode TCalcSettings::*stored, TColorCode& shown);
  static void ShowInfoWindow(QWidget* window);
  // ---- end of the file, option, appearance, help and About commands ----

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // kcalc.cpp: controls and layout.
  void CreateControls();
  void LayOutControls();
  void AdjustEdit1Height();
  void ShowPopupMenu(QWidget* over, const QPoint& pos);

  // kcalc_menu.cpp: the pop-up menu.
  void CreateMenu();
  void SetCheckMarks();
  void AdjustMenuBeforeOpening();

  // kcalc_submit.cpp: submission, chain calculation, caption, error file.
  void SubmitExpression();
  void ChainCheck(QChar key);
  void SetCaption(const ShortString& cp1251);
  void RefreshVarPanel();
  void RepaintVarPanel();

  // kcalc_edit.cpp: edit commands and re-use of log lines.
  void CutCommand();
  void CopyCommand();
  void PasteCommand();
  void DeleteCommand();
  void ClearLog();
  void ReuseSelectedLine();
  bool LogHasFocusWithSelection() const;

  // kcalc_settings.cpp: settings record, fonts, colours and placements.
  void FormCreate();
  void FormClose();
  void LoadSettings();
  void SaveSettings();
  void ResetSettingsFile();
  void WriteSettingsOrReport();
  void CaptureFonts();
  void ApplyFonts();
  void ApplyColors();
  void CapturePlacements();
  void ApplyMainPlacement();
  void MendPlacements();
  void CentreOnScreen();
  void KeepOuterSize();

  struct TControls {
    TEditField* Edit1 = nullptr;
    TLogView* ListBox1 = nullptr;
    TLogModel* Log = nullptr;
    QMenu* PopupMenu1 = nullptr;
  } ui_;

  // Colour codes the controls show now (system colours stay system colours).
  struct TLook {
    TColorCode InputFontColor = kClWindowText;
    TColorCode LogFontColor = kClWindowText;
    TColorCode InputColor = kClWindow;
    TColorCode LogColor = kClWindow;
    TColorCode WindowColor = kClBtnFace;
  } look_;

  struct TLinks {
    TCalcEngine& Engine;
    TCalcSettings& Settings;
    IDialogs& Dialogs;
    IVarPanel* VarPanel = nullptr;
    QWidget* ButtonPanel = nullptr;
    INumberInput* InputForm = nullptr;
  } links_;

  struct TSubmission {
    ShortString AnswerText;
  } submission_;

  struct TFirstShow {
    bool CentreOnScreen = false;  // defaults were built: centre the window when first shown
    bool Done = false;
    // The outer frame given by the placement, applied again once the window system
    // reports its frame (a frame added around a window already placed and sized would
    // otherwise move and grow it on every start).
    QRect PendingFrame;
  } firstShow_;
  // The settings file exists but could not be read: it is never written over.
  bool settingsUnreadable_ = false;

  // ---- State of the file, appearance, help and About commands ----
  struct TFileNames {
    QString VarFileName;
    QString LogFileName;
  } fileNames_;
  // What each dialog offers when it opens again: the name last chosen in it, and the
  // colour last chosen in the colour dialog (black at first).
  struct TDialogMemory {
    QString SaveDialog1;
    QString OpenDialog1;
    QColor ColorDialog1 = QColor(0, 0, 0);
  } dialogMemory_;
  struct TInfoWindows {
    QWidget* HelpF = nullptr;
    QWidget* AboutF = nullptr;
  } infoWindows_;
  // ---- end ----
};

}  // namespace kc
