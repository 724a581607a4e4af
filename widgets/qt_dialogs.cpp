// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own message boxes, file and colour dialogs behind IDialogs (the font
// dialog is in font_dialog.cpp).
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "dialogs.h"

namespace kc {

void TQtDialogs::Message(QWidget* parent, const QString& caption, const QString& text, TIcon icon) {
  QMessageBox box(icon == TIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                  QMessageBox::Ok, parent);
  box.exec();
}

bool TQtDialogs::Question(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  return box.exec() == QMessageBox::Yes;
}

namespace {

// The extension of a filter entry's first mask ("csv" of "CSV (UTF-8) (*.csv *.CSV)").
QString FirstMaskSuffix(const QString& entry) {
  const qsizetype start = entry.lastIndexOf(QLatin1String("(*.")) + 3;
  qsizetype end = start;
  while (end < entry.size() && entry[end] != u' ' && entry[end] != u')') ++end;
  return start >= 3 ? entry.mid(start, end - start) : QString();
}

std::optional<QString> RunFileDialog(QWidget* parent, const TFileDialogSetup& setup, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, setup.Title);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilter(setup.Filter);
  dialog.setDefaultSuffix(setup.DefaultSuffix);
  dialog.setOption(QFileDialog::ReadOnly, false);
  // The toolkit's own dialog on every desktop: it adds the default extension and asks
  // before overwriting, which not every native one does.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!setup.InitialName.isEmpty()) dialog.selectFile(setup.InitialName);
  if (setup.Filter.contains(QLatin1String(";;")))
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& entry) { dialog.setDefaultSuffix(FirstMaskSuffix(entry)); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  if (setup.ChosenFilter) *setup.ChosenFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().first();
}

}  // namespace

std::optional<QString> TQtDialogs::OpenFile(QWidget* parent, const TFileDialogSetup& setup) {
  return RunFileDialog(parent, setup, QFileDialog::AcceptOpen);
}

std::optional<QString> TQtDialogs::SaveFile(QWidget* parent, const TFileDialogSetup& setup) {
  return RunFileDialog(parent, setup, QFileDialog::AcceptSave);
}

std::optional<QColor> TQtDialogs::ChooseColor(QWidget* parent, const QColor& initial) {
  QColor color = QColorDialog::getColor(initial, parent);
  if (!color.isValid()) return std::nullopt;
  return color;
}

}  // namespace kc
