// SPDX-License-Identifier: GPL-3.0-or-later
// The log: an append-mostly list of text lines (TLogModel) shown by a single-selection
// list view (TLogView) that reports the selections the user makes, and only those.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

#include <vector>

namespace kc {

// The lines are kept back to back in one character buffer with their end offsets, so a
// line costs its characters and one offset (a QString per line would add about 60 bytes).
class TLogModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int Count() const { return int(ends_.size()); }
  QString Line(int row) const { return View(row).toString(); }
  QStringView View(int row) const;
  // Every line, first to last.
  QStringList Lines() const;
  // Appends one line at the end.
  void Append(const QString& line);
  void Remove(int row);
  void Clear();
  // Replaces every line: chars holds them back to back, line i ending at ends[i].
  void SetText(QString chars, std::vector<qsizetype> ends);

 private:
  QString chars_;
  std::vector<qsizetype> ends_;
};

class TLogView : public QListView {
  Q_OBJECT
 public:
  explicit TLogView(QWidget* parent = nullptr);

  // The selected row, or -1.
  int SelectedRow() const;
  // Selects row (or nothing for -1) and scrolls it into view; reports nothing.
  void SelectRow(int row);

 signals:
  // The user selected a line with the mouse or the keyboard.
  void UserSelected();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

}  // namespace kc
