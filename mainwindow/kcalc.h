// SPDX-License-Identifier: GPL-3.0-or-later
// TKCalc, the calculator's main window: the expression field Edit1 above the log
// ListBox1, the pop-up menu PopupMenu1, and the settings record it loads and saves.
// Handlers carry the names of the window's events and menu items (Edit1KeyPress,
// N17Click...) and call the descriptively named methods that do the work.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "engine/answer.h"
#include "log/calc_line.h"
#include "files/conf_options.h"
#include "widgets/dialogs.h"
#include "engine/engine.h"
#include "mainwindow/menu_items.h"
#include "mainwindow/report_text.h"
#include "widgets/number_input.h"
#include "widgets/panels.h"
#include "mainwindow/recalc_undo.h"
#include "files/settings_record.h"
#include "files/varsfile.h"

class QMenu;
class QAction;

namespace kc {

class TAnnouncer;
class TEditField;
class TFindBar;
class TLogModel;
class TLogView;
class TSessionStore;

class TKCalc : public QWidget {
  Q_OBJECT
 public:
  // Creates the window and runs its creation handler (the settings are loaded or the
  // defaults written). engine, settings and dialogs outlive the window.
  TKCalc(TCalcEngine& engine, TCalcSettings& settings, IDialogs& dialogs, QWidget* parent = nullptr);
  ~TKCalc() override;

  // Key handler of Edit1: Enter (13) submits and is set to 0; any other character runs
  // the chain check and is left for the field to insert. While busy every key is refused
  // (set to 0).
  void Edit1KeyPress(QChar& key);
  // Appends the log line of a submission (UTF-8) to "errors.log"; false when the file
  // failed.
  bool AssignF(std::string_view line);
  // Sets the six answer-mode check marks from AnswerBase.
  void CSCheck();
  // Appends one line (with its answer's full value, or the variable table a load brought in,
  // if any) at the end of the log, selecting nothing, and announces it. While busy the line
  // is held back and appended once the recalculation is over.
  void AddLogLine(const QString& line, const Real* value = nullptr, const VarsImage* table = nullptr);
  void AddLogLine(std::string_view utf8, const Real* value = nullptr, const VarsImage* table = nullptr);
  // The window refuses all mouse and keyboard input (Disable) or accepts it again (Enable).
  void Disable();
  void Enable();
  // The engine's table may have changed (a calculation, a load, a recalculation): the
  // session keeps it and the variables panel shows it.
  void VariablesChanged();
  // Refills the variables panel from the engine's table (a display refresh: writes nothing).
  void RefreshVarPanel();
  // Selects the log's last line, scrolled into view once the window has its size (a log
  // just restored).
  void ShowLogEnd();
  // A recalculation is running: the window refuses every request that would change the
  // log, the variables or the settings until it ends.
  bool Busy() const { return busy_.Progress != nullptr; }

  TCalcSettings& Settings() { return links_.Settings; }
  TCalcEngine& Engine() { return links_.Engine; }
  IDialogs& Dialogs() { return links_.Dialogs; }
  TEditField* Edit1() const { return ui_.Edit1; }
  TLogView* ListBox1() const { return ui_.ListBox1; }
  TLogModel* Log() const { return ui_.Log; }
  TFindBar* FindBar() const { return ui_.FindBar; }
  QMenu* PopupMenu1() const { return ui_.PopupMenu1; }
  // A menu item (there from the window's creation on).
  QAction& MenuItem(TMenuItem item) const { return *ui_.MenuItems[item]; }
  // What a secondary window is given of this one.
  TMainParts Parts() { return {*this, *ui_.PopupMenu1}; }
  // The remembered file names: empty at start, set when a dialog of their kind is
  // confirmed, emptied by the matching save-as command.
  const QString& VarFileName() const { return fileNames_.VarFileName; }
  const QString& LogFileName() const { return fileNames_.LogFileName; }

