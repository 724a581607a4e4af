// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own message boxes, file, colour and progress dialogs behind IDialogs (the
// font dialog is in font_dialog.cpp).
#include <QCoreApplication>
#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>

#include "widgets/dialogs.h"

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

namespace {

// The progress window appears only after half a second of work; until then the work runs
// without a look at the events.
class TQtProgress final : public IProgress {
 public:
  TQtProgress(QWidget* parent, QString text) : parent_(parent), text_(std::move(text)) { clock_.start(); }
  ~TQtProgress() override { delete dialog_; }

  bool Step(size_t done, size_t total) override {
    if (!dialog_ && clock_.elapsed() < kShowAfterMs) return true;
    if (!dialog_) {
      dialog_ = new QProgressDialog(text_, QCoreApplication::translate("Dialogs", "Отмена"), 0, kScale, parent_);
      dialog_->setWindowModality(Qt::WindowModal);
      dialog_->setMinimumDuration(0);
      dialog_->setAutoClose(false);
      dialog_->setAutoReset(false);
      dialog_->setLabelText(LabelText());
      dialog_->show();
    }
    dialog_->setValue(total == 0 ? kScale : int(double(done) / double(total) * kScale));
    QApplication::processEvents();  // the window repainted, Escape and the button seen
    return !dialog_->wasCanceled();
  }

  void Explain(const QString& why) override {
    why_ = why;
    if (dialog_) dialog_->setLabelText(LabelText());
  }

 private:
  static constexpr qint64 kShowAfterMs = 500;
  static constexpr int kScale = 1000;
  QPointer<QWidget> parent_;
  QString LabelText() const { return why_.isEmpty() ? text_ : text_ + u'\n' + why_; }

  QString text_;
  QString why_;
  QElapsedTimer clock_;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace

std::unique_ptr<IProgress> TQtDialogs::Progress(QWidget* parent, const QString& text) {
  return std::make_unique<TQtProgress>(parent, text);
}

std::optional<QColor> TQtDialogs::ChooseColor(QWidget* parent, const QColor& initial) {
  QColor color = QColorDialog::getColor(initial, parent);
  if (!color.isValid()) return std::nullopt;
  return color;
}

}  // namespace kc
