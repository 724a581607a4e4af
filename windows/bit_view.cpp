// SPDX-License-Identifier: GPL-3.0-or-later
// The bit view: its controls, the answer of the selected line, the readings text, the
// bit grid and its clicks, and the placement kept in "keshcalc.conf".
#include "windows/bit_view.h"
#include "widgets/program_language.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHideEvent>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/floatview.h"
#include "windows/bit_cells.h"
#include "files/conf_options.h"
#include "log/log_lines.h"
#include "widgets/outer_frame.h"
#include "windows/panel_window.h"
#include "widgets/window_placement.h"

namespace kc {

namespace {

// The readings: a heading, then one line per width with the signed and unsigned value.
QString ReadingsText(uint64_t pattern) {
  //: the readings' heading: the width, the signed value from column 6, the unsigned from column 28
  QString text = QCoreApplication::translate("BitView", "Бит  со знаком             без знака");
  for (int bits : {8, 16, 32, 64}) {
    TBitText s, u;
    BitReading(pattern, bits, true, s);
    BitReading(pattern, bits, false, u);
    text += QString::asprintf("\n%3d  %-21s %s", bits, s, u);
  }
  return text;
}

// The view's place when none is stored: beside the main window's stored placement, under
// the variables panel and right of the button panel (as "Выровнять" puts it).
QPoint BesideMainWindow(const TCalcSettings& s, const QWidget& view) {
  const TFormPlacement& m = s.MainPlacement;
  const TFormPlacement &vars = s.VarPanelPlacement, &buttons = s.ButtonPanelPlacement;
  const TScreenPoint p = PanelPlacesBeside(QRect(m.X, m.Y, m.Width, m.Height), {vars.Width, vars.Height},
                                           {buttons.Width, buttons.Height}, OuterSize(view))
                             .BitView;
  return {p.X, p.Y};
}

// The inspector's rows: per encoding its hexadecimal text, its fields and its exact value,
// then the verdict on the shown text.
constexpr const char* kFormatNames[kFloatFormats] = {"binary32", "binary64", QT_TRANSLATE_NOOP("BitView", "80 бит")};
constexpr int kPartsPerFormat = 3;
constexpr int kFloatRows = kFloatFormats * kPartsPerFormat + 1;

// The notes in place of the bits (BitViewNote's texts), for the translations.
[[maybe_unused]] constexpr const char* kNotes[] = {QT_TRANSLATE_NOOP("BitView", "Нет ответа"),
                                                   QT_TRANSLATE_NOOP("BitView", "Ответ не целый"),
                                                   QT_TRANSLATE_NOOP("BitView", "Ответ вне 64 бит")};

const char* ClassNote(TFloatClass c) {
  switch (c) {
    case TFloatClass::Zero: return QT_TRANSLATE_NOOP("BitView", ", ноль");
    case TFloatClass::Denormal: return QT_TRANSLATE_NOOP("BitView", ", денормализованное");
    case TFloatClass::Normal: return "";
    case TFloatClass::Infinity: return QT_TRANSLATE_NOOP("BitView", ", бесконечность");
    case TFloatClass::NaN: return QT_TRANSLATE_NOOP("BitView", ", не число (NaN)");
  }
  return "";
}

QString FieldsText(const TFloatEncoding& e) {
  QString t = QCoreApplication::translate("BitView", "знак %1, порядок %2")
                  .arg(e.Negative ? 1 : 0)
                  .arg(QString::number(e.Exponent, 16).toUpper());
  if (e.Class == TFloatClass::Normal || e.Class == TFloatClass::Denormal)
    t += QStringLiteral(" (2^%1)").arg(e.UnbiasedExponent);
  const char* note = ClassNote(e.Class);
  t += QCoreApplication::translate("BitView", ", мантисса ") + QString::fromStdString(e.Significand) +
       (*note ? QCoreApplication::translate("BitView", note) : QString());
  return t;
}

// The inspector's table: the copy key copies the selected part, before any window shortcut
// (the main window's "Копировать", shared with the panels) can take it.
class TFloatTable final : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  std::function<void()> OnCopy;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
      e->accept();
      return true;
    }
    return QTableWidget::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->matches(QKeySequence::Copy) && OnCopy) return OnCopy();
    QTableWidget::keyPressEvent(e);
  }
};

QFont FixedFont() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(9);
  return f;
}

}  // namespace

