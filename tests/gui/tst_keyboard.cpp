// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator without a mouse: a unique mnemonic in every menu (Cyrillic wherever the
// caption is), reached on either keyboard layout; the pop-up menu opened by Shift+F10 and
// the Menu key from the main window and the panels; the exclusive choices as radio
// groups; Ctrl+Q closing as the close box does; "Найти в логе" in the menu; F6 and
// Ctrl+Tab going round the open windows; the menu's shortcuts in the panels; Escape
// emptying the field.
#include <QActionGroup>
#include <QApplication>
#include <QListWidget>
#include <QMap>
#include <QMenu>

#include "mainwindow/find_bar.h"
#include "widgets/menu_keys.h"
#include "tests/gui/panels_harness.h"

namespace kc {

namespace {

bool IsCyrillic(QChar c) { return c.script() == QChar::Script_Cyrillic; }

// Sends the character c to the pop-up menu that has the keyboard, as a key of either
// layout types it.
void TypeIntoMenu(QChar c) {
  QWidget* popup = QApplication::activePopupWidget();
  QVERIFY2(popup, "no menu is open");
  QTest::sendKeyEvent(QTest::Click, popup, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

}  // namespace

class TestKeyboard : public QObject {
  Q_OBJECT
  std::unique_ptr<TPanelsHarness> h;

  QMenu& Menu() { return *h->Window().PopupMenu1(); }
  void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }

 private slots:
  void init() { h = std::make_unique<TPanelsHarness>(); }
  void cleanup() {
    CloseMenus();
    h.reset();
  }

  void everyMenuItemHasAMnemonicOfItsOwnKey() {
    // By menu: each key's character on the Cyrillic layout, and the item that has it.
    QMap<int, QMap<QChar, QString>> keys;
    for (const TMenuItemDef& d : MenuTable()) {
      if (d.Kind == TItemKind::Separator) continue;
      const QString caption = QString::fromUtf8(d.Caption);
      const QChar mnemonic = MnemonicOf(caption);
      QVERIFY2(!mnemonic.isNull(), qPrintable(caption + " has no mnemonic"));
      // Cyrillic wherever the caption has a Cyrillic letter ("Bin", "C" have none).
      const bool russian = std::any_of(caption.begin(), caption.end(), IsCyrillic);
      QVERIFY2(IsCyrillic(mnemonic) == russian, qPrintable(caption));
      // Unique by key, so that it is unique on either layout.
      const QChar key = IsCyrillic(mnemonic) ? mnemonic : KeyTwin(mnemonic);
      QMap<QChar, QString>& menu = keys[int(d.Parent)];
      QVERIFY2(!menu.contains(key), qPrintable(caption + " and " + menu.value(key) + " share a key"));
      menu.insert(key, caption);
    }
    // The captions reach the menus as they are.
    h->Open();
    for (const TMenuItemDef& d : MenuTable())
      if (d.Kind != TItemKind::Separator && d.Item != miUserBase)
        QCOMPARE(h->Window().MenuItem(d.Item).text(), QString::fromUtf8(d.Caption));
  }

  void menuLettersWorkOnEitherLayout_data() {
    QTest::addColumn<QString>("letters");  // typed one by one into the open menus
    QTest::addColumn<int>("answerBase");
    QTest::addColumn<bool>("degrees");
    QTest::newRow("Cyrillic: Настройки, Ответ, Hex on Р") << "нор" << 3 << false;
    QTest::newRow("Latin: Настройки on Y, Ответ on J, Bin") << "yjb" << 0 << false;
    QTest::newRow("Cyrillic: Настройки, углы, Градусы") << "нуг" << 2 << true;
    QTest::newRow("mixed: Настройки, Ответ, Все on T") << "нjt" << 5 << false;
  }
  void menuLettersWorkOnEitherLayout() {
    QFETCH(QString, letters);
    QFETCH(int, answerBase);
    QFETCH(bool, degrees);
    h->Open();
    QTest::keyClick(&h->Edit1(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(Menu().isVisible());
    for (QChar c : letters) {
      QWidget* before = QApplication::activePopupWidget();
      TypeIntoMenu(c);
      if (c != letters.back()) QTRY_VERIFY(QApplication::activePopupWidget() != before);
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());  // the command ran and the menus closed
    QCOMPARE(int(h->Settings().AnswerBase), answerBase);
    QCOMPARE(h->Settings().AnglesInDegrees, degrees);
  }

  void shiftF10AndTheMenuKeyOpenThePopUpMenu_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int shift = int(Qt::ShiftModifier);
    QTest::newRow("Shift+F10 in the field") << "Edit1" << int(Qt::Key_F10) << shift;
    QTest::newRow("Menu in the field") << "Edit1" << int(Qt::Key_Menu) << 0;
    QTest::newRow("Shift+F10 in the log") << "ListBox1" << int(Qt::Key_F10) << shift;
    QTest::newRow("Menu in the log") << "ListBox1" << int(Qt::Key_Menu) << 0;
    QTest::newRow("Shift+F10 in the variables panel") << "VarF" << int(Qt::Key_F10) << shift;
    QTest::newRow("Menu in the button panel") << "ButtF" << int(Qt::Key_Menu) << 0;
  }
  void shiftF10AndTheMenuKeyOpenThePopUpMenu() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    h->WriteSettings([](TCalcSettings& s) { s.ShowVarPanel = s.ShowButtonPanel = true; });
    h->OpenAll();
    h->Submit("2+3");
    QWidget* target = control == "VarF" ? static_cast<QWidget*>(h->VarF().findChild<QListWidget*>())
                      : control == "ButtF" ? static_cast<QWidget*>(&h->ButtF())
                                           : h->Window().findChild<QWidget*>(control);
    QVERIFY(target);
    QVERIFY(TPanelsHarness::Activate(*target->window()));
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(Menu().isVisible());
    TypeIntoMenu(u'н');  // "Настройки"
    QTRY_VERIFY(h->Window().MenuItem(miN11).menu()->isVisible());
  }

  void exclusiveChoicesAreRadioGroups_data() {
    QTest::addColumn<QList<int>>("items");
    QTest::newRow("answer mode") << QList<int>{miBin1, miOct1, miDec1, miHex1, miAll1, miUserBase};
    QTest::newRow("angle unit") << QList<int>{miN9, miN10};
    QTest::newRow("copy style") << QList<int>{miCopyShown1, miCopyC1, miCopyBasic1, miCopyDigits1};
  }
  void exclusiveChoicesAreRadioGroups() {
    QFETCH(QList<int>, items);
    h->Open();
    QActionGroup* group = h->Window().MenuItem(TMenuItem(items[0])).actionGroup();
    QVERIFY(group);
    QVERIFY(group->isExclusive());  // drawn with radio marks
    QList<QAction*> members;
    for (int item : items) members.append(&h->Window().MenuItem(TMenuItem(item)));
    QCOMPARE(group->actions(), members);
    // One mark at a time, whichever is chosen, also when the chosen one is chosen again.
    for (QAction* a : members) {
      if (a == &h->Window().MenuItem(miUserBase)) continue;  // without a base it asks for one
      a->trigger();
      a->trigger();
      QCOMPARE(group->checkedAction(), a);
    }
  }

  void ctrlQClosesAsTheCloseBoxDoes_data() {
    QTest::addColumn<bool>("autoSave");
    QTest::newRow("auto-save on: the settings are saved") << true;
    QTest::newRow("auto-save off: nothing is written") << false;
  }
  void ctrlQClosesAsTheCloseBoxDoes() {
    QFETCH(bool, autoSave);
    h->Open();
    h->Settings().AutoSaveSettings = autoSave;
    QVERIFY(QFile::remove(h->Path("KeshCalc.Bin")));
    QCOMPARE(h->Window().MenuItem(miQuit1).shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QTest::keyClick(&h->Edit1(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!h->Window().isVisible());
    QCOMPARE(QFile::exists(h->Path("KeshCalc.Bin")), autoSave);
  }

  void findInTheLogIsInTheMenu() {
    h->Open();
    QAction& find = h->Window().MenuItem(miFind1);
    QVERIFY(Menu().actions().contains(&find));
    QCOMPARE(find.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QTest::keyClick(&h->Edit1(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(Menu().isVisible());
    TypeIntoMenu(u'л');
    QTRY_VERIFY(h->Window().FindBar()->isVisible());
    QTRY_VERIFY(h->Window().FindBar()->FindEdit()->hasFocus());
  }

  void f6AndCtrlTabGoRoundTheOpenWindows_data() {
    QTest::addColumn<QList<int>>("keys");            // each with its modifiers
    QTest::addColumn<QStringList>("activeAfterEach");  // object names
    const int f6 = Qt::Key_F6, ctrlTab = (Qt::CTRL | Qt::Key_Tab).toCombined(),
              shiftF6 = (Qt::SHIFT | Qt::Key_F6).toCombined(),
              ctrlShiftTab = (Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab).toCombined();
    QTest::newRow("F6 forward") << QList<int>{f6, f6, f6} << QStringList{"VarF", "ButtF", "KCalc"};
    QTest::newRow("Ctrl+Tab forward") << QList<int>{ctrlTab, ctrlTab} << QStringList{"VarF", "ButtF"};
    QTest::newRow("Shift+F6 backward") << QList<int>{shiftF6, shiftF6} << QStringList{"ButtF", "VarF"};
    QTest::newRow("Ctrl+Shift+Tab backward") << QList<int>{ctrlShiftTab} << QStringList{"ButtF"};
  }
  void f6AndCtrlTabGoRoundTheOpenWindows() {
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, activeAfterEach);
    h->WriteSettings([](TCalcSettings& s) { s.ShowVarPanel = s.ShowButtonPanel = true; });
    h->OpenAll();
    QVERIFY(TPanelsHarness::Activate(h->Window()));
    for (qsizetype i = 0; i < keys.size(); ++i) {
      QWidget* active = TPanelsHarness::ActiveWindow();
      QWidget* receiver = active->focusWidget() ? active->focusWidget() : active;
      const QKeyCombination key = QKeyCombination::fromCombined(keys[i]);
      QTest::keyClick(receiver, key.key(), key.keyboardModifiers());
      QTRY_COMPARE(TPanelsHarness::ActiveWindow()->objectName(), activeAfterEach[i]);
    }
  }

  // A shortcut the menu shows does its command in every panel, whichever control of the
  // panel has the keyboard, and types nothing into the field.
  void menuShortcutsWorkInThePanels_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("control");  // "" for the window itself
    QTest::newRow("button panel") << "ButtF" << "";
    QTest::newRow("a button of the panel") << "ButtF" << "Button33";
    QTest::newRow("variables panel's list") << "VarF" << "ListBox1";
    QTest::newRow("bit view's grid") << "BitViewF" << "Grid1";
  }
  void menuShortcutsWorkInThePanels() {
    QFETCH(QString, panel);
    QFETCH(QString, control);
    h->WriteSettings([](TCalcSettings& s) {
      s.ShowVarPanel = s.ShowButtonPanel = true;
      s.AnswerBase = 2;
      s.AnglesInDegrees = true;
    });
    h->OpenAll();
    h->Choose(miBitView1);
    QWidget* window = nullptr;
    for (QWidget* w : {static_cast<QWidget*>(&h->ButtF()), static_cast<QWidget*>(&h->VarF()),
                       static_cast<QWidget*>(&h->BitViewF())})
      if (w->objectName() == panel) window = w;
    QVERIFY(window && window->isVisible());
    QWidget* receiver = control.isEmpty() ? window : window->findChild<QWidget*>(control);
    QVERIFY(receiver);
    const auto activate = [&] {
      QVERIFY(TPanelsHarness::Activate(*window));
      receiver->setFocus(Qt::OtherFocusReason);
    };
    activate();
    QTest::keyClick(receiver, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(h->Settings().AnswerBase, uint8_t(3));
    activate();
    QTest::keyClick(receiver, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!h->Settings().AnglesInDegrees);
    activate();
    QTest::keyClick(receiver, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(h->Window().FindBar()->isVisible());
    QCOMPARE(h->Edit1().text(), QString());
    QCOMPARE(h->LogLines(), QStringList());
    activate();
    QTest::keyClick(receiver, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!h->Window().isVisible());
  }

  // Escape empties the field as an edit (Ctrl+Z brings the text back); in an empty field
  // it does nothing and goes on to the window; the find bar's Escape still closes the bar.
  void escapeEmptiesTheField() {
    h->Open();
    TEditField& field = h->Edit1();
    field.setFocus();
    QTest::keyClicks(&field, "2+3");
    field.setCursorPosition(1);
    QTest::keyClick(&field, Qt::Key_Escape);
    QCOMPARE(field.text(), QString());
    QTest::keyClick(&field, Qt::Key_Escape);
    QCOMPARE(field.text(), QString());
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.text(), QString("2+3"));
    QVERIFY(h->Window().isVisible());
    QCOMPARE(h->LogLines(), QStringList());

    QTest::keyClick(&field, Qt::Key_F, Qt::ControlModifier);
    QLineEdit& find = *h->Window().FindBar()->FindEdit();
    QTRY_VERIFY(find.hasFocus());
    QTest::keyClicks(&find, "x");
    QTest::keyClick(&find, Qt::Key_Escape);
    QVERIFY(h->Window().FindBar()->isHidden());
    QCOMPARE(field.text(), QString("2+3"));
    QVERIFY(field.hasFocus());
  }

  void f6StepsOverHiddenPanels() {
    h->WriteSettings([](TCalcSettings& s) { s.ShowButtonPanel = true; });
    h->OpenAll();
    QVERIFY(TPanelsHarness::Activate(h->Window()));
    QTest::keyClick(&h->Edit1(), Qt::Key_F6);
    QTRY_COMPARE(TPanelsHarness::ActiveWindow(), &h->ButtF());
    QTest::keyClick(&h->ButtF(), Qt::Key_F6);
    QTRY_COMPARE(TPanelsHarness::ActiveWindow(), &h->Window());
    QTRY_VERIFY(h->Edit1().hasFocus());
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestKeyboard)
#include "tst_keyboard.moc"
