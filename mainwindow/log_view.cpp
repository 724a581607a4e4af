// SPDX-License-Identifier: GPL-3.0-or-later
// Log model and view. The view's user-selection signal is raised from its own input
// handlers, so selections made by code never raise it.
#include "log_view.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>

namespace kc {

namespace {

constexpr int kMoveKeys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};

bool IsMoveKey(int key) { return std::find(std::begin(kMoveKeys), std::end(kMoveKeys), key) != std::end(kMoveKeys); }

}  // namespace

int TLogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant TLogModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Count()) return {};
  return Line(index.row());
}

Qt::ItemFlags TLogModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

std::string_view TLogModel::Utf8(int row) const {
  if (row < 0 || row >= Count()) return {};
  const size_t start = row == 0 ? 0 : ends_[size_t(row) - 1];
  return std::string_view(bytes_).substr(start, ends_[size_t(row)] - start);
}

QString TLogModel::Line(int row) const {
  const std::string_view line = Utf8(row);
  return QString::fromUtf8(line.data(), qsizetype(line.size()));
}

QStringList TLogModel::Lines() const {
  QStringList lines;
  lines.reserve(Count());
  for (int i = 0; i < Count(); ++i) lines.append(Line(i));
  return lines;
}

void TLogModel::Append(const QString& line) {
  const QByteArray utf8 = line.toUtf8();
  if (bytes_.size() + size_t(utf8.size()) > kBytesMax) return;  // 4 GiB of lines: beyond any session
  const int row = Count();
  beginInsertRows({}, row, row);
  bytes_.append(utf8.constData(), size_t(utf8.size()));
  ends_.push_back(uint32_t(bytes_.size()));
  endInsertRows();
}

void TLogModel::Remove(int row) {
  if (row < 0 || row >= Count()) return;
  beginRemoveRows({}, row, row);
  const uint32_t start = row == 0 ? 0 : ends_[size_t(row) - 1];
  const uint32_t length = ends_[size_t(row)] - start;
  bytes_.erase(start, length);
  ends_.erase(ends_.begin() + row);
  for (size_t i = size_t(row); i < ends_.size(); ++i) ends_[i] -= length;
  endRemoveRows();
}

void TLogModel::Clear() {
  beginResetModel();
  bytes_ = std::string();
  ends_ = {};
  endResetModel();
}

void TLogModel::SetText(std::string utf8, std::vector<uint32_t> ends) {
  beginResetModel();
  bytes_ = std::move(utf8);
  ends_ = std::move(ends);
  endResetModel();
}

TLogView::TLogView(QWidget* parent) : QListView(parent) {
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int TLogView::SelectedRow() const {
  const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList{};
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TLogView::SelectRow(int row) {
  if (!model() || !selectionModel()) return;
  const QModelIndex index = model()->index(row, 0);
  if (!index.isValid()) {
    selectionModel()->clear();
    return;
  }
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void TLogView::keyPressEvent(QKeyEvent* e) {
  const QModelIndex before = currentIndex();
  const int selectedBefore = SelectedRow();
  QListView::keyPressEvent(e);
  // As in a list box, moving selects the line moved to, also when the focus line stays
  // where it was (Home or Up on the first line that has the focus but no selection).
  if (IsMoveKey(e->key()) && currentIndex().isValid() && SelectedRow() != currentIndex().row())
    selectionModel()->setCurrentIndex(currentIndex(), QItemSelectionModel::ClearAndSelect);
  // Walking, paging and the first-letter search all move the current line.
  if ((currentIndex() != before || SelectedRow() != selectedBefore) && SelectedRow() >= 0) emit UserSelected();
}

void TLogView::mousePressEvent(QMouseEvent* e) {
  // Only the left button on a line selects, as in a native list box: the right one opens
  // the menu, and a click below the last line keeps the selection.
  const QModelIndex hit = indexAt(e->position().toPoint());
  if (e->button() != Qt::LeftButton || !hit.isValid()) {
    e->accept();
    return;
  }
  QListView::mousePressEvent(e);
  selectionModel()->setCurrentIndex(hit, QItemSelectionModel::ClearAndSelect);
  emit UserSelected();
}

void TLogView::mouseMoveEvent(QMouseEvent* e) {
  const QModelIndex before = currentIndex();
  QListView::mouseMoveEvent(e);
  if ((e->buttons() & Qt::LeftButton) && currentIndex() != before && SelectedRow() >= 0) emit UserSelected();
}

void TLogView::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double click is two clicks on the same line; nothing more happens.
  if (e->button() == Qt::LeftButton) mousePressEvent(e);
}

}  // namespace kc
