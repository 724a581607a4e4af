// SPDX-License-Identifier: GPL-3.0-or-later
// The log on the toolkit: TLogModel, a thin list model over the log's lines (log_lines.h)
// that adds the search, and TLogView, a single-selection list view that reports the
// selections the user makes, and only those. The view lays its rows out by arithmetic
// (every row is one line of text, so row r starts at r times the row height) instead of
// the list view's own layout, which places every row again after each change: adding,
// removing or selecting a line costs the same in a log of a million lines as in one of a
// hundred.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

#include "log/calc_line.h"
#include "log/log_lines.h"
#include "log/log_tables.h"

namespace kc {

// The role that says whether a line was changed by the last recalculation (bool).
inline constexpr int kLineChangedRole = Qt::UserRole + 1;

class TLogModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The lines themselves, read-only; they change only through the model.
  const TLogLines& Lines() const { return lines_; }
  int Count() const { return int(lines_.Count()); }
  QString Line(int row) const;
  // The line's UTF-8 bytes ("" for no line), valid until the log next changes.
  std::string_view Utf8(int row) const;
  // Every line, first to last.
  QStringList AllLines() const;
  // Every line as the log file holds it.
  std::string FileText() const { return lines_.FileText(); }
  // Appends one line at the end, with the full value of its answer and the variable table
  // it brought in, when it has them.
  void Append(const QString& line, const Real* value = nullptr, const VarsImage* table = nullptr);
  void Append(std::string_view utf8, const Real* value = nullptr, const VarsImage* table = nullptr);
  // Removes line row; the variables before each later line stay as they were (answers
  // written as o says, for the lines calculated again to find them).
  void Remove(int row, const TAnswerOptions& o = {});
  // Removes every line; the log starts again from the table start.
  void Clear(const VarsImage& start = {});
  // Replaces every line (a loaded or restored log), starting from the table start.
  void SetText(TLogText text, const VarsImage& start = {});
  // The tables of a log read back with them (no line changes).
  void SetTables(const TLogTables& tables);
  // Takes over lines that differ from the model's from row from on only (a recalculation),
  // as many as there are now. With mark, the lines that read otherwise than before are
  // marked as changed (and the marks of before go); the number of them, -1 when nothing
  // was taken over.
  int Adopt(TLogLines lines, int from, bool mark = true);
  // Whether line row is marked as changed by the last recalculation.
  bool Changed(int row) const { return row >= 0 && size_t(row) < changed_.size() && changed_[size_t(row)]; }
  // Removes every mark.
  void ClearMarks();
  // Counts every change of the lines, so that code that waited can tell whether they changed.
  uint64_t Changes() const { return changes_; }

  // The row of the first line that holds text, ignoring case: from row from on down the
  // log and round from the top (forward), or from row from up and round from the bottom;
  // -1 when no line holds it. from is clamped to the rows there are.
  int Find(const QString& text, int from, bool forward) const;

  // The answers' digits shown in groups with separator between them (UTF-8; empty: not
  // grouped). Display only: Line, Utf8 and the files keep the lines as they are.
  void SetDigitGroups(std::string separator);

 private:
  TLogLines lines_;
  std::string groupSeparator_;
  std::vector<uint8_t> changed_;  // by row, from the first; rows beyond it are unmarked
  uint64_t changes_ = 0;
};

// The list scrolls sideways as far as its longest line reaches, and a line that does not
// fit in the view shows itself whole in a tooltip.
class TLogView : public QListView {
  Q_OBJECT
 public:
  explicit TLogView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;

  // The selected row, or -1.
  int SelectedRow() const;
  // Selects row (or nothing for -1) and scrolls it into view; reports nothing.
  void SelectRow(int row);
  // The row of a line with the most characters, -1 in an empty log.
  int LongestRow() const;

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& p) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void doItemsLayout() override;

 signals:
  // The user selected a line with the mouse or the keyboard.
  void UserSelected();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

  // The arithmetic layout in place of the list view's own.
  void updateGeometries() override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void scrollContentsBy(int dx, int dy) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  QSize viewportSizeHint() const override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  bool viewportEvent(QEvent* e) override;

 private:
  int Rows() const { return model() ? model()->rowCount() : 0; }
  // The height of every row (that of one line of text in the log's font).
  int RowHeight() const;
  // The first row shown, and how many rows fit whole in the viewport (at least one).
  int TopRow() const;
  int RowsShown() const;

  // The width of the longest line as the delegate draws it (at least the viewport's).
  int LineWidth() const;
  // Whether line, shown in row index, is wholly in sight.
  bool LineInSight(const QModelIndex& index, const QString& line) const;
  void ForgetLongest() const { longest_.Known = false; }

  mutable int rowHeight_ = 0;  // 0: to be measured
  // The longest line, kept up to date by appends and deletions and looked for again after
  // other changes; its width (-1: to be measured).
  mutable struct {
    int Row = -1;
    qsizetype Chars = 0;
    bool Known = false;
    int Width = -1;
  } longest_;
};

}  // namespace kc