  // Windows created after this one plug in here; nullptr leaves a slot empty.
  void SetVarPanel(IVarPanel* panel) {
    links_.VarPanel = panel;
    ApplyStaysOnTop();
    ApplyNumberForm();
  }
  void SetButtonPanel(QWidget* panel) {
    links_.ButtonPanel = panel;
    ApplyStaysOnTop();
  }
  void SetInputForm(INumberInput* form) { links_.InputForm = form; }
  // The bit view is told of every change of the line it shows.
  void SetBitView(IBitView* view);
  // Keeps the log and the variables in the session files at these paths from now on (the
  // option permitting); nothing is read before the store's Restore.
  TSessionStore& KeepSession(std::string logPath, std::string varsPath);
  TSessionStore* Session() const { return session_.get(); }
  TConfOptions& Conf() { return conf_; }  // the options of keshcalc.conf
  // The "Слово" items' command: kWordChoices[Choice], or the standard word when it is the
  // marked one (a template, so not a slot).
  template <size_t Choice>
  void WordClick() { SetWordChoice(Choice); }
  // The "Язык" items' command: the environment's language, Russian or English (kept in
  // keshcalc.conf, taking effect at once in every window).
  template <size_t Choice>
  void LanguageClick() { SetLanguageChoice(Choice); }
  // The keys every window of the calculator shares, given to a panel: Shift+F10 and the
  // Menu key open the pop-up menu, F6 and Ctrl+Tab (with Shift: backwards) go to the
  // next open window, and every shortcut the menu shows does what it does here.
  void ShareWindowKeys(QWidget& panel);
  // Activates the next (or the previous) shown window after the active one, of the main
  // window and the panels in this order, round.
  void ActivateNextWindow(bool forward);
  // Opens the pop-up menu from the keyboard, at the caret or the current line of the
  // active window's focused control.
  void OpenMenuFromKeyboard();
  void SetHelpWindow(QWidget* window) { infoWindows_.HelpF = window; }
  void SetAboutWindow(QWidget* window) { infoWindows_.AboutF = window; }

 public slots:
  // The menu items in menu order, then the controls' and the window's events.
  void N2Click() { CutCommand(); }
  void N1Click() { CopyCommand(); }
  void CopyAnswer1Click() { CopyAnswer(); }
  void N3Click() { PasteCommand(); }
  void N4Click() { DeleteCommand(); }
  void N17Click() { ClearLog(); }
  void Recalc1Click() { RecalculateWithChange(); }
  void RecalcLog1Click() { RecalculateLog(); }
  void UndoRecalc1Click() { UndoRecalculation(); }
  void Find1Click() { OpenFindBar(); }
  void N30Click() { LoadVariables(); }
  void N28Click() { SaveVariables(); }
  void N29Click() { SaveVariablesAs(); }
  void N33Click() { LoadLog(); }
  void N34Click() { SaveLog(); }
  void N35Click() { SaveLogAs(); }
  void N21Click() { ChooseInputFont(); }
  void N22Click() { ChooseLogFont(); }
  void N24Click() { ChooseInputColor(); }
  void N26Click() { ChooseWindowColor(); }
  void N25Click() { ChooseLogColor(); }
  void N37Click() { ToggleButtonPanel(); }
  void N38Click() { ToggleVarPanel(); }
  void BitView1Click() { ToggleBitView(); }
  void N44Click() { AlignPanels(); }
  void OnTop1Click() { ToggleStaysOnTop(); }
  void Bin1Click() { SetAnswerMode(amBin); }
  void Oct1Click() { SetAnswerMode(amOct); }
  void Dec1Click() { SetAnswerMode(amDec); }
  void Hex1Click() { SetAnswerMode(amHex); }
  void All1Click() { SetAnswerMode(amAll); }
  void UserBaseClick() { ChooseUserBaseMode(); }
  void N41Click() { AskForUserBase(); }
  void ExactInt1Click() { ToggleExactIntegers(); }
  void GroupDigits1Click() { ToggleGroupDigits(); }
  void CopyShown1Click() { SetCopyStyle(TCopyStyle::AsShown); }
  void CopyC1Click() { SetCopyStyle(TCopyStyle::C); }
  void CopyBasic1Click() { SetCopyStyle(TCopyStyle::Basic); }
  void CopyDigits1Click() { SetCopyStyle(TCopyStyle::Digits); }
  void N9Click() { SetAngleUnit(true); }
  void N10Click() { SetAngleUnit(false); }
  void N18Click() { ToggleOption(&TCalcSettings::AutoSelectExpr, miN18); }
  void N31Click() { ToggleOption(&TCalcSettings::ChainCalc, miN31); }
  void N42Click() { ToggleAnswerInTitle(); }
  void N12Click() { ToggleOption(&TCalcSettings::AutoFocusInput, miN12); }
  void N13Click() { ToggleOption(&TCalcSettings::AutoSaveSettings, miN13); }
  void KeepSession1Click() { ToggleKeepSession(); }
  void C1Click() { SaveSettings(); }
  void N40Click() { ResetSettingsFile(); }
  void N15Click() { ShowInfoWindow(infoWindows_.HelpF); }
  void N16Click() { ShowInfoWindow(infoWindows_.AboutF); }
  void Quit1Click() { close(); }  // as the close box does
  void ListBox1Click() { ReuseSelectedLine(); }
  void PopupMenu1Popup() { AdjustMenuBeforeOpening(); }
  void FormResize() { LayOutControls(); }

