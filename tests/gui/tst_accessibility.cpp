// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology finds through the toolkit's accessibility interfaces: the
// named field and log, every window a frame or a dialog, every panel button described,
// the bit view's 64 cells as checkable buttons that follow the answer and can be pressed,
// each new log line (and each search's outcome, and each expression recalled) in the main
// window's notification, the pop-up menu's items, and the bit cells from the keyboard. (The events a screen reader
// receives on the accessibility bus are checked end to end in tests/e2e.)
#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>

#include "windows/about.h"
#include "widgets/accessibility.h"
#include "windows/bit_view.h"
#include "mainwindow/find_bar.h"
#include "windows/help.h"
#include "tests/gui/panels_harness.h"

namespace kc {

namespace {

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The descendants of root with role, depth first.
void Collect(QAccessibleInterface* root, QAccessible::Role role, QList<QAccessibleInterface*>& out) {
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* c = root->child(i);
    if (!c) continue;
    if (c->role() == role) out.append(c);
    Collect(c, role, out);
  }
}

}  // namespace

class TestAccessibility : public QObject {
  Q_OBJECT
  std::unique_ptr<TPanelsHarness> h;
  TBitViewF* bits = nullptr;

  void OpenBitView() {
    bits = &h->BitViewF();
    h->Choose(miBitView1);
    QVERIFY(bits->isVisible());
  }
  QAccessibleInterface* Cells() { return Of(bits->Grid1()); }

 private slots:
  void initTestCase() { InstallAccessibleRoles(); }
  void init() {
    h = std::make_unique<TPanelsHarness>();
    h->OpenAll();
  }
  void cleanup() {
    bits = nullptr;
    h.reset();
  }

