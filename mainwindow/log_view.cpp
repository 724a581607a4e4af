// SPDX-License-Identifier: GPL-3.0-or-later
// Log model and view. The view's user-selection signal is raised from its own input
// handlers, so selections made by code never raise it. The search folds the lines to
// lower case with the toolkit's case tables. The view lays its rows out by arithmetic,
// scrolls sideways as far as the longest line reaches, and a cut-off line has a tooltip.
#include "mainwindow/log_view.h"

#include "log/digit_groups.h"
#include "log/kept_vars.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

#include <QCoreApplication>
#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>

namespace kc {

namespace {

constexpr int kMoveKeys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};

bool IsMoveKey(int key) { return std::find(std::begin(kMoveKeys), std::end(kMoveKeys), key) != std::end(kMoveKeys); }

// The UTF-8 length of code point c.
int Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// For each code point below U+0800: its lower case where that also takes two UTF-8
// bytes, else the code point itself (the two-byte letters, Cyrillic among them, are
// looked up instead of asked for one at a time).
const std::array<char16_t, 0x800>& TwoByteLowerCase() {
  static const std::array<char16_t, 0x800> table = [] {
    std::array<char16_t, 0x800> t{};
    for (char32_t c = 0; c < 0x800; ++c) {
      const char32_t lower = QChar::toLower(c);
      t[c] = char16_t(Utf8Length(lower) == 2 ? lower : c);
    }
    return t;
  }();
  return table;
}

constexpr uint64_t kEach = 0x0101010101010101;  // one in each byte
constexpr uint64_t kHighBits = kEach * 0x80;

// Appends text (UTF-8) to out in lower case, keeping its length: a character whose lower
// case would take another number of bytes, and any byte that starts no well-formed
// sequence, is kept as it is.
void AppendLowerCase(std::string_view text, std::string& out) {
  const size_t at = out.size();
  out.append(text);
  char* p = out.data() + at;
  for (size_t i = 0; i < text.size();) {
    // Eight ASCII bytes at once: each of 'A'..'Z' gets its 0x20 bit (no byte carries into
    // the next, as every byte is below 0x80).
    if (uint64_t w; i + 8 <= text.size() && (std::memcpy(&w, p + i, 8), (w & kHighBits) == 0)) {
      const uint64_t upper = (w + kEach * (0x80 - 'A')) & ~(w + kEach * (0x80 - 'Z' - 1)) & kHighBits;
      w |= upper >> 2;
      std::memcpy(p + i, &w, 8);
      i += 8;
      continue;
    }
    const auto b = uchar(text[i]);
    if (b < 0x80) {
      if (b >= 'A' && b <= 'Z') p[i] = char(b + 32);
      ++i;
      continue;
    }
    const int n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (n == 1 || i + size_t(n) > text.size()) {
      ++i;
      continue;
    }
    char32_t c = b & (0xFF >> (n + 1));
    bool wellFormed = true;
    for (int k = 1; k < n; ++k) {
      const auto t = uchar(text[i + size_t(k)]);
      wellFormed = wellFormed && (t & 0xC0) == 0x80;
      c = (c << 6) | (t & 0x3F);
    }
    if (!wellFormed) {
      ++i;
      continue;
    }
    const char32_t lower = n == 2 ? TwoByteLowerCase()[c] : QChar::toLower(c);
    if (lower != c && Utf8Length(lower) == n && n > 1) {
      char* q = p + i;
      if (n == 2) {
        q[0] = char(0xC0 | (lower >> 6));
        q[1] = char(0x80 | (lower & 0x3F));
      } else if (n == 3) {
        q[0] = char(0xE0 | (lower >> 12));
        q[1] = char(0x80 | ((lower >> 6) & 0x3F));
        q[2] = char(0x80 | (lower & 0x3F));
      } else {
        q[0] = char(0xF0 | (lower >> 18));
        q[1] = char(0x80 | ((lower >> 12) & 0x3F));
        q[2] = char(0x80 | ((lower >> 6) & 0x3F));
        q[3] = char(0x80 | (lower & 0x3F));
      }
    }
    i += size_t(n);
  }
}

const char* const kChangedDescription = QT_TRANSLATE_NOOP("KCalc", "изменена пересчётом");

// A changed line: its background a fifth of the way from the log's to the selection's
// colour (the text keeps its contrast), and a bar in the text's colour before it.
constexpr int kChangedBarWidth = 3;
QColor ChangedLineBackground(const QPalette& p) {
  const QColor base = p.color(QPalette::Base), mark = p.color(QPalette::Highlight);
  const auto mix = [](int a, int b) { return (a * 4 + b) / 5; };
  return QColor(mix(base.red(), mark.red()), mix(base.green(), mark.green()), mix(base.blue(), mark.blue()));
}

}  // namespace

int TLogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant TLogModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role == kLineChangedRole) return Changed(index.row());
  // A screen reader reads the mark with the line.
  if (role == Qt::AccessibleDescriptionRole) return Changed(index.row()) ? QCoreApplication::translate("KCalc", kChangedDescription) : QString();
  if (role != Qt::DisplayRole) return {};
  // Only the beginning of a very long line is laid out.
  const std::string_view line = Utf8(index.row());
  const size_t shown = ShownLength(line);
  if (!groupSeparator_.empty() && shown == line.size()) return QString::fromStdString(GroupedLine(line, groupSeparator_));
  QString text = QString::fromUtf8(line.data(), qsizetype(shown));
  if (shown < line.size()) text += QString::fromUtf8(kLineCutMark.data(), qsizetype(kLineCutMark.size()));
  return text;
}

Qt::ItemFlags TLogModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

std::string_view TLogModel::Utf8(int row) const {
  return row < 0 || row >= Count() ? std::string_view() : lines_.Line(size_t(row));
}

void TLogModel::SetDigitGroups(std::string separator) {
  if (separator == groupSeparator_) return;
  groupSeparator_ = std::move(separator);
  if (Count() > 0) emit dataChanged(index(0), index(Count() - 1), {Qt::DisplayRole});
}

QString TLogModel::Line(int row) const {
  const std::string_view line = Utf8(row);
  return QString::fromUtf8(line.data(), qsizetype(line.size()));
}

QStringList TLogModel::AllLines() const {
  QStringList lines;
  lines.reserve(Count());
  lines_.ForEach(0, lines_.Count(), [&lines](size_t, std::string_view line) {
    lines.append(QString::fromUtf8(line.data(), qsizetype(line.size())));
  });
  return lines;
}

void TLogModel::Append(const QString& line, const Real* value, const VarsImage* table) {
  const QByteArray utf8 = line.toUtf8();
  Append(std::string_view(utf8.constData(), size_t(utf8.size())), value, table);
}

void TLogModel::Append(std::string_view utf8, const Real* value, const VarsImage* table) {
  const int row = Count();
  // Beyond any session (a line of 4 GiB, or the most rows a view can count).
  if (row == INT_MAX || utf8.size() > UINT32_MAX) return;
  beginInsertRows({}, row, row);
  ++changes_;
  lines_.Append(utf8, value, table);
  endInsertRows();
}

void TLogModel::Remove(int row, const TAnswerOptions& o) {
  if (row < 0 || row >= Count()) return;
  beginRemoveRows({}, row, row);
  ++changes_;
  RemoveKeepingVariables(lines_, size_t(row), o);
  if (size_t(row) < changed_.size()) changed_.erase(changed_.begin() + row);
  endRemoveRows();
}

void TLogModel::Clear(const VarsImage& start) {
  beginResetModel();
  lines_.Clear();
  ++changes_;
  lines_.SetStartTable(start);
  changed_.clear();
  endResetModel();
}

void TLogModel::SetText(TLogText text, const VarsImage& start) {
  beginResetModel();
  lines_.Assign(std::move(text));
  ++changes_;
  lines_.SetStartTable(start);
  changed_.clear();
  endResetModel();
}

void TLogModel::SetTables(const TLogTables& tables) {
  lines_.SetStartTable(tables.Start);
  ++changes_;
  for (const auto& [row, table] : tables.Loaded) lines_.SetTable(row, table);
  for (const auto& [row, table] : tables.Kept) lines_.SetKept(row, table);
}

int TLogModel::Adopt(TLogLines lines, int from, bool mark) {
  if (lines.Count() != lines_.Count() || from < 0 || from >= Count()) return -1;
  const int first = changed_.empty() ? from : 0;  // the marks of before go too
  changed_.assign(mark ? lines_.Count() : 0, 0);
  int count = 0;
  if (mark) {
    lines.ForEach(size_t(from), lines.Count(), [&](size_t row, std::string_view line) {
      if (line == lines_.Line(row)) return;
      changed_[row] = 1;
      ++count;
    });
  }
  lines_ = std::move(lines);
  ++changes_;
  emit dataChanged(index(first), index(Count() - 1), {Qt::DisplayRole, kLineChangedRole, Qt::AccessibleDescriptionRole});
  return count;
}

