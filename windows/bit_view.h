// SPDX-License-Identifier: GPL-3.0-or-later
// TBitViewF, the bit view: a small fixed-size tool window showing the selected log
// line's answer (the last line when none is selected; the full value of a line
// calculated in this session, else the answer read from the text) as a 64-bit two's-complement
// pattern in four rows of 16 bits, with its readings as signed and unsigned 8-, 16-, 32-
// and 64-bit numbers, or a short note when the answer is no such integer. A click on a
// bit asks for the value with that bit toggled in Edit1 as an "&H" expression. Under the
// bits the float inspector shows any answer, integer or not, as binary32, binary64 and the
// 80-bit extended value (hexadecimal, fields, the exact decimal value each holds) and
// whether the 15-digit answer is exact; a part is copied with "Копировать" (Ctrl+C,
// a double-click). Its placement and visibility are kept in "keshcalc.conf", group
// "BitView".
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

#include "engine/bitview.h"
#include "files/settings_record.h"
#include "widgets/panels.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedLayout;
class QTableWidget;
class QVBoxLayout;

namespace kc {

class TBitGrid;
class TConfOptions;
class TLogLines;

class TBitViewF final : public QWidget, public IBitView {
  Q_OBJECT
 public:
  // Creates the window and runs its creation handler (placement and visibility from
  // conf, the main window's pop-up menu). It shows the lines of log (a "u" answer read in
  // settings' user base) and clears mark (its menu item) when it is closed.
  TBitViewF(const TMainParts& main, TConfOptions& conf, const TLogLines& log, const TCalcSettings& settings,
            QAction& mark);

  void ShowRow(int row, bool changed) override;
  bool SavePlacement() override;
  QWidget* Window() override { return this; }
  bool& Shown() override { return shown_; }

  TBitGrid* Grid1() const { return ui_.Grid1; }
  QLabel* Label1() const { return ui_.Label1; }
  QLabel* Note1() const { return ui_.Note1; }
  // The float inspector's table and copy key, made when first asked for (shown, or here).
  QTableWidget* Float1() { return MakeInspector(), ui_.Float1; }
  QPushButton* CopyFloat1() { return MakeInspector(), ui_.CopyFloat1; }
  QPushButton* Inspect1() const { return ui_.Inspect1; }
  // What the window shows now.
  const TBitView& View() const { return view_; }

  void Grid1BitClick(int bit) { ChooseToggledValue(bit); }
  void CopyFloat1Click() { CopySelectedPart(); }
  void Inspect1Click(bool on) { ShowInspector(on); }

 signals:
  // A bit was clicked: expression is the value shown with that bit toggled, for the field.
  void BitToggled(const QString& expression);
  // A part of the float inspector is to be copied: text is its whole value.
  void PartCopied(const QString& text);

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void CreateControls();
  void FormCreate();
  void UpdateIt();
  void ShowView(const TBitView& v);
  void ChooseToggledValue(int bit);
  void ShowFloat(const Real* value);
  // Makes the float inspector's table and copy key, hidden, once: a start-up that never
  // shows them does not pay for them.
  void MakeInspector();
  void TranslateInspector();
  // Shows or hides the float inspector under the bits, the window's size following.
  void ShowInspector(bool on);
  void FitContents();
  void CopySelectedPart();
  void TranslateTexts();

  struct TControls {
    TBitGrid* Grid1 = nullptr;
    QLabel* Label1 = nullptr;  // the readings
    QLabel* Note1 = nullptr;   // the note instead of the bits
    QStackedLayout* Pages = nullptr;
    QVBoxLayout* Outer = nullptr;       // the pages, the inspector's table, the keys
    QHBoxLayout* Keys = nullptr;        // Inspect1 and CopyFloat1
    QTableWidget* Float1 = nullptr;     // the float inspector: a part and its value per row (made on first use)
    QPushButton* CopyFloat1 = nullptr;  // copies the selected row's value (made with Float1)
    QPushButton* Inspect1 = nullptr;    // shows or hides the inspector
  } ui_;
  TBitView view_;
  int row_ = -1;       // the row to show
  int shownRow_ = -1;  // the row view_ was made from
  bool shown_ = false;
  bool stale_ = true;  // changed while hidden: updated when shown
  TMainParts main_;
  TConfOptions& conf_;
  const TLogLines& log_;
  const TCalcSettings& settings_;
  QAction& mark_;
};

// The four rows of bits with their bit numbers; a click on a bit reports it. From the
// keyboard the arrows, Home and End move a current cell (framed while the grid has the
// focus) and Space or Enter report it as a click does. Screen readers see each bit as a
// checkable button (bit_cells.h), the current one focused.
class TBitGrid final : public QWidget {
  Q_OBJECT
 public:
  explicit TBitGrid(QWidget* parent);

  void SetPattern(uint64_t pattern);
  uint64_t Pattern() const { return pattern_; }
  // The cell of bit, its centre, and the bit under a point (-1 for none).
  QRect BitRect(int bit) const;
  QPoint BitCentre(int bit) const { return BitRect(bit).center(); }
  int BitAt(QPoint p) const;
  // The bit of the current cell.
  int CurrentBit() const { return current_; }
  QSize sizeHint() const override;

  std::function<void(int)> OnBitClick;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void SetCurrentBit(int bit);

  QRect CellRect(int row, int column) const;
  const QPixmap& CellImage(bool one);

  uint64_t pattern_ = 0;
  int current_ = kBitRows * kBitsPerRow - 1;  // the first cell shown, bit 63
  int cellW_ = 0;
  int cellH_ = 0;
  int numberW_ = 0;
  QPixmap cellImages_[2];  // a cell holding 0 and one holding 1
};

}  // namespace kc
