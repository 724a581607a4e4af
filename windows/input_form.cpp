// SPDX-License-Identifier: GPL-3.0-or-later
// The number input dialog: its controls, the upper-casing field showing the base in use,
// the number check on "Ок" (also Enter), "Отмена" (also Escape), and the main window
// disabled while it is open and enabled again when it closes.
#include "windows/input_form.h"
#include "widgets/program_language.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QValidator>

#include <utility>

#include "widgets/fonts.h"
#include "windows/int_text.h"
#include "files/names.h"
#include "widgets/outer_frame.h"
#include "windows/panel_window.h"

namespace kc {

namespace {

constexpr QSize kClientSize(252, 140);
constexpr QRect kLabel1(16, 8, 225, 57);
constexpr QRect kEdit1(16, 72, 225, 21);
constexpr QRect kButton1(16, 104, 97, 25);
constexpr QRect kButton2(144, 104, 97, 25);
// The dialog opens this far below the main window's top edge.
constexpr int kBelowMainTop = 23;

constexpr int kLowestBase = 2;
constexpr int kHighestBase = 36;

const char* const kNotANumber = QT_TRANSLATE_NOOP("InputForm", "Ошибка при вводе числа");
const char* const kOutOfRange = QT_TRANSLATE_NOOP("InputForm", "Необходимо ввести числа от 2 до 36");

// Every letter typed, pasted or set goes into the field in upper case.
class TUpperCase final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

// The whole text as a signed 32-bit integer; only plain ASCII text can be one.
std::optional<int32_t> NumberOfText(const QString& text) {
  for (QChar c : text)
    if (c.unicode() > 127) return std::nullopt;
  return TextToInt32(text.toLatin1().toStdString());
}

}  // namespace

TInputForm::TInputForm(QWidget& main, IDialogs& dialogs)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      main_(main), dialogs_(dialogs) {
  setObjectName("InputForm");
  CreateControls();
  setFixedSize(kClientSize);
  setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window still ends the program
}

void TInputForm::CreateControls() {
  ui_.Label1 = new QLabel(this);
  ui_.Label1->setObjectName("Label1");
  ui_.Label1->setGeometry(kLabel1);
  ui_.Label1->setWordWrap(true);
  ui_.Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ApplyFontSettings(*ui_.Label1, DesignedFont(), QPalette::WindowText);

  ui_.Edit1 = new QLineEdit(this);
  ui_.Edit1->setObjectName("Edit1");
  ui_.Edit1->setGeometry(kEdit1);
  ui_.Edit1->setValidator(new TUpperCase(ui_.Edit1));
  ApplyFontSettings(*ui_.Edit1, DesignedFont(), QPalette::Text);

  ui_.Button1 = new QPushButton(this);
  KeepTranslated(ui_.Button1, [b = ui_.Button1] { b->setText(QCoreApplication::translate("InputForm", "Ок")); });
  ui_.Button1->setObjectName("Button1");
  ui_.Button1->setGeometry(kButton1);
  ui_.Button2 = new QPushButton(this);
  KeepTranslated(ui_.Button2, [b = ui_.Button2] { b->setText(QCoreApplication::translate("InputForm", "Отмена")); });
  ui_.Button2->setObjectName("Button2");
  ui_.Button2->setGeometry(kButton2);
  // Enter in the field is "Ок", Escape anywhere "Отмена"; a focused button is pressed by
  // Enter too.
  for (QPushButton* b : {ui_.Button1, ui_.Button2}) b->setAutoDefault(true);
  ui_.Button1->setDefault(true);
  connect(ui_.Button1, &QPushButton::clicked, this, &TInputForm::Button1Click);
  connect(ui_.Button2, &QPushButton::clicked, this, &TInputForm::Button2Click);
  connect(ui_.Edit1, &QLineEdit::returnPressed, this, &TInputForm::Button1Click);
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &TInputForm::Button2Click);

  setTabOrder(ui_.Edit1, ui_.Button1);
  setTabOrder(ui_.Button1, ui_.Button2);
}

void TInputForm::GetNumber(const QString& caption, const QString& prompt, int current) {
  asking_ = true;
  setWindowTitle(caption);
  ui_.Label1->setText(prompt);
  // The base in use (0: none), selected, so that typing replaces it and Enter keeps it.
  // The field is selected again once the dialog has the keyboard: its showing and
  // activation can take a selection made while it was hidden.
  ui_.Edit1->setText(QString::number(current));
  ui_.Edit1->selectAll();
  ui_.Edit1->setFocus(Qt::OtherFocusReason);
  selectOnActivation_ = true;
  show();
  raise();
  activateWindow();
}

void TInputForm::FormShow() {
  const QRect mainFrame = OuterFrame(main_);
  MoveOuterFrame(*this, QPoint(mainFrame.x(), mainFrame.y() + kBelowMainTop));
}

void TInputForm::FormClose() {
  hide();
  if (std::exchange(asking_, false)) emit Closed();
  FocusMainWindow(main_);
}

void TInputForm::AcceptNumber() {
  const std::optional<int32_t> n = NumberOfText(ui_.Edit1->text());
  if (!n) return Refuse(QCoreApplication::translate("InputForm", kNotANumber));
  if (*n != 0 && (*n < kLowestBase || *n > kHighestBase)) return Refuse(QCoreApplication::translate("InputForm", kOutOfRange));
  emit NumberAccepted(*n);
  close();
}

void TInputForm::Refuse(const QString& message) {
  dialogs_.Message(this, QString::fromLatin1(kMainCaption), message, IDialogs::TIcon::Error);
}

void TInputForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TInputForm::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && selectOnActivation_) {
    selectOnActivation_ = false;
    ui_.Edit1->selectAll();
  }
}

void TInputForm::closeEvent(QCloseEvent* e) {
  e->accept();
  FormClose();
}

}  // namespace kc