TBitViewF::TBitViewF(const TMainParts& main, TConfOptions& conf, const TLogLines& log, const TCalcSettings& settings,
                     QAction& mark)
    : QWidget(nullptr, Qt::Tool), main_(main), conf_(conf), log_(log), settings_(settings), mark_(mark) {
  setObjectName("BitViewF");
  KeepTranslated(this, [this] { setWindowTitle(QCoreApplication::translate("BitView", "Биты")); });
  CreateControls();
  FormCreate();
}

void TBitViewF::CreateControls() {
  ui_.Grid1 = new TBitGrid(this);
  ui_.Grid1->setObjectName("Grid1");
  ui_.Grid1->OnBitClick = [this](int bit) { Grid1BitClick(bit); };
  ui_.Label1 = new QLabel(this);
  ui_.Label1->setObjectName("Label1");
  ui_.Label1->setTextFormat(Qt::PlainText);
  ui_.Label1->setFont(FixedFont());
  ui_.Label1->setText(ReadingsText(~uint64_t(0)));  // the widest text, for the size
  ui_.Note1 = new QLabel(this);
  ui_.Note1->setObjectName("Note1");
  ui_.Note1->setAlignment(Qt::AlignCenter);

  // The inspector is shown on request: the window keeps the size of the bits alone, which
  // fits beside the other windows on a small screen.
  ui_.Inspect1 = new QPushButton(this);
  ui_.Inspect1->setObjectName("Inspect1");
  ui_.Inspect1->setCheckable(true);
  connect(ui_.Inspect1, &QPushButton::toggled, this, [this](bool on) { Inspect1Click(on); });

  auto* bitsPage = new QWidget(this);
  auto* bitsLayout = new QVBoxLayout(bitsPage);
  bitsLayout->setContentsMargins(0, 0, 0, 0);
  bitsLayout->addWidget(ui_.Grid1);
  bitsLayout->addWidget(ui_.Label1);
  ui_.Outer = new QVBoxLayout(this);
  ui_.Outer->setContentsMargins(8, 8, 8, 8);
  ui_.Pages = new QStackedLayout;
  ui_.Pages->addWidget(bitsPage);
  ui_.Pages->addWidget(ui_.Note1);
  ui_.Outer->addLayout(ui_.Pages);
  ui_.Keys = new QHBoxLayout;
  ui_.Keys->addWidget(ui_.Inspect1);
  ui_.Keys->addStretch();
  ui_.Outer->addLayout(ui_.Keys);
  KeepTranslated(this, [this] { TranslateTexts(); });
}

void TBitViewF::MakeInspector() {
  if (ui_.Float1) return;
  auto* table = new TFloatTable(kFloatRows, 2, this);
  table->OnCopy = [this] { CopyFloat1Click(); };
  ui_.Float1 = table;
  ui_.Float1->setObjectName("Float1");
  ui_.Float1->horizontalHeader()->hide();
  ui_.Float1->verticalHeader()->hide();
  ui_.Float1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_.Float1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_.Float1->setSelectionMode(QAbstractItemView::SingleSelection);
  ui_.Float1->setWordWrap(false);
  ui_.Float1->setTextElideMode(Qt::ElideRight);
  ui_.Float1->setFont(FixedFont());
  ui_.Float1->horizontalHeader()->setStretchLastSection(true);
  ui_.Float1->verticalHeader()->setDefaultSectionSize(QFontMetrics(FixedFont()).height() + 4);
  for (int r = 0; r < kFloatRows; ++r)
    for (int c = 0; c < 2; ++c) ui_.Float1->setItem(r, c, new QTableWidgetItem);
  ui_.Float1->setFixedHeight(kFloatRows * ui_.Float1->verticalHeader()->defaultSectionSize() + 2 * ui_.Float1->frameWidth());
  ui_.Float1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(ui_.Float1, &QTableWidget::cellDoubleClicked, this, [this] { CopyFloat1Click(); });
  ui_.CopyFloat1 = new QPushButton(this);
  ui_.CopyFloat1->setObjectName("CopyFloat1");
  connect(ui_.CopyFloat1, &QPushButton::clicked, this, [this] { CopyFloat1Click(); });
  // Between the pages and the keys, the keyboard going from the bits to the table, its
  // copy key and the inspector's key.
  ui_.Outer->insertWidget(1, ui_.Float1);
  ui_.Keys->addWidget(ui_.CopyFloat1);
  setTabOrder(ui_.Grid1, ui_.Float1);
  setTabOrder(ui_.Float1, ui_.CopyFloat1);
  setTabOrder(ui_.CopyFloat1, ui_.Inspect1);
  ui_.Float1->hide();
  ui_.CopyFloat1->hide();
  TranslateInspector();
  ShowFloat(nullptr);
  // The row shown is shown in the table too (or when the window is next shown).
  stale_ = true;
  UpdateIt();
}