  void fieldAndLogAreNamed() {
    QAccessibleInterface* field = Of(&h->Edit1());
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->text(QAccessible::Name), QString("Выражение"));
    QAccessibleInterface* log = Of(&h->ListBox1());
    QCOMPARE(log->role(), QAccessible::List);
    QCOMPARE(log->text(QAccessible::Name), QString("Лог"));
    // Both are children of the main window, which is a frame with its caption as name.
    QAccessibleInterface* main = Of(&h->Window());
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), QString("KeshCalc"));
    QVERIFY(main->indexOfChild(field) >= 0);
    QVERIFY(main->indexOfChild(log) >= 0);
  }

  void windowsAreFramesOrDialogs() {
    OpenBitView();
    THelpF help(h->Window(), h->Dialogs(), QStringList{});
    TAboutF about;
    const struct {
      QWidget* Window;
      QAccessible::Role Role;
    } windows[] = {
        {&h->Window(), QAccessible::Window},     {&h->VarF(), QAccessible::Window},
        {&h->ButtF(), QAccessible::Window},      {bits, QAccessible::Window},
        {&help, QAccessible::Window},            {&about, QAccessible::Dialog},
        {&h->InputForm(), QAccessible::Dialog},
    };
    for (const auto& w : windows) {
      QAccessibleInterface* iface = Of(w.Window);
      QVERIFY2(iface && iface->role() == w.Role, qPrintable(w.Window->objectName()));
      QCOMPARE(iface->text(QAccessible::Name), w.Window->windowTitle());
    }
    // A control inside a window keeps the role the toolkit gives it.
    QCOMPARE(Of(h->ButtF().findChild<QPushButton*>("Button33"))->role(), QAccessible::Button);
  }

  void everyPanelButtonIsDescribed_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("description");
    QTest::newRow("Sp") << "Sp" << "Пробел";
    QTest::newRow("Bsp") << "Bsp" << "Удалить символ";
    QTest::newRow("Go!") << "Go!" << "Вычислить";
    QTest::newRow("backslash") << "\\" << "Целочисленное деление";
    QTest::newRow("caret") << "^" << "Степень";
  }
  void everyPanelButtonIsDescribed() {
    QFETCH(QString, caption);
    QFETCH(QString, description);
    QList<QAccessibleInterface*> buttons;
    Collect(Of(&h->ButtF()), QAccessible::Button, buttons);
    QCOMPARE(buttons.size(), 35);
    QSet<QString> descriptions;
    QString found;
    for (QAccessibleInterface* b : buttons) {
      const QString name = b->text(QAccessible::Name);
      const QString said = b->text(QAccessible::Description);
      // A description in words, not the caption again, and no two alike.
      QVERIFY2(!said.isEmpty() && said != name, qPrintable(name));
      QVERIFY2(!descriptions.contains(said), qPrintable(said));
      descriptions.insert(said);
      if (name == caption) found = said;
    }
    QCOMPARE(found, description);
  }

  void bitCellsFollowTheAnswer() {
    OpenBitView();
    h->Submit("5");
    QAccessibleInterface* cells = Cells();
    QCOMPARE(cells->role(), QAccessible::Grouping);
    QCOMPARE(cells->childCount(), 64);
    // In the order shown: bit 63 first, bit 0 last.
    const struct {
      int Cell;
      QString Name;
      bool Checked;
    } expected[] = {{0, "Бит 63: 0", false}, {61, "Бит 2: 1", true}, {62, "Бит 1: 0", false}, {63, "Бит 0: 1", true}};
    for (const auto& e : expected) {
      QAccessibleInterface* cell = cells->child(e.Cell);
      QCOMPARE(cell->role(), QAccessible::Button);
      QCOMPARE(cell->text(QAccessible::Name), e.Name);
      QVERIFY(!cell->text(QAccessible::Description).isEmpty());
      QVERIFY(cell->state().checkable);
      QCOMPARE(bool(cell->state().checked), e.Checked);
      QVERIFY(!cell->state().invisible);
      QCOMPARE(cell->parent(), cells);
      QCOMPARE(cells->indexOfChild(cell), e.Cell);
      // Its place on the screen is the cell's: the grid finds it there.
      QCOMPARE(cells->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }
    // Another answer changes the cells; a note instead of bits hides them.
    h->Submit("-1");
    QCOMPARE(cells->child(0)->text(QAccessible::Name), QString("Бит 63: 1"));
    QVERIFY(cells->child(0)->state().checked);
    h->Submit("1/0");
    QVERIFY(cells->child(0)->state().invisible);
  }

  void pressingABitCellWritesTheToggledValue() {
    OpenBitView();
    h->Submit("255");
    QAccessibleActionInterface* press = Cells()->child(63 - 7)->actionInterface();
    QVERIFY(press);
    QCOMPARE(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    press->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(h->Edit1().text(), QString("&H7F"));
  }

  void newLineIsTheMainWindowsNotification() {
    QAccessibleInterface* main = Of(&h->Window());
    QList<QAccessibleInterface*> notifications;
    Collect(main, QAccessible::Notification, notifications);
    QCOMPARE(notifications.size(), 1);
    QAccessibleInterface* note = notifications.first();
    QVERIFY(note->state().invisible);  // nothing announced yet
    QCOMPARE(note->parent(), main);
    QCOMPARE(main->child(main->indexOfChild(note)), note);
    h->Submit("2+3");
    QCOMPARE(note->text(QAccessible::Name), QString("2+3=5"));
    QVERIFY(!note->state().invisible);
    h->Submit("1/0");
    QCOMPARE(note->text(QAccessible::Name), h->LastLine());
    h->AddLine("a file command's report");
    QCOMPARE(note->text(QAccessible::Name), QString("a file command's report"));
    for (const auto& [command, report] : {std::pair(miN29, "Переменные сохранены"), std::pair(miN30, "Переменные загружены")}) {
      h->Dialogs().FileAnswers.push_back(h->Path("v.kcv"));
      h->Choose(command);
      QCOMPARE(note->text(QAccessible::Name), QString(report));
    }
    QVERIFY(h->Edit1().hasFocus());

    // A search keeps the keyboard in its field: the line found is announced, or the note.
    QTest::keyClick(&h->Window(), Qt::Key_F, Qt::ControlModifier);
    QLineEdit& find = *h->Window().FindBar()->FindEdit();
    QTest::keyClicks(&find, "2+");
    QTest::keyClick(&find, Qt::Key_Return);
    QCOMPARE(note->text(QAccessible::Name), QString("2+3=5"));
    QTest::keyClicks(&find, "q");
    QTest::keyClick(&find, Qt::Key_Return);
    QCOMPARE(note->text(QAccessible::Name), QString("Не найдено"));
    QVERIFY(find.hasFocus());
  }

  void recallingAnExpressionIsAnnounced() {
    QAccessibleInterface* main = Of(&h->Window());
    QList<QAccessibleInterface*> notifications;
    Collect(main, QAccessible::Notification, notifications);
    QAccessibleInterface* note = notifications.first();
    h->Submit("2+3");
    h->Submit("4*5");
    h->Edit1().setText("7");
    QTest::keyClick(&h->Edit1(), Qt::Key_Up);
    QCOMPARE(note->text(QAccessible::Name), QString("4*5"));
    QTest::keyClick(&h->Edit1(), Qt::Key_Up);
    QCOMPARE(note->text(QAccessible::Name), QString("2+3"));
    // Down past the newest gives back what was typed, and says so.
    QTest::keyClick(&h->Edit1(), Qt::Key_Down);
    QTest::keyClick(&h->Edit1(), Qt::Key_Down);
    QCOMPARE(h->Edit1().text(), QString("7"));
    QCOMPARE(note->text(QAccessible::Name), QString("7"));
  }

  // The menu is the toolkit's menu: its items have their captions as names (without the
  // mnemonic mark), their roles and states, and a submenu's items are its children.
  void popUpMenuItemsHaveNamesRolesAndStates() {
    QMenu& menu = *h->Window().PopupMenu1();
    QAccessibleInterface* iface = Of(&menu);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::PopupMenu);
    QCOMPARE(iface->childCount(), menu.actions().size());
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i) names << iface->child(i)->text(QAccessible::Name);
    QVERIFY2(names.contains("Вырезать") && names.contains("Найти в логе") && names.contains("Выход"),
             qPrintable(names.join(", ")));
    QAccessibleInterface* cut = iface->child(0);
    QCOMPARE(cut->role(), QAccessible::MenuItem);
    QVERIFY(!cut->state().disabled);
    QAccessibleInterface* settings = iface->child(names.indexOf("Настройки"));
    QVERIFY(settings && settings->childCount() == 1);  // the submenu itself
    QAccessibleInterface* sub = settings->child(0);
    QStringList subNames;
    for (int i = 0; i < sub->childCount(); ++i) subNames << sub->child(i)->text(QAccessible::Name);
    QAccessibleInterface* chain = sub->child(subNames.indexOf("Цепочные вычисления"));
    QVERIFY2(chain, qPrintable(subNames.join(", ")));
    QVERIFY(chain->state().checkable);
    QCOMPARE(bool(chain->state().checked), h->Settings().ChainCalc);
  }

  void findFieldAndVariablesListAreNamed() {
    QCOMPARE(Of(h->Window().FindBar()->FindEdit())->text(QAccessible::Name), QString("Найти в логе"));
    QListWidget* vars = h->VarF().findChild<QListWidget*>("ListBox1");
    QVERIFY(vars);
    QCOMPARE(Of(vars)->text(QAccessible::Name), QString("Переменные"));
  }

  // Tab reaches the grid; the arrows, Home and End move the focused cell, Space presses it.
  void bitCellsWorkFromTheKeyboard() {
    OpenBitView();
    h->Submit("255");
    TBitGrid& grid = *bits->Grid1();
    QVERIFY(grid.focusPolicy() & Qt::TabFocus);
    QVERIFY(TPanelsHarness::Activate(*bits));
    grid.setFocus(Qt::TabFocusReason);
    QVERIFY(grid.hasFocus());
    QAccessibleInterface* cells = Cells();
    const auto focusedCell = [cells]() -> QString {
      QAccessibleInterface* f = cells->focusChild();
      return f && f->state().focused ? f->text(QAccessible::Name) : QString();
    };
    QCOMPARE(focusedCell(), QString("Бит 63: 0"));
    const struct {
      Qt::Key Key;
      const char* Focused;
    } steps[] = {{Qt::Key_End, "Бит 0: 1"},   {Qt::Key_Left, "Бит 1: 1"},  {Qt::Key_Up, "Бит 17: 0"},
                 {Qt::Key_Right, "Бит 16: 0"}, {Qt::Key_Down, "Бит 0: 1"}, {Qt::Key_Right, "Бит 0: 1"},
                 {Qt::Key_Home, "Бит 63: 0"},  {Qt::Key_Up, "Бит 63: 0"},  {Qt::Key_Down, "Бит 47: 0"}};
    for (const auto& s : steps) {
      QTest::keyClick(&grid, s.Key);
      QCOMPARE(focusedCell(), QString(s.Focused));
    }
    QTest::keyClick(&grid, Qt::Key_End);
    QTest::keyClick(&grid, Qt::Key_Space);
    QCOMPARE(h->Edit1().text(), QString("&HFE"));
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestAccessibility)
#include "tst_accessibility.moc"
