// SPDX-License-Identifier: GPL-3.0-or-later
// The variables panel: its controls, the list rebuilt from the engine's table, the
// double-click that asks for a name, the layout rule and the creation and hide handlers.
#include "windows/var_panel.h"
#include "widgets/program_language.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHideEvent>
#include <QListWidget>
#include <QMouseEvent>

#include "widgets/fonts.h"
#include "engine/answer.h"
#include "engine/numtext.h"
#include "log/digit_groups.h"
#include "widgets/outer_frame.h"
#include "windows/panel_window.h"
#include "widgets/qt_cp1251.h"

namespace kc {

namespace {

// Design values: the group box and the list inside it, and the margins of the layout
// rule (outer window size less these gives the group box, group box less these the list).
constexpr QRect kGroupBox2(8, 0, 177, 193);
constexpr QRect kListBox1(8, 16, 161, 169);
constexpr QSize kGroupMargin(24, 32);
constexpr QSize kListMargin(16, 24);

// The list box: a double-click anywhere on it (a line or the empty space below the
// lines) runs the panel's handler, after the list has handled the click itself.
class TVarListBox final : public QListWidget {
 public:
  using QListWidget::QListWidget;
  std::function<void()> OnDblClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QListWidget::mouseDoubleClickEvent(e);
    if (OnDblClick && e->button() == Qt::LeftButton) OnDblClick();
  }
};

}  // namespace

TVarF::TVarF(const TMainParts& main, const TCalcEngine& engine, TCalcSettings& settings, QAction& mark)
    : QWidget(nullptr, Qt::Tool), main_(main), engine_(engine), settings_(settings), mark_(mark) {
  setObjectName("VarF");
  KeepTranslated(this, [this] { setWindowTitle(QCoreApplication::translate("VarPanel", "Переменные")); });
  CreateControls();
  FormCreate();
}

void TVarF::CreateControls() {
  ui_.GroupBox2 = new QGroupBox(this);
  KeepTranslated(ui_.GroupBox2, [box = ui_.GroupBox2] { box->setTitle(QCoreApplication::translate("VarPanel", "Переменные")); });
  ui_.GroupBox2->setObjectName("GroupBox2");
  ui_.GroupBox2->setGeometry(kGroupBox2);
  ApplyFontSettings(*ui_.GroupBox2, DesignedFont(), QPalette::WindowText);

  auto* list = new TVarListBox(ui_.GroupBox2);
  list->OnDblClick = [this] { ListBox1DblClick(); };
  ui_.ListBox1 = list;
  ui_.ListBox1->setObjectName("ListBox1");
  KeepTranslated(ui_.ListBox1, [list = ui_.ListBox1] { list->setAccessibleName(QCoreApplication::translate("VarPanel", "Переменные")); });
  ui_.ListBox1->setGeometry(kListBox1);
  ui_.ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ui_.ListBox1->setSortingEnabled(false);
  ui_.ListBox1->setUniformItemSizes(true);  // in the colours of the desktop's palette
}

void TVarF::FormCreate() {
  PlacePanel(*this, settings_.VarPanelPlacement, false, settings_.ShowVarPanel);
  ShareMainMenu(*this, main_.Menu);
}

void TVarF::UpdateIt() {
  ui_.ListBox1->clear();
  const int count = std::min<int>(GetVarCount(engine_), kVarMax);
  ShortString value;
  for (int i = 1; i <= count; ++i) {
    const TVariable& v = engine_.VarTable[i];
    if (!form_.ExactIntegers || !ExactDecimalText(v.Value, value)) NumberText(v.Value, value);
    // The value text is ASCII: grouped, its separators are UTF-8.
    const QString shown = form_.GroupSeparator.empty()
                              ? FromCp1251(value.View())
                              : QString::fromStdString(GroupedAnswer(value.View(), form_.GroupSeparator));
    ui_.ListBox1->addItem(FromCp1251(v.NameView()) + u'=' + shown);
  }
}

void TVarF::SetNumberForm(const TNumberForm& form) {
  form_ = form;
  UpdateIt();
}

void TVarF::ChooseSelectedName() {
  const QModelIndexList selected = ui_.ListBox1->selectionModel()->selectedIndexes();
  // The line at position i stands for table entry i + 1, whatever the line shows.
  const int row = selected.isEmpty() ? -1 : selected.first().row();
  emit VariableChosen(row >= 0 && row < kVarMax ? FromCp1251(engine_.VarTable[row + 1].NameView()) : QString());
  FocusMainWindow(main_.Window);
}

void TVarF::LayOutControls() {
  const QSize outer = OuterFrame(*this).size();
  QGroupBox& group = *ui_.GroupBox2;
  group.resize(std::max(0, outer.width() - kGroupMargin.width()), std::max(0, outer.height() - kGroupMargin.height()));
  ui_.ListBox1->resize(std::max(0, group.width() - kListMargin.width()),
                       std::max(0, group.height() - kListMargin.height()));
}

void TVarF::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

void TVarF::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  FormResize();  // the frame may be known only now
}

void TVarF::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  PanelHidden(*e, settings_.ShowVarPanel, mark_);
}

}  // namespace kc