  // What the secondary windows ask for (kcalc_requests.cpp); each is refused while busy.
  // Text appended at the end of the field, the caret after it (a panel's button or menu
  // item, a variable's name), not through the field's key handler.
  void AppendToField(const QString& text);
  // A character typed at a panel: inserted at the field's caret (the selection's start),
  // the text cut to 255 characters, the caret at the end.
  void TypeIntoField(QChar key);
  // The field's last character removed (a surrogate pair whole).
  void RemoveLastFieldCharacter();
  // The field's text replaced by text, the caret at the end (the bit view's toggled value).
  void ReplaceFieldText(const QString& text);
  // text put on the clipboard (a part the bit view's float inspector copies).
  void CopyToClipboard(const QString& text);
  // The field's expression submitted, exactly as Enter in the field does.
  void SubmitField();
  // The number dialog's accepted number (the user base it was asked for), and its closing.
  void NumberAccepted(int number) { UseUserBase(number); }
  void NumberDialogClosed() { Enable(); }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The log lines for a settings file or keshcalc.conf that cannot be written (the bit
  // view's placement has a line of its own).
  static const TReportText kSettingsWriteFailed;
  static const TReportText kConfWriteFailed;
  // Adds the line for a failed write of the program's own file at path: that it was
  // refused when the name stands for a link or another user's file, else otherwise.
  void ReportWriteFailure(const std::string& path, const QString& otherwise);

  // kcalc.cpp: controls and layout.
  void CreateControls();
  // Tells the bit view the row to show: the selected one, else the last (-1 for an empty
  // log); changed: the lines changed.
  void ShowRowInBitView(bool changed);
  void LayOutControls();
  void AdjustEdit1Height();
  void ShowPopupMenu(QWidget* over, const QPoint& pos);
  void CreateWindowKeys();

  // kcalc_answer.cpp: answer mode, user base and angle unit.
  void SetAnswerMode(AnswerMode mode);
  void ChooseUserBaseMode();
  void AskForUserBase();
  // The number dialog's accepted base (0: none): the user base, answer mode All.
  void UseUserBase(int base);
  void SetAngleUnit(bool degrees);
  void ToggleExactIntegers();
  void ToggleGroupDigits();
  void SetCopyStyle(TCopyStyle style);
  // The text chain calculation starts the next expression with: the last result.
  ShortString ChainText() const;
  // Tells the variables panel how to write values (the options of keshcalc.conf).
  void ApplyNumberForm();
  // Chooses the word of kWordChoices[choice] for the bitwise operators and the other bases;
  // the word already chosen goes back to the standard one.
  void SetWordChoice(size_t choice);
  void SetLanguageChoice(size_t choice);
  // The menu's captions and hints in the program's language.
  void RetranslateMenu();
  // Sets the marks of the options kept in keshcalc.conf.
  void SetConfMarks();

  // kcalc_edit.cpp: edit commands and re-use of log lines.
  void CutCommand();
  void CopyCommand();
  void CopyAnswer();  // the answer of the selected (or last) log line, in the copy style
  void PasteCommand();
  void DeleteCommand();
  void ClearLog();
  void ReuseSelectedLine();
  bool LogHasFocusWithSelection() const;

  // kcalc_recalc.cpp: calculating the log again.
  void RecalculateWithChange();
  void RecalculateLog();
  // Lines from, from + 1, ... calculated again (line from with expression, when given),
  // taken over only when complete and written to the session files.
  void Recalculate(int from, const std::string_view* expression);
  // While busy: the request is refused, the progress window says why, and true; else false.
  bool RefusedWhileBusy();
  // While busy: the line is kept for AppendHeldLines, and true; else false.
  bool HeldWhileBusy(std::string_view utf8, const Real* value, const VarsImage* table);
  void AppendHeldLines();
  // kcalc_undo.cpp: a recalculation seen and taken back. True when the recalculated
  // lines (rows from on of before) turn no answer into a message, or the user agrees that
  // they do and the log has not changed meanwhile.
  bool ConfirmLostAnswers(const TLogLines& before, int from, const TLogText& lines);
  // The log, the engine and the session files as they are now; nullptr when the files
  // cannot be read whole.
  std::unique_ptr<TRecalcUndo> TakeUndo();
  // Takes the recalculated lines over, marks and announces the changed ones, and keeps
  // undo for "Отменить пересчёт".
  void ShowRecalculated(int from, TLogLines lines, std::unique_ptr<TRecalcUndo> undo);
  // Puts back what the last recalculation changed, while the log is as it left it.
  void UndoRecalculation();
  void ForgetUndo();
  void CreateUndoLinks();

  // kcalc_history.cpp: earlier expressions back in the field, and the find bar.
  void CreateHistoryControls();
  void RecallExpression(bool older);
  std::string_view RecalledExpression(int row) const;  // the expression of log line row (UTF-8)
  void OpenFindBar();
  void CloseFindBar();
  void FindInLog(bool forward);

  // kcalc_files.cpp: the variables file and the log file.
  void SaveVariables();
  void SaveVariablesAs();
  void LoadVariables();
  void SaveLog();
  std::string LogCsvText() const;   // the log as CSV rows under a header
  void SaveLogAs();
  void LoadLog();
  // Shows the save or open dialog with a filter and default extension; the chosen name.
  // chosenFilter, when given, receives the filter entry in use when the name was chosen.
  std::optional<QString> AskFileName(bool save, const QString& filter, const char* suffix,
                                     QString* chosenFilter = nullptr);

  // kcalc_menu.cpp: the pop-up menu.
  void CreateMenu();
  void SetCheckMarks();
  void SetAllMarks();  // SetCheckMarks and the bit view's mark
  void AdjustMenuBeforeOpening();

  // kcalc_options.cpp: option toggles, fonts, colours, help and About.
  void ToggleOption(bool TCalcSettings::*flag, TMenuItem item);
  void ToggleAnswerInTitle();
  void ToggleKeepSession();
  void ToggleStaysOnTop();
  // Keeps the main window and the panels above other windows as the option says.
  void ApplyStaysOnTop();
  void ChooseInputFont();
  void ChooseLogFont();
  void ChooseFontOf(QWidget& control, TColorCode& fontColor);
  void ChooseInputColor();
  void ChooseWindowColor();
  void ChooseLogColor();
  void ChooseBackground(TColorCode TCalcSettings::*stored, TColorCode& shown);
  static void ShowInfoWindow(QWidget* window);

  // kcalc_panels.cpp: showing, hiding and aligning the panels.
  void ToggleButtonPanel();
  void ToggleVarPanel();
  void ToggleBitView();
  void AlignPanels();
  // The bit view has no stored place and is shown for the first time: it goes beside the
  // main window, and where it would cover a window there, or stick out of the screen, the
  // windows are laid out as "Выровнять" lays them. Made again once its frame is known.
  void MakeRoomForBitView();
  // The bit view's placement is done: its frame is known now (see BitViewPlaced's steps).
  void BitViewPlaced();
  // Once, after a stored place was moved back onto the screen: where two shown windows
  // now overlap, they are laid out as "Выровнять" lays them.
  void ArrangeMendedPlacements();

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

  // kcalc_submit.cpp: submission, chain calculation, caption, error file.
  void SubmitExpression();
  // How answers are written now (the settings and "Точные целые").
  TAnswerOptions AnswerOptions() const;
  // The engine's variable table as the variables file holds it.
  VarsImage CurrentTable() const;
  void FinishSubmission();  // caption, selection and panel after the submission's log line
  void ChainCheck(QChar key);
  void SetCaption(const ShortString& cp1251);
  void RepaintVarPanel();

  struct TControls {
    TEditField* Edit1 = nullptr;
    TLogView* ListBox1 = nullptr;
    TLogModel* Log = nullptr;
    QMenu* PopupMenu1 = nullptr;
    std::array<QAction*, miCount> MenuItems{};
    TFindBar* FindBar = nullptr;
    TAnnouncer* Announcer = nullptr;  // speaks each new log line to screen readers
    std::array<QAction*, 3> WindowKeys{};  // the menu, the next window, the previous one
  } ui_;

  // Up and Down in the field: the log row whose expression is shown (-1: none, the field
  // holds what was typed), and what was typed before the first step.
  struct TRecall {
    int Row = -1;
    QString Typed;
    int NoneOlderIn = -1;  // the log's line count when no line above Row had another expression
  } recall_;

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
    IBitView* BitView = nullptr;
  } links_;
  std::unique_ptr<TSessionStore> session_;
  // What the last recalculation changed, while nothing else has changed the log since.
  std::unique_ptr<TRecalcUndo> undo_;