// The texts of the inspector's buttons and row names, and the values shown, in the
// current language; the window keeps fitting its contents.
void TBitViewF::TranslateTexts() {
  ui_.Inspect1->setText(QCoreApplication::translate("BitView", "Плавающая точка"));
  if (ui_.Float1) TranslateInspector();
  FitContents();
  // The row shown is shown again in the new language (or when the window is next shown).
  stale_ = true;
  UpdateIt();
}

// The inspector's copy key and row names in the current language.
void TBitViewF::TranslateInspector() {
  ui_.Float1->setAccessibleName(QCoreApplication::translate("BitView", "Плавающая точка"));
  ui_.CopyFloat1->setText(QCoreApplication::translate("BitView", "Копировать"));
  const QString fields = QCoreApplication::translate("BitView", " поля");
  const QString exact = QCoreApplication::translate("BitView", " точно");
  for (int f = 0; f < kFloatFormats; ++f) {
    const QString name = QCoreApplication::translate("BitView", kFormatNames[f]);
    const QString parts[kPartsPerFormat] = {name, name + fields, name + exact};
    for (int k = 0; k < kPartsPerFormat; ++k) ui_.Float1->item(f * kPartsPerFormat + k, 0)->setText(parts[k]);
  }
  ui_.Float1->item(kFloatRows - 1, 0)->setText(QCoreApplication::translate("BitView", "Ответ"));
  ui_.Float1->resizeColumnToContents(0);
}

// The window's fixed size for what it shows. The readings keep the room of the widest
// readings (in the current language), whichever answer is shown now, so that no later
// answer's readings are cut.
void TBitViewF::FitContents() {
  ui_.Label1->setText(ReadingsText(~uint64_t(0)));
  ui_.Label1->setMinimumSize(ui_.Label1->sizeHint());
  if (view_.Kind == TBitViewKind::Bits) ui_.Label1->setText(ReadingsText(view_.Pattern));
  // The page of the bits is measured again, not from the size its layout kept.
  ui_.Label1->parentWidget()->updateGeometry();
  layout()->activate();
  setFixedSize(sizeHint());
}

void TBitViewF::ShowInspector(bool on) {
  if (on) MakeInspector();
  if (!ui_.Float1) return;
  ui_.Float1->setVisible(on);
  ui_.CopyFloat1->setVisible(on);
  FitContents();
  // Shown from the keyboard, the keyboard goes on to the table.
  if (on && ui_.Inspect1->hasFocus()) ui_.Float1->setFocus(Qt::TabFocusReason);
}

void TBitViewF::FormCreate() {
  const TBitViewPlacement p = conf_.BitViewPlacement();
  if (p.Known) {
    const TWindowSize outer = OuterSize(*this);
    TFormPlacement mended{p.Y, p.X, outer.Height, outer.Width, false};
    MendPlacementOnScreens(mended);
    MoveOuterFrame(*this, QPoint(mended.X, mended.Y));
  } else {
    MoveOuterFrame(*this, BesideMainWindow(settings_, *this));
  }
  shown_ = p.Shown;
  mark_.setChecked(shown_);
  ShareMainMenu(*this, main_.Menu);
  setVisible(shown_);
}

bool TBitViewF::SavePlacement() {
  // The stored corner stays where positions are unknown (Wayland).
  TBitViewPlacement p = conf_.BitViewPlacement();
  if (!p.Known) {
    const QPoint beside = BesideMainWindow(settings_, *this);
    p = {true, beside.x(), beside.y(), shown_};
  }
  CapturePosition(*this, p.X, p.Y);
  p.Shown = shown_;
  return conf_.SetBitViewPlacement(p);
}

// A selection landing on the row shown (a submission selecting the line just appended)
// leaves the view as it is while the lines have not changed.
void TBitViewF::ShowRow(int row, bool changed) {
  row_ = row;
  if (changed || stale_ || row != shownRow_) UpdateIt();
}

