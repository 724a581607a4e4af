// The log: an append-mostly list of text lines (TLogModel) shown by a single-selection
// list view (TLogView) that reports the selections the user makes, and only those.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

namespace kc {

class TLogModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int Count() const { return int(lines_.size()); }
  const QString& Line(int row) const { return lines_[row]; }
  // Every line, first to last.
  QStringList Lines() const { return lines_; }
  // Appends one line at the end.
  void Append(const QString& line);
  void Remove(int row);
  void Clear();
  // Replaces every line.
  void SetLines(QStringList lines);

 private:
  QStringList lines_;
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