void TLogModel::ClearMarks() {
  const auto first = std::find(changed_.begin(), changed_.end(), 1);
  if (first == changed_.end()) {
    changed_.clear();
    return;
  }
  const int from = int(first - changed_.begin());
  const int last = int(changed_.rend() - std::find(changed_.rbegin(), changed_.rend(), 1)) - 1;
  changed_.clear();
  emit dataChanged(index(from), index(last), {kLineChangedRole, Qt::AccessibleDescriptionRole});
}

int TLogModel::Find(const QString& text, int from, bool forward) const {
  if (text.isEmpty() || Count() == 0) return -1;
  std::string needle;
  const QByteArray utf8 = text.toUtf8();
  AppendLowerCase({utf8.constData(), size_t(utf8.size())}, needle);
  return int(lines_.Find(needle, size_t(std::clamp(from, 0, Count() - 1)), forward, &AppendLowerCase));
}

namespace {

// The characters of a UTF-8 text (the bytes that start one).
qsizetype Utf8Chars(std::string_view text) {
  qsizetype n = 0;
  for (const char c : text) n += (uchar(c) & 0xC0) != 0x80;
  return n;
}

// A tooltip wider than this part of the screen is broken into lines.
constexpr double kTipScreenShare = 0.8;
// The most characters a tooltip shows of a line (a loaded file may hold a huge one).
constexpr qsizetype kTipCharsMax = 16384;

// The whole line for a tooltip, broken into lines no wider than maxWidth pixels.
QString TipText(const QString& line, const QFontMetrics& fm, int maxWidth) {
  const QString text = line.size() > kTipCharsMax ? line.left(kTipCharsMax) + QChar(0x2026) : line;
  QString tip;
  tip.reserve(text.size() + text.size() / 32);
  int width = 0;
  for (const QChar c : text) {
    const int advance = fm.horizontalAdvance(c);
    if (width > 0 && width + advance > maxWidth) {
      tip += QLatin1Char('\n');
      width = 0;
    }
    tip += c;
    width += advance;
  }
  return tip;
}

}  // namespace

TLogView::TLogView(QWidget* parent) : QListView(parent) {
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void TLogView::setModel(QAbstractItemModel* model) {
  QListView::setModel(model);
  ForgetLongest();
  if (!model) return;
  const auto forget = [this] { ForgetLongest(); };
  connect(model, &QAbstractItemModel::modelReset, this, forget);
  connect(model, &QAbstractItemModel::layoutChanged, this, forget);
  // Removed rows only matter when the longest was among them.
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
    if (!longest_.Known || longest_.Row < first) return;
    if (longest_.Row <= last) ForgetLongest();
    else longest_.Row -= last - first + 1;
  });
}

int TLogView::LongestRow() const {
  if (longest_.Known) return longest_.Row;
  longest_ = {-1, 0, true, -1};
  const auto* log = qobject_cast<const TLogModel*>(model());
  if (!log || log->Count() == 0) return -1;
  // A line has no more characters than bytes: after the line of the most bytes, only a
  // line with more bytes than the most characters found has its characters counted, so
  // a million lines cost little more than a look at their lengths.
  const TLogLines& lines = log->Lines();
  size_t most = 0;
  std::string_view mostBytes;
  lines.ForEach(0, lines.Count(), [&](size_t row, std::string_view line) {
    if (row == 0 || line.size() > mostBytes.size()) std::tie(most, mostBytes) = std::tuple(row, line);
  });
  longest_ = {int(most), Utf8Chars(mostBytes), true, -1};
  lines.ForEach(0, lines.Count(), [&](size_t row, std::string_view line) {
    if (qsizetype(line.size()) > longest_.Chars)
      if (const qsizetype chars = Utf8Chars(line); chars > longest_.Chars) longest_ = {int(row), chars, true, -1};
  });
  return longest_.Row;
}

int TLogView::LineWidth() const {
  const int longest = LongestRow();
  if (longest_.Width < 0) {
    int width = 0;
    if (longest >= 0 && itemDelegate()) {
      QStyleOptionViewItem option;
      initViewItemOption(&option);
      width = itemDelegate()->sizeHint(option, model()->index(longest, 0)).width();
    }
    longest_.Width = width;
  }
  return std::max(longest_.Width, viewport()->width());
}

int TLogView::horizontalOffset() const { return horizontalScrollBar()->value(); }

