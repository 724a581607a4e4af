// SPDX-License-Identifier: GPL-3.0-or-later
// Log model and view. The view's user-selection signal is raised from its own input
// handlers, so selections made by code never raise it. The view is as wide as the longest
// line, and a cut-off line has a tooltip.
#include "log_view.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "huge_pages.h"
#include "log_file_format.h"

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

void TLogModel::AppendFileLine(int row, std::string& out) const {
  const std::string_view line = Utf8(row);
  if (std::all_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x80; })) {
    out.append(line).append(kLogLineEnd);  // ASCII is the same in both
    return;
  }
  const QString text = Line(row);
  AppendLogLine({reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())}, out);
}

std::string TLogModel::FileText() const {
  size_t size = 0;  // the UTF-8 bytes: at least the Windows-1251 ones
  for (int i = 0; i < Count(); ++i) size += Utf8(i).size() + kLogLineEnd.size();
  std::string bytes;
  bytes.reserve(size);
  for (int i = 0; i < Count(); ++i) AppendFileLine(i, bytes);
  return bytes;
}

void TLogModel::Append(const QString& line) {
  const QByteArray utf8 = line.toUtf8();
  if (bytes_.size() + size_t(utf8.size()) > kBytesMax) return;  // 4 GiB of lines: beyond any session
  const int row = Count();
  beginInsertRows({}, row, row);
  bytes_.append(utf8.constData(), size_t(utf8.size()));
  if (lowerValid_) AppendLowerCase({utf8.constData(), size_t(utf8.size())}, lower_);
  ends_.push_back(uint32_t(bytes_.size()));
  endInsertRows();
}

void TLogModel::Remove(int row) {
  if (row < 0 || row >= Count()) return;
  beginRemoveRows({}, row, row);
  ForgetLowerCase();
  const uint32_t start = row == 0 ? 0 : ends_[size_t(row) - 1];
  const uint32_t length = ends_[size_t(row)] - start;
  bytes_.erase(start, length);
  ends_.erase(ends_.begin() + row);
  for (size_t i = size_t(row); i < ends_.size(); ++i) ends_[i] -= length;
  endRemoveRows();
}

void TLogModel::Clear() {
  beginResetModel();
  ForgetLowerCase();
  bytes_ = std::string();
  ends_ = {};
  endResetModel();
}

void TLogModel::SetText(std::string utf8, std::vector<uint32_t> ends) {
  beginResetModel();
  ForgetLowerCase();
  bytes_ = std::move(utf8);
  ends_ = std::move(ends);
  endResetModel();
}

void TLogModel::ForgetLowerCase() {
  lower_ = std::string();
  lowerValid_ = false;
}

int TLogModel::RowOf(size_t at) const {
  return int(std::upper_bound(ends_.begin(), ends_.end(), uint32_t(at)) - ends_.begin());
}

int TLogModel::Find(const QString& text, int from, bool forward) const {
  const int count = Count();
  if (text.isEmpty() || count == 0) return -1;
  from = std::clamp(from, 0, count - 1);
  if (!lowerValid_) {
    lower_.clear();
    lower_.reserve(bytes_.size());
    AdviseHugePages(lower_.data(), lower_.capacity());
    AppendLowerCase(bytes_, lower_);
    lowerValid_ = true;
  }
  std::string needle;
  const QByteArray utf8 = text.toUtf8();
  AppendLowerCase({utf8.constData(), size_t(utf8.size())}, needle);
  const std::string_view all(lower_);
  if (forward) {
    // The lines are back to back, so a match found across a line end is passed over.
    auto firstFrom = [&](size_t pos, int beforeRow) {
      const std::string_view lines = all.substr(0, Start(beforeRow));  // no further than that row
      for (;;) {
        const size_t at = lines.find(needle, pos);
        if (at == std::string_view::npos) return -1;
        const int row = RowOf(at);
        if (row >= beforeRow) return -1;
        if (at + needle.size() <= ends_[size_t(row)]) return row;
        pos = at + 1;
      }
    };
    const int row = firstFrom(Start(from), count);
    return row >= 0 ? row : firstFrom(0, from);
  }
  for (int k = 0; k < count; ++k) {
    const int row = (from - k + count) % count;
    if (all.substr(Start(row), ends_[size_t(row)] - Start(row)).find(needle) != std::string_view::npos) return row;
  }
  return -1;
}

namespace {

// The characters of a UTF-8 text (the bytes that start one).
qsizetype Utf8Chars(std::string_view text) {
  qsizetype n = 0;
  for (const char c : text) n += (uchar(c) & 0xC0) != 0x80;
  return n;
}

// The list lays its lines out from one size, asked for once: every line is given the
// size of the longest, so that the list scrolls sideways to the end of any line.
class TWidestLineDelegate final : public QStyledItemDelegate {
 public:
  explicit TWidestLineDelegate(TLogView& view) : QStyledItemDelegate(&view), view_(view) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int longest = view_.LongestRow();
    return QStyledItemDelegate::sizeHint(option, longest >= 0 ? index.model()->index(longest, 0) : index);
  }

 private:
  TLogView& view_;
};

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
  setItemDelegate(new TWidestLineDelegate(*this));
}

void TLogView::setModel(QAbstractItemModel* model) {
  QListView::setModel(model);
  longest_.Known = false;
  if (!model) return;
  const auto forget = [this] { longest_.Known = false; };
  connect(model, &QAbstractItemModel::modelReset, this, forget);
  connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
  connect(model, &QAbstractItemModel::layoutChanged, this, forget);
  // An appended line only has to be compared with the longest.
  connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    const auto* log = qobject_cast<const TLogModel*>(this->model());
    if (!longest_.Known || !log || first <= longest_.Row) {
      longest_.Known = false;
      return;
    }
    for (int row = first; row <= last; ++row)
      if (const qsizetype chars = Utf8Chars(log->Utf8(row)); chars > longest_.Chars) longest_ = {row, chars, true};
  });
}

int TLogView::LongestRow() const {
  if (longest_.Known) return longest_.Row;
  longest_ = {-1, 0, true};
  const auto* log = qobject_cast<const TLogModel*>(model());
  if (!log || log->Count() == 0) return -1;
  // A line has no more characters than bytes: after the line of the most bytes, only a
  // line with more bytes than the most characters found has its characters counted, so
  // a million lines cost little more than a look at their lengths.
  int most = 0;
  for (int row = 1; row < log->Count(); ++row)
    if (log->Utf8(row).size() > log->Utf8(most).size()) most = row;
  longest_ = {most, Utf8Chars(log->Utf8(most)), true};
  for (int row = 0; row < log->Count(); ++row) {
    const std::string_view line = log->Utf8(row);
    if (qsizetype(line.size()) > longest_.Chars)
      if (const qsizetype chars = Utf8Chars(line); chars > longest_.Chars) longest_ = {row, chars, true};
  }
  return longest_.Row;
}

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
