// SPDX-License-Identifier: GPL-3.0-or-later
// The log: an append-mostly list of text lines (TLogModel) shown by a single-selection
// list view (TLogView) that reports the selections the user makes, and only those.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kc {

// The lines are kept back to back in one UTF-8 buffer with their 32-bit end offsets, so
// a line costs its bytes (one a character for the mostly ASCII expressions) and four
// more; a line becomes a QString only when it is asked for (a shown row, a copy).
class TLogModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int Count() const { return int(ends_.size()); }
  QString Line(int row) const;
  // The line's UTF-8 bytes, valid until the log next changes.
  std::string_view Utf8(int row) const;
  // Every line, first to last.
  QStringList Lines() const;
  // Appends line row as the log file holds it (Windows-1251, CR LF) to out.
  void AppendFileLine(int row, std::string& out) const;
  // Every line as the log file holds it.
  std::string FileText() const;
  // Appends one line at the end.
  void Append(const QString& line);
  void Remove(int row);
  void Clear();
  // Replaces every line: utf8 holds them back to back, line i ending at ends[i].
  void SetText(std::string utf8, std::vector<uint32_t> ends);

  // The row of the first line that holds text, ignoring case: from row from on down the
  // log and round from the top (forward), or from row from up and round from the bottom;
  // -1 when no line holds it. from is clamped to the rows there are.
  int Find(const QString& text, int from, bool forward) const;

  // The most bytes the lines may take (the end offsets are 32-bit); a line that would
  // pass it is not added.
  static constexpr size_t kBytesMax = UINT32_MAX;

 private:
  size_t Start(int row) const { return row == 0 ? 0 : ends_[size_t(row) - 1]; }
  // The row whose line holds byte at.
  int RowOf(size_t at) const;
  void ForgetLowerCase();

  std::string bytes_;
  std::vector<uint32_t> ends_;
  // bytes_ in lower case (the same length), made at the first search and kept up to date
  // by appends; other changes drop it.
  mutable std::string lower_;
  mutable bool lowerValid_ = false;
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

 signals:
  // The user selected a line with the mouse or the keyboard.
  void UserSelected();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  // Whether line, shown in row index, is wholly in sight.
  bool LineInSight(const QModelIndex& index, const QString& line) const;

  // The longest line, kept up to date by appends and looked for again after other changes.
  mutable struct {
    int Row = -1;
    qsizetype Chars = 0;
    bool Known = false;
  } longest_;
};

}  // namespace kc