bool TLogView::LineInSight(const QModelIndex& index, const QString& line) const {
  const QRect place = visualRect(index);
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  return place.left() >= 0 && place.left() + fontMetrics().horizontalAdvance(line) + margin <= viewport()->width();
}

bool TLogView::viewportEvent(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return QListView::viewportEvent(e);
  // A line cut off by the view's edge shows itself whole.
  const auto* help = static_cast<QHelpEvent*>(e);
  const QModelIndex index = indexAt(help->pos());
  const QString line = index.isValid() ? index.data().toString() : QString();
  if (line.isEmpty() || LineInSight(index, line)) {
    QToolTip::hideText();
    return true;
  }
  const QScreen* screen = this->screen();
  const int maxWidth = int(kTipScreenShare * (screen ? screen->availableGeometry().width() : 800));
  QToolTip::showText(help->globalPos(), TipText(line, QFontMetrics(QToolTip::font()), maxWidth), viewport(),
                     visualRect(index));
  return true;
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

int TLogView::RowHeight() const {
  if (rowHeight_ > 0) return rowHeight_;
  // Every row is one line of text: the first row's height is every row's. Without a row
  // yet, the font's height serves until there is one.
  const QModelIndex first = model() && Rows() > 0 ? model()->index(0, 0) : QModelIndex();
  if (!first.isValid() || !itemDelegate()) return std::max(1, fontMetrics().height());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  rowHeight_ = std::max(1, itemDelegate()->sizeHint(option, first).height());
  return rowHeight_;
}

int TLogView::TopRow() const { return verticalScrollBar()->value(); }

int TLogView::RowsShown() const { return std::max(1, viewport()->height() / RowHeight()); }

int TLogView::verticalOffset() const { return TopRow() * RowHeight(); }

QRect TLogView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.parent().isValid() || index.column() != 0) return {};
  return {-horizontalOffset(), (index.row() - TopRow()) * RowHeight(), LineWidth(), RowHeight()};
}

QModelIndex TLogView::indexAt(const QPoint& p) const {
  const int x = p.x() + horizontalOffset();  // across the rows, scrolled sideways or not
  if (!model() || p.y() < 0 || x < 0 || x >= LineWidth()) return {};
  const int row = TopRow() + p.y() / RowHeight();
  return row < Rows() ? model()->index(row, 0) : QModelIndex();
}

void TLogView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.parent().isValid()) return;
  executeDelayedItemsLayout();  // the scroll bar's range as the rows are now
  const int row = index.row(), top = TopRow(), shown = RowsShown();
  int newTop = top;
  switch (hint) {
    case EnsureVisible:
      if (row < top) newTop = row;
      else if (row >= top + shown) newTop = row - shown + 1;
      break;
    case PositionAtTop: newTop = row; break;
    case PositionAtBottom: newTop = row - shown + 1; break;
    case PositionAtCenter: newTop = row - shown / 2; break;
  }
  verticalScrollBar()->setValue(newTop);  // bounded by the scroll bar's range
}

void TLogView::doItemsLayout() {
  // No layout to make: the rows are where the arithmetic puts them.
  rowHeight_ = 0;
  longest_.Width = -1;
  QAbstractItemView::doItemsLayout();  // the scroll bar and a repaint
}

void TLogView::updateGeometries() {
  const int shown = RowsShown();
  QScrollBar& bar = *verticalScrollBar();
  bar.setSingleStep(1);
  bar.setPageStep(shown);
  bar.setRange(0, std::max(0, Rows() - shown));
  // Sideways as far as the longest line reaches.
  QScrollBar& across = *horizontalScrollBar();
  across.setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
  across.setPageStep(viewport()->width());
  across.setRange(0, LineWidth() - viewport()->width());
  QAbstractItemView::updateGeometries();
}

void TLogView::resizeEvent(QResizeEvent* e) {
  QAbstractItemView::resizeEvent(e);  // which updates the geometries
}

void TLogView::changeEvent(QEvent* e) {
  QListView::changeEvent(e);
  // A style change lays the items out already; a font change only later.
  if (e->type() == QEvent::FontChange) doItemsLayout();
}

void TLogView::scrollContentsBy(int dx, int dy) {
  viewport()->scroll(dx, dy * RowHeight());
}

