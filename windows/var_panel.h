// SPDX-License-Identifier: GPL-3.0-or-later
// TVarF, the variables panel: a resizable tool window listing the engine's variables as
// NAME=value in table order (values as the number form says). A double-click asks for a name at the end of the main
// window's Edit1 (VariableChosen). The main window refreshes it after every calculation
// through IVarPanel.
#pragma once

#include <QWidget>

#include "engine/engine.h"
#include "files/settings_record.h"
#include "widgets/panels.h"

class QAction;
class QGroupBox;
class QListWidget;

namespace kc {

class TVarF final : public QWidget, public IVarPanel {
  Q_OBJECT
 public:
  // Creates the panel and runs its creation handler (placement and visibility from the
  // settings record, the main window's pop-up menu). It lists engine's variables and
  // clears mark (its menu item) when it is closed.
  TVarF(const TMainParts& main, const TCalcEngine& engine, TCalcSettings& settings, QAction& mark);

  // Rebuilds ListBox1 from the variable table, entries 1 to VarCount.
  void UpdateIt() override;
  void SetNumberForm(const TNumberForm& form) override;
  void Repaint() override { update(); }
  QWidget* Window() override { return this; }

  QGroupBox* GroupBox2() const { return ui_.GroupBox2; }
  QListWidget* ListBox1() const { return ui_.ListBox1; }

  void ListBox1DblClick() { ChooseSelectedName(); }
  void FormResize() { LayOutControls(); }

 signals:
  // The name of the variable double-clicked (empty for none), for the end of the field.
  void VariableChosen(const QString& name);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void CreateControls();
  void FormCreate();
  void LayOutControls();
  void ChooseSelectedName();

  struct TControls {
    QGroupBox* GroupBox2 = nullptr;
    QListWidget* ListBox1 = nullptr;
  } ui_;
  TMainParts main_;
  const TCalcEngine& engine_;
  TCalcSettings& settings_;
  QAction& mark_;
  TNumberForm form_;
};

}  // namespace kc