void TBitViewF::UpdateIt() {
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  stale_ = false;
  const int row = row_ < int(log_.Count()) ? row_ : -1;
  shownRow_ = row;
  if (row < 0) {
    ShowFloat(nullptr);
    return ShowView(TBitView{});
  }
  // A line calculated in this session has its full value; any other is read from its text.
  const TLogLines::TValue value = log_.Value(size_t(row));
  if (value.Known) {
    ShowFloat(&value.Value);
    return ShowView(BitViewOf(value.Value));
  }
  const std::string_view line = log_.Line(size_t(row));
  const std::string_view answer = AnswerOf(line, PartsOf(line));
  Real read;
  ShowFloat(AnswerValueOf(answer, settings_.UserBase, read) ? &read : nullptr);
  ShowView(BitViewOfAnswer(answer, settings_.UserBase));
}

void TBitViewF::ShowFloat(const Real* value) {
  if (!ui_.Float1) return;
  QTableWidget& t = *ui_.Float1;
  ui_.CopyFloat1->setEnabled(value != nullptr);
  if (!value) {
    for (int r = 0; r < kFloatRows; ++r) t.item(r, 1)->setText(QString());
    t.item(kFloatRows - 1, 1)->setText(QCoreApplication::translate("BitView", "нет ответа"));
    return;
  }
  const TFloatView v = FloatViewOf(*value);
  for (int f = 0; f < kFloatFormats; ++f) {
    const TFloatEncoding& e = v.Encodings[f];
    const QString texts[kPartsPerFormat] = {QString::fromStdString(e.Hex), FieldsText(e), QString::fromStdString(e.Exact)};
    for (int k = 0; k < kPartsPerFormat; ++k) {
      QTableWidgetItem& item = *t.item(f * kPartsPerFormat + k, 1);
      item.setText(texts[k]);
      item.setToolTip(texts[k].size() > 200 ? texts[k].left(200) + u'…' : texts[k]);
    }
  }
  const QString shown = QString::fromStdString(v.Shown);
  const QString verdict = v.ShownExact ? QCoreApplication::translate("BitView", " - точно, как 80-битное значение")
                                       : QCoreApplication::translate("BitView", " - не точно: 80-битное значение другое");
  t.item(kFloatRows - 1, 1)->setText(shown + verdict);
}

void TBitViewF::CopySelectedPart() {
  if (!ui_.Float1) return;
  const QModelIndexList rows = ui_.Float1->selectionModel()->selectedRows(1);
  const int row = rows.isEmpty() ? -1 : rows.first().row();
  if (row < 0 || !ui_.CopyFloat1->isEnabled()) return;
  const QString text = ui_.Float1->item(row, 1)->text();
  // The verdict row copies the shown text; the others their whole value.
  emit PartCopied(row == kFloatRows - 1 ? text.section(u' ', 0, 0) : text);
}

void TBitViewF::ShowView(const TBitView& v) {
  view_ = v;
  if (v.Kind == TBitViewKind::Bits) {
    ui_.Grid1->SetPattern(v.Pattern);
    ui_.Label1->setText(ReadingsText(v.Pattern));
    ui_.Pages->setCurrentIndex(0);
  } else {
    const std::string_view note = BitViewNote(v.Kind);
    // The note is a literal's view, ended by its NUL.
    ui_.Note1->setText(QCoreApplication::translate("BitView", note.data()));
    ui_.Pages->setCurrentIndex(1);
  }
}

void TBitViewF::ChooseToggledValue(int bit) {
  if (view_.Kind != TBitViewKind::Bits) return;
  TBitText text;
  ToggledBitExpression(view_, bit, text);
  emit BitToggled(QString::fromLatin1(text));
  FocusMainWindow(main_.Window);
}

void TBitViewF::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (stale_) UpdateIt();
}

void TBitViewF::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  PanelHidden(*e, shown_, mark_);
}