void TLogView::paintEvent(QPaintEvent* e) {
  if (!model() || !itemDelegate()) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QPainter painter(viewport());
  const int h = RowHeight(), top = TopRow();
  const int first = top + std::max(0, e->rect().top()) / h;
  const int last = std::min(Rows() - 1, top + e->rect().bottom() / h);
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QStyle::State state = option.state;
  const bool enabled = (state & QStyle::State_Enabled) != 0;
  const QModelIndex hover = viewport()->underMouse() ? indexAt(viewport()->mapFromGlobal(QCursor::pos())) : QModelIndex();
  option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
  const int x = -horizontalOffset(), width = LineWidth();
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model()->index(row, 0);
    option.rect = QRect(x, (row - top) * h, width, h);
    option.state = state;
    if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    if (focus && index == current) option.state |= QStyle::State_HasFocus;
    if (index == hover) option.state |= QStyle::State_MouseOver;
    else option.state &= ~QStyle::State_MouseOver;
    const bool changed = index.data(kLineChangedRole).toBool();
    if (changed) painter.fillRect(option.rect, ChangedLineBackground(option.palette));
    itemDelegate()->paint(&painter, option, index);
    // A bar at the view's left edge in the text's own colour, whatever the scroll.
    if (changed) {
      const bool selected = (option.state & QStyle::State_Selected) != 0;
      painter.fillRect(QRect(0, option.rect.top(), kChangedBarWidth, h),
                       option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    }
  }
}

QModelIndex TLogView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int rows = Rows();
  if (rows == 0) return {};
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return model()->index(action == MoveEnd ? rows - 1 : 0, 0);
  const int row = current.row(), top = TopRow(), shown = RowsShown();
  int to = row;
  switch (action) {
    case MoveUp:
    case MovePrevious: to = row - 1; break;
    case MoveDown:
    case MoveNext: to = row + 1; break;
    case MoveHome: to = 0; break;
    case MoveEnd: to = rows - 1; break;
    // A page moves to the last (first) line in view, and from there a page further.
    case MovePageDown: to = row == top + shown - 1 ? row + shown - 1 : top + shown - 1; break;
    case MovePageUp: to = row == top ? row - shown + 1 : top; break;
    default: break;
  }
  return model()->index(std::clamp(to, 0, rows - 1), 0);
}

void TLogView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
  if (!model() || !selectionModel() || Rows() == 0) return;
  const QRect r = rect.normalized();
  const int top = TopRow(), h = RowHeight();
  const int first = std::clamp(top + r.top() / h, 0, Rows() - 1);
  const int last = std::clamp(top + r.bottom() / h, 0, Rows() - 1);
  selectionModel()->select(QItemSelection(model()->index(first, 0), model()->index(last, 0)), flags);
}

QRegion TLogView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const int top = TopRow(), bottom = top + RowsShown() + 1;
  for (const QItemSelectionRange& range : selection) {
    if (range.parent().isValid()) continue;
    const int first = std::max(range.top(), top), last = std::min(range.bottom(), bottom);
    if (first <= last) region += QRect(0, (first - top) * RowHeight(), viewport()->width(), (last - first + 1) * RowHeight());
  }
  return region;
}

QSize TLogView::viewportSizeHint() const { return QAbstractItemView::viewportSizeHint(); }

void TLogView::rowsInserted(const QModelIndex& parent, int start, int end) {
  // An appended line only has to be compared with the longest.
  const auto* log = qobject_cast<const TLogModel*>(model());
  if (!longest_.Known || !log || start <= longest_.Row) {
    ForgetLongest();
  } else {
    for (int row = start; row <= end; ++row)
      if (const qsizetype chars = Utf8Chars(log->Utf8(row)); chars > longest_.Chars) longest_ = {row, chars, true, -1};
  }
  QAbstractItemView::rowsInserted(parent, start, end);
  updateGeometries();
  viewport()->update();
}

void TLogView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
  scheduleDelayedItemsLayout();  // the scroll bar once the rows are gone
}

void TLogView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) ForgetLongest();  // a rewritten line may be longer or shorter
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
  updateGeometries();
}

// The list view tells assistive technology that its current line has the focus even when
// the view has none (a submission selects its new line while the field keeps the
// keyboard): a screen reader would leave the field for the line. Only a view that has the
// focus says so; the new line is announced instead (TKCalc::AddLogLine).
void TLogView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (QAccessible::isActive() && current.isValid() && hasFocus()) {
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(current.row());
    QAccessible::updateAccessibility(&event);
  }
  QAbstractItemView::currentChanged(current, previous);
}

void TLogView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  if (QAccessible::isActive() && !selected.isEmpty()) {
    QAccessibleEvent event(this, QAccessible::SelectionAdd);
    event.setChild(selected.first().top());
    QAccessible::updateAccessibility(&event);
  }
  QAbstractItemView::selectionChanged(selected, deselected);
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
