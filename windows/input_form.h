// SPDX-License-Identifier: GPL-3.0-or-later
// TInputForm, the number input dialog: asks for the user's numeral base. It is shown
// without a modal loop while the main window is disabled; "Ок" (Enter) checks the number
// and reports it (NumberAccepted) to the main window, which applies it (user base, answer
// mode All, check marks, the engine's user base); "Отмена" (Escape) closes it.
#pragma once

#include <QWidget>

#include "widgets/dialogs.h"
#include "widgets/number_input.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kc {

class TInputForm final : public QWidget, public INumberInput {
  Q_OBJECT
 public:
  // Creates the dialog, hidden, with an empty field; it opens below main's top edge and
  // gives main the keyboard back when it closes.
  TInputForm(QWidget& main, IDialogs& dialogs);

  // Sets the caption and the prompt, shows the dialog with current (the base in use)
  // selected in the field, which has the keyboard, and returns at once.
  void GetNumber(const QString& caption, const QString& prompt, int current) override;

  QLabel* Label1() const { return ui_.Label1; }
  QLineEdit* Edit1() const { return ui_.Edit1; }
  QPushButton* Button1() const { return ui_.Button1; }
  QPushButton* Button2() const { return ui_.Button2; }

  void Button1Click() { AcceptNumber(); }
  void Button2Click() { close(); }

 signals:
  // A number was accepted (the dialog closes next).
  void NumberAccepted(int number);
  // The dialog that GetNumber showed has closed, accepted or not.
  void Closed();

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void CreateControls();
  void FormShow();
  void FormClose();
  void AcceptNumber();
  void Refuse(const QString& message);

  struct TControls {
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
  } ui_;
  QWidget& main_;
  IDialogs& dialogs_;
  bool asking_ = false;  // shown by GetNumber and not closed since
  bool selectOnActivation_ = false;  // the field's text is selected when the dialog is activated
};

}  // namespace kc