// The grid: a column of high bit numbers, four nibbles of four cells with a half-cell
// gap between nibbles, a column of low bit numbers; one row per 16 bits.
TBitGrid::TBitGrid(QWidget* parent) : QWidget(parent) {
  InstallBitCells();
  KeepTranslated(this, [this] { setAccessibleName(QCoreApplication::translate("BitView", "Биты ответа")); });
  setFont(FixedFont());
  const QFontMetrics fm(font());
  cellW_ = fm.horizontalAdvance(u'0') + 8;
  cellH_ = fm.height() + 6;
  numberW_ = fm.horizontalAdvance(QStringLiteral("00")) + 8;
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

QSize TBitGrid::sizeHint() const {
  return {2 * numberW_ + kBitsPerRow * cellW_ + 3 * (cellW_ / 2), kBitRows * cellH_};
}

void TBitGrid::SetPattern(uint64_t pattern) {
  if (pattern == pattern_) return;
  const uint64_t changed = pattern ^ pattern_;
  pattern_ = pattern;
  update();
  BitCellsToggled(*this, changed);
}

QRect TBitGrid::CellRect(int row, int column) const {
  const int x = numberW_ + column / 5 * (4 * cellW_ + cellW_ / 2) + column % 5 * cellW_;
  return {x, row * cellH_, cellW_, cellH_};
}

QRect TBitGrid::BitRect(int bit) const {
  const int i = kBitsPerRow - 1 - bit % kBitsPerRow;  // position from the left in its row
  return CellRect(kBitRows - 1 - bit / kBitsPerRow, i / 4 * 5 + i % 4);
}

int TBitGrid::BitAt(QPoint p) const {
  const int x = p.x() - numberW_;
  const int nibbleW = 4 * cellW_ + cellW_ / 2;
  if (x < 0 || p.y() < 0) return -1;
  const int within = x % nibbleW;
  if (within >= 4 * cellW_) return -1;
  return BitAtColumn(p.y() / cellH_, x / nibbleW * 5 + within / cellW_);
}

const QPixmap& TBitGrid::CellImage(bool one) {
  QPixmap& image = cellImages_[one];
  if (image.isNull() || image.size() != QSize(cellW_, cellH_) * devicePixelRatioF()) {
    // Drawn once: a frame holding the digit, the ones highlighted.
    image = QPixmap(QSize(cellW_, cellH_) * devicePixelRatioF());
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QPalette& pal = palette();
    const QRect cell = QRect(0, 0, cellW_, cellH_).adjusted(1, 1, -1, -1);
    painter.fillRect(cell, pal.color(one ? QPalette::Highlight : QPalette::Base));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.setFont(font());
    painter.setPen(pal.color(one ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(cell, Qt::AlignCenter, QString(QLatin1Char(one ? '1' : '0')));
  }
  return image;
}

void TBitGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  char text[kBitRowChars + 1];
  for (int row = 0; row < kBitRows; ++row) {
    BitRowText(pattern_, row, text);
    const int high = (kBitRows - row) * kBitsPerRow - 1;
    painter.drawText(QRect(0, row * cellH_, numberW_ - 4, cellH_), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(high));
    painter.drawText(QRect(width() - numberW_ + 4, row * cellH_, numberW_ - 4, cellH_),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::number(high - kBitsPerRow + 1));
    for (int column = 0; column < kBitRowChars; ++column)
      if (text[column] != ' ') painter.drawPixmap(CellRect(row, column).topLeft(), CellImage(text[column] == '1'));
  }
  if (hasFocus()) {  // the current cell, framed inside its border in its digit's colour
    const bool one = (pattern_ >> current_) & 1;
    painter.setPen(QPen(palette().color(one ? QPalette::HighlightedText : QPalette::Text), 1));
    painter.drawRect(BitRect(current_).adjusted(2, 2, -3, -3));
  }
}

void TBitGrid::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::PaletteChange) cellImages_[0] = cellImages_[1] = QPixmap();
}

void TBitGrid::mousePressEvent(QMouseEvent* e) {
  const int bit = e->button() == Qt::LeftButton ? BitAt(e->position().toPoint()) : -1;
  if (bit >= 0) SetCurrentBit(bit);
  if (bit >= 0 && OnBitClick) OnBitClick(bit);
  else QWidget::mousePressEvent(e);
}

void TBitGrid::keyPressEvent(QKeyEvent* e) {
  constexpr int kTop = kBitRows * kBitsPerRow - 1;
  const int bit = current_;
  int to = -1;
  switch (e->key()) {
    case Qt::Key_Left: to = bit + 1; break;  // higher bits are shown on the left
    case Qt::Key_Right: to = bit - 1; break;
    case Qt::Key_Up: to = bit + kBitsPerRow; break;
    case Qt::Key_Down: to = bit - kBitsPerRow; break;
    case Qt::Key_Home: to = kTop; break;
    case Qt::Key_End: to = 0; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (e->modifiers() & ~Qt::KeypadModifier) return QWidget::keyPressEvent(e);
      if (OnBitClick) OnBitClick(bit);
      return;
    default: return QWidget::keyPressEvent(e);
  }
  if (to >= 0 && to <= kTop) SetCurrentBit(to);
}

void TBitGrid::SetCurrentBit(int bit) {
  if (bit == current_) return;
  current_ = bit;
  update();
  if (hasFocus()) BitCellFocused(*this, bit);
}

void TBitGrid::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
  BitCellFocused(*this, current_);
}

void TBitGrid::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

}  // namespace kc
