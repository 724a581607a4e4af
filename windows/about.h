// SPDX-License-Identifier: GPL-3.0-or-later
// TAboutF, the About window: the product's name and version, the development note, the
// authors' lines and a picture, with a "Закрыть" button. A fixed dialog frame, centred
// on the screen at its first showing; closing (also by Escape) only hides it.
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kc {

class TAboutF : public QWidget {
  Q_OBJECT
 public:
  explicit TAboutF(QWidget* parent = nullptr);

  QPushButton* Button1() const { return ui_.Button1; }
  QLabel* Image1() const { return ui_.Image1; }

 public slots:
  // "Закрыть": closes the window, which hides it.
  void Button1Click() { close(); }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  struct TControls {
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Button1 = nullptr;
  } ui_;
  bool shownBefore_ = false;
};

}  // namespace kc