  // The last submission's answer or message (Windows-1251).
  struct TSubmission {
    ShortString AnswerText;
  } submission_;

  struct TFirstShow {
    bool CentreOnScreen = false;  // defaults were built: the window opens centred
  } firstShow_;
  // Placements that wait for the bit view's frame (its outer size is stored nowhere, and
  // counts its frame only once the window manager has framed it).
  struct TPlacementsDue {
    bool PullBitViewOn = true;    // the first time it is framed, it is pulled whole onto the screen
    bool RoomForBitView = false;  // the room made for it is made again with its frame
    bool RoomMade = false;        // room was made for it with its frame: not again
    bool Mended = false;          // a stored place was moved onto the screen at the start
  } placementsDue_;
  // The settings file exists but could not be read: it is never written over.
  bool settingsUnreadable_ = false;
  bool errorFileRefusalReported_ = false;  // errors.log was refused, and the log said so

  // The control that had the keyboard when the window was disabled gets it back.
  struct TDisabledState {
    QPointer<QWidget> Focus;
  } disabled_;

  // The recalculation running now: its progress window, and whether it is to stop (the
  // window was closed meanwhile).
  struct TBusy {
    IProgress* Progress = nullptr;
    bool Cancel = false;
  } busy_;
  // The lines added while busy (the window's own reports), in order.
  struct THeldLine {
    std::string Utf8;
    std::optional<Real> Value;
    std::optional<VarsImage> Table;
  };
  std::vector<THeldLine> heldLines_;

  // The options of keshcalc.conf.
  TConfOptions conf_;

  struct TFileNames {
    QString VarFileName;
    QString LogFileName;
    bool LogAsCsv = false;  // LogFileName was chosen with the CSV filter or a ".csv" name
  } fileNames_;

  // What each file dialog offers when it opens again: the name last chosen in it.
  struct TDialogMemory {
    QString SaveDialog1;
    QString OpenDialog1;
  } dialogMemory_;

  struct TInfoWindows {
    QWidget* HelpF = nullptr;
    QWidget* AboutF = nullptr;
  } infoWindows_;
};

}  // namespace kc
