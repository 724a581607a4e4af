// SPDX-License-Identifier: GPL-3.0-or-later
// The font dialog: the toolkit's font chooser (face, style, size, underline and
// strike-out, any size typed in) with a colour for the characters below it, chosen
// from the sixteen basic colours.
#include <QCoreApplication>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "widgets/dialogs.h"

namespace kc {

namespace {

struct TNamedColor {
  const char* Name;
  QRgb Rgb;
};

// The sixteen basic colours, in the order font dialogs list them.
constexpr TNamedColor kFontColors[] = {
    {QT_TRANSLATE_NOOP("FontDialog", "Чёрный"), 0x000000},     {QT_TRANSLATE_NOOP("FontDialog", "Тёмно-красный"), 0x800000}, {QT_TRANSLATE_NOOP("FontDialog", "Зелёный"), 0x008000}, {QT_TRANSLATE_NOOP("FontDialog", "Оливковый"), 0x808000},
    {QT_TRANSLATE_NOOP("FontDialog", "Тёмно-синий"), 0x000080}, {QT_TRANSLATE_NOOP("FontDialog", "Фиолетовый"), 0x800080},   {QT_TRANSLATE_NOOP("FontDialog", "Сине-зелёный"), 0x008080}, {QT_TRANSLATE_NOOP("FontDialog", "Серый"), 0x808080},
    {QT_TRANSLATE_NOOP("FontDialog", "Серебристый"), 0xC0C0C0}, {QT_TRANSLATE_NOOP("FontDialog", "Красный"), 0xFF0000},      {QT_TRANSLATE_NOOP("FontDialog", "Лаймовый"), 0x00FF00}, {QT_TRANSLATE_NOOP("FontDialog", "Жёлтый"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("FontDialog", "Синий"), 0x0000FF},      {QT_TRANSLATE_NOOP("FontDialog", "Фуксия"), 0xFF00FF},       {QT_TRANSLATE_NOOP("FontDialog", "Голубой"), 0x00FFFF}, {QT_TRANSLATE_NOOP("FontDialog", "Белый"), 0xFFFFFF},
};

QIcon Swatch(const QColor& color) {
  QPixmap pixmap(16, 12);
  pixmap.fill(color);
  QPainter painter(&pixmap);
  painter.setPen(QApplication::palette().color(QPalette::Text));
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return QIcon(pixmap);
}

}  // namespace

std::optional<TFontChoice> TQtDialogs::ChooseFont(QWidget* parent, const TFontChoice& initial) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QCoreApplication::translate("FontDialog", "Шрифт"));
  // The options first: a font given before them would go to the platform theme's own
  // dialog (some themes have one), leaving the chooser on its first family and style.
  auto* fonts = new QFontDialog(&dialog);
  fonts->setWindowFlags(Qt::Widget);
  fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fonts->setObjectName("FontDialog1");
  // The chooser lists installed families and their styles: it is given the family and
  // style really drawn (an alias such as "Sans Serif", or a family that is not installed,
  // is in no list), and OK without a change gives back the font as it was.
  const QFontInfo drawn(initial.Font);
  QFont shown = initial.Font;
  shown.setFamilies({drawn.family()});
  shown.setStyleName(drawn.styleName());
  fonts->setCurrentFont(shown);
  const QFont offered = fonts->currentFont();

  auto* colors = new QComboBox(&dialog);
  colors->setObjectName("FontColor");
  for (const TNamedColor& c : kFontColors) colors->addItem(Swatch(QColor(c.Rgb)), QCoreApplication::translate("FontDialog", c.Name), QColor(c.Rgb));
  int current = colors->findData(QColor(initial.Color.rgb()));
  if (current < 0) {  // a colour of its own, offered as it is
    colors->addItem(Swatch(initial.Color), QCoreApplication::translate("FontDialog", "Текущий"), QColor(initial.Color.rgb()));
    current = colors->count() - 1;
  }
  colors->setCurrentIndex(current);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->setObjectName("FontDialogButtons");
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The chooser is a dialog of its own: its Escape and Enter (which would close only the
  // chooser, leaving an empty frame) cancel or accept the whole dialog.
  QObject::connect(fonts, &QDialog::finished, &dialog, &QDialog::done);
  auto* colorRow = new QFormLayout;
  colorRow->addRow(QCoreApplication::translate("FontDialog", "Цвет:"), colors);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(fonts);
  layout->addLayout(colorRow);
  layout->addWidget(buttons);

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = fonts->currentFont();
  return TFontChoice{chosen == offered ? initial.Font : chosen, colors->currentData().value<QColor>()};
}

}  // namespace kc
