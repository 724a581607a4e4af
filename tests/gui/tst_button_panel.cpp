// SPDX-License-Identifier: GPL-3.0-or-later
// The button panel: buttons and menu items typing at the end of Edit1, "Sp", "Bsp",
// "Go!", the menus' opening points, keys typed at the panel going in at Edit1's caret
// (cut to 255 characters, Enter included), and the focus cycle between the panel and the
// main window, also while the base dialog keeps the main window disabled.
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

#include "tests/gui/panels_harness.h"

namespace kc {

// Drives the real panel and main window through the harness h, which init builds anew for each
// test row and cleanup destroys. Tests put text, caret or selection into Edit1, act through Click,
// OpenedMenu, Choose or TypeAtPanel, then read back the line, the log and the keyboard's owner.
// Two paths are kept apart: a button or menu item appends and leaves the panel active, while a key
// typed at the panel goes in at the caret and hands the keyboard to the main window, if that is
// enabled. Activation has to come before any key, because the target depends on the current focus.
class TestButtonPanel : public QObject {
  Q_OBJECT
  std::unique_ptr<TPanelsHarness> h;

  TButtF& Panel() { return h->ButtF(); }
  QPushButton* Button(const QString& name) { return Panel().findChild<QPushButton*>(name); }
  // A click activates the panel, as the window system does, then presses the button.
  void Click(const QString& name) {
    // Null for an unknown name. A failed check returns from this helper alone, so the calling test
    // carries on, already marked as failed.
    QPushButton* b = Button(name);
    QVERIFY2(b, qPrintable(name));
    QVERIFY(TPanelsHarness::Activate(Panel()));
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // The menu a button opened, once it is on the screen.
  QMenu* OpenedMenu(const QString& button) {
    // Relies on the click handler returning with the menu still up; a handler that blocked until
    // the menu closed would leave nothing visible to find.
    Click(button);
    for (QMenu* m : Panel().findChildren<QMenu*>())
      if (m->isVisible()) return m;
    // Null instead of a QVERIFY, which cannot be used in a function that returns a value; callers
    // check the pointer themselves.
    return nullptr;
  }
  void Choose(QMenu& menu, const QString& item) {
    QAction* action = menu.findChild<QAction*>(item);
    // An action shown in a menu need not be its child object, so the menu's own action list is
    // searched when findChild comes back empty.
    if (!action)
      for (QAction* a : menu.actions())
        if (a->objectName() == item) action = a;
    QVERIFY2(action, qPrintable(item));
    // A real click at the centre of the item's rectangle, so the menu must be on the screen; it
    // also goes through the menu's own closing, which triggering the action directly would skip.
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
  }
  // The panel is the active window and none of its controls has the keyboard.
  void VerifyPanelHoldsTheKeyboard() {
    // Activation can arrive through the event loop after the call that asked for it, hence the
    // retrying comparison.
    QTRY_COMPARE(TPanelsHarness::ActiveWindow(), &Panel());
    QWidget* focus = Panel().focusWidget();
    QVERIFY2(!focus || focus == &Panel(), qPrintable(focus->objectName()));
  }
  void VerifyMainWindowHoldsTheKeyboard() {
    QTRY_COMPARE(TPanelsHarness::ActiveWindow(), &h->Window());
    QVERIFY(h->Edit1().hasFocus());
  }
  // A key typed while the panel has the keyboard, wherever its focus is.
  void TypeAtPanel(Qt::Key key, char text = 0) {
    // With the panel active but no control focused, focusWidget() may be null, and the key is then
    // sent to the panel itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Panel();
    // A non-zero text wins and key is ignored, which is why callers with a character pass
    // Qt::Key_unknown.
    if (text) QTest::keyClick(target, text);
    else QTest::keyClick(target, key);
  }

 private slots:
  void init() {
    h = std::make_unique<TPanelsHarness>();
    // Written before OpenAll so that the windows open with the panel switched on.
    h->WriteSettings([](TCalcSettings& s) { s.ShowButtonPanel = true; });
    h->OpenAll();
  }
  void cleanup() { h.reset(); }

  void buttonsTypeAtTheEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");  // -1: caret at selLength, nothing selected
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("result");
    QTest::newRow("1+2 into an empty line") << "" << -1 << 0 << QStringList{"Button9", "Button18", "Button8"}
                                            << "1+2";
    QTest::newRow("at the end, not at the caret") << "abc" << -1 << 1 << QStringList{"Button1"} << "abc7";
    // Selecting all of "abc" and pressing 7 gives "abc7"; ordinary line edit typing would have
    // left just "7".
    QTest::newRow("selection is not replaced") << "abc" << 0 << 3 << QStringList{"Button1"} << "abc7";
    QTest::newRow("wide 0, point, hex digit, backslash")
        << "" << -1 << 0 << QStringList{"Button10", "Button11", "Button17", "Button22"} << "0.F\\";
    QTest::newRow("operators and brackets") << "" << -1 << 0
                                            << QStringList{"Button30", "Button19", "Button29", "Button25", "Button26"}
                                            << "(-)<=";
    QTest::newRow("Sp types one space") << "1" << -1 << 1 << QStringList{"Button32"} << "1 ";
    QTest::newRow("Bsp removes the last character, caret anywhere") << "abc" << -1 << 0 << QStringList{"Button34"}
                                                                    << "ab";
    // The selected "a" survives and the final "c" goes: Bsp works on the end of the line, not on
    // the selection.
    QTest::newRow("Bsp with a selection") << "abc" << 0 << 1 << QStringList{"Button34"} << "ab";
    QTest::newRow("Bsp on an empty line") << "" << -1 << 0 << QStringList{"Button34"} << "";
    // The emoji takes two UTF-16 units, so the line shrinks from 3 units to 1; removing one unit
    // would leave half a character.
    QTest::newRow("Bsp removes a whole surrogate pair") << "a\U0001F600" << -1 << 0 << QStringList{"Button34"}
                                                        << "a";
    // Reaches 256 characters. The cut to 255 applies to keys typed at the panel, not to its
    // buttons.
    QTest::newRow("no length limit") << QString(255, 'a') << -1 << 255 << QStringList{"Button1"}
                                     << QString(255, 'a') + "7";
  }
  void buttonsTypeAtTheEnd() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QStringList, clicks);
    QFETCH(QString, result);
    h->Edit1().setText(text);
    // Has to follow setText, which resets both the caret and the selection.
    if (selStart < 0) h->Edit1().setCursorPosition(selLength);
    else h->Edit1().setSelection(selStart, selLength);
    for (const QString& b : clicks) Click(b);
    QCOMPARE(h->Edit1().text(), result);
    // Whatever the starting caret, it ends behind the last character. The size counts UTF-16
    // units, as cursor positions do.
    QCOMPARE(h->Edit1().cursorPosition(), result.size());
    QVERIFY(!h->Edit1().hasSelectedText());
    VerifyPanelHoldsTheKeyboard();
    QVERIFY(h->LogLines().isEmpty());
  }

  void menuItemsType_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Logic: And") << "Button27" << "And1" << "and";
    QTest::newRow("Logic: Shl") << "Button27" << "Shl1" << "shl";
    QTest::newRow("Angle: ArcTan, no bracket") << "Button28" << "ArcTan1" << "arctan";
    QTest::newRow("Angle: Pi after the separator") << "Button28" << "Pi1" << "pi";
    QTest::newRow("Angle: ArcCtg") << "Button28" << "ArcCtg1" << "arcctg";
    QTest::newRow("Other: Log2") << "Button31" << "Log21" << "log2";
    QTest::newRow("Other: Dim, no blank") << "Button31" << "Dim1" << "dim";
    QTest::newRow("Other: Rnd") << "Button31" << "Rnd1" << "rnd";
    QTest::newRow("&b, &o...: &h") << "Button35" << "h1" << "&h";
    QTest::newRow("&b, &o...: &u") << "Button35" << "u1" << "&u";
  }
  void menuItemsType() {
    QFETCH(QString, button);
    QFETCH(QString, item);
    QFETCH(QString, typed);
    h->Edit1().setText("1+");
    QMenu* menu = OpenedMenu(button);
    QVERIFY(menu);
    Choose(*menu, item);
    QVERIFY(!menu->isVisible());
    QCOMPARE(h->Edit1().text(), "1+" + typed);
    VerifyPanelHoldsTheKeyboard();
  }

  void captionsShowOneAmpersand() {
    QMenu* menu = OpenedMenu("Button35");
    QVERIFY(menu);
    QStringList shown;
    // With no icon text set, Qt derives it from the item's text with the mnemonic marks resolved,
    // so "&&b" reads as "&b", the way it is drawn.
    for (QAction* a : menu->actions()) shown << a->iconText();
    QCOMPARE(shown, QStringList({"&b", "&o", "&h", "&u"}));
    // The button's raw text keeps its doubled ampersands, so they are folded to single ones before
    // comparing.
    QCOMPARE(Button("Button35")->text().replace("&&", "&"), QString("&b, &o..."));
    menu->hide();
  }

  void dismissedMenuTypesNothing() {
    h->Edit1().setText("5");
    QMenu* menu = OpenedMenu("Button27");
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(h->Edit1().text(), QString("5"));
    // A typing button gives up the focus; with nothing chosen it stays on the button that opened
    // the menu.
    QVERIFY(Button("Button27")->hasFocus());
  }

  void menusOpenAtTheirPoints_data() {
    QTest::addColumn<QPoint>("panel");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPoint>("corner");
    // The corner is a fixed offset from the panel's top left: here 239 - 0 = 239 across and 254 -
    // 200 = 54 down. The other menus sit 24 pixels lower each: 78 for Angle, 102 for Other and 126
    // for "&b, &o...".
    QTest::newRow("Logic") << QPoint(0, 200) << "Button27" << QPoint(239, 254);
    QTest::newRow("Angle") << QPoint(0, 200) << "Button28" << QPoint(239, 278);
    QTest::newRow("&b, &o... five more to the right") << QPoint(0, 200) << "Button35" << QPoint(244, 326);
    // A moved panel shows that the offset follows it: 100 + 239 = 339 and 50 + 102 = 152.
    QTest::newRow("Other, panel elsewhere") << QPoint(100, 50) << "Button31" << QPoint(339, 152);
  }
  void menusOpenAtTheirPoints() {
    QFETCH(QPoint, panel);
    QFETCH(QString, button);
    QFETCH(QPoint, corner);
    Panel().move(panel);
    // Makes sure the move took effect first, since the expected corner is computed from this
    // position.
    QCOMPARE(Panel().frameGeometry().topLeft(), panel);
    QMenu* menu = OpenedMenu(button);
    QVERIFY(menu);
    QCOMPARE(menu->pos(), corner);
    menu->hide();
  }

  void designPositions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Numbers") << "GroupBox1" << "ButtF" << QRect(7, -2, 129, 203);
    QTest::newRow("Operations") << "GroupBox2" << "ButtF" << QRect(143, -2, 153, 203);
    QTest::newRow("wide 0") << "Button10" << "GroupBox1" << QRect(8, 88, 73, 17);
    QTest::newRow("Bsp") << "Button34" << "GroupBox1" << QRect(48, 176, 33, 17);
    QTest::newRow("Go!") << "Button33" << "GroupBox2" << QRect(8, 168, 137, 25);
    QTest::newRow("&b, &o...") << "Button35" << "GroupBox2" << QRect(96, 88, 49, 17);
  }
  void designPositions() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QWidget* w = Panel().findChild<QWidget*>(name);
    QVERIFY(w);
    // A geometry is relative to the parent, so the numbers mean something only together with the
    // right group box.
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
  }

  void goSubmitsLikeEnter() {
    for (const char* b : {"Button9", "Button18", "Button8"}) Click(b);
    // Set after the typing and before "Go!", so that the submission leaves the whole expression
    // selected.
    h->Settings().AutoSelectExpr = true;
    Click("Button33");
    QCOMPARE(h->LogLines(), QStringList{"1+2=3"});
    QCOMPARE(h->Edit1().text(), QString("1+2"));
    QCOMPARE(h->Edit1().selectedText(), QString("1+2"));
    QVERIFY(Button("Button33")->hasFocus());  // the focus is not moved

    h->Choose(miN41);  // the base dialog disables the main window; the panel keeps working
    // "1+2" is still selected from the first submission, yet the 2 is appended, giving "1+22" and
    // the second log line.
    Click("Button8");
    Click("Button33");
    QCOMPARE(h->LogLines(), QStringList({"1+2=3", "1+22=23"}));
  }

  void keysTypedAtThePanel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");  // -1: caret at selLength, nothing selected
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result");
    const QString full(255, 'a');
    const int x = 'x';
    QTest::newRow("at the caret") << "abc" << -1 << 1 << x << "axbc";
    QTest::newRow("at the selection start, selected text stays") << "abc" << 0 << 3 << x << "xabc";
    QTest::newRow("Enter is character 13, no submission") << "12" << -1 << 2 << int(Qt::Key_Return) << "12\r";
    QTest::newRow("Escape is a character too") << "a" << -1 << 1 << int(Qt::Key_Escape) << "a\x1b";
    QTest::newRow("full line, caret at the end") << full << -1 << 255 << x << full;
    // The x makes 256 characters and the cut drops the last "a", leaving 1 + 254.
    QTest::newRow("full line, caret at the start") << full << -1 << 0 << x << "x" + full.left(254);
    const QString longer(300, 'a');
    // 300 characters are cut to 255, the x lands behind them as the 256th and is cut off again.
    QTest::newRow("longer line cut first, caret past 255") << longer << -1 << 300 << x << full;
    // Cut to 255, then x at position 10 makes 256, and the second cut leaves 10 + 1 + 244 = 255.
    QTest::newRow("longer line cut, caret inside") << longer << -1 << 10 << x << full.left(10) + "x" + full.left(244);
  }
  void keysTypedAtThePanel() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, key);
    QFETCH(QString, result);
    h->Edit1().setText(text);
    if (selStart < 0) h->Edit1().setCursorPosition(selLength);
    else h->Edit1().setSelection(selStart, selLength);
    QVERIFY(TPanelsHarness::Activate(Panel()));
    // Takes the focus off any button; with one focused, Enter would press it instead of going into
    // the line.
    Panel().setFocus();
    // Characters are below 128, while Key_Return and Key_Escape are far above it, so one int
    // column carries both kinds.
    if (key < 128) TypeAtPanel(Qt::Key_unknown, char(key));
    else TypeAtPanel(Qt::Key(key));
    QCOMPARE(h->Edit1().text(), result);
    // The caret goes to the end even after an insertion in the middle: "axbc" leaves it at 4, not
    // at 2.
    QCOMPARE(h->Edit1().cursorPosition(), result.size());
    QVERIFY(!h->Edit1().hasSelectedText());
    VerifyMainWindowHoldsTheKeyboard();
    QVERIFY(h->LogLines().isEmpty());
  }

  void focusCycle() {
    Click("Button1");  // a typing button: the panel holds the keyboard, no button does
    VerifyPanelHoldsTheKeyboard();
    TypeAtPanel(Qt::Key_unknown, '+');  // the next key goes into the line, the main window takes over
    VerifyMainWindowHoldsTheKeyboard();
    QTest::keyClicks(&h->Edit1(), "2");
    QCOMPARE(h->Edit1().text(), QString("7+2"));

    Click("Button33");  // "Go!" keeps the focus
    QVERIFY(Button("Button33")->hasFocus());
    TypeAtPanel(Qt::Key_Return);  // Enter presses the focused button
    // Two equal lines: one from the click on "Go!", one from Enter on the focused button.
    QCOMPARE(h->LogLines(), QStringList({"7+2=9", "7+2=9"}));
    TypeAtPanel(Qt::Key_Tab);  // Tab moves between the buttons and types nothing
    QVERIFY(!Button("Button33")->hasFocus());
    QCOMPARE(h->Edit1().text(), QString("7+2"));

    Click("Button4");
    VerifyPanelHoldsTheKeyboard();
    TypeAtPanel(Qt::Key_Return);  // with no button focused Enter is a character
    QCOMPARE(h->Edit1().text(), QString("7+25\r"));
    // Still the two earlier lines, so this Enter submitted nothing.
    QCOMPARE(h->LogLines().size(), 2);
    VerifyMainWindowHoldsTheKeyboard();
  }

  void keyWhileTheMainWindowIsDisabled() {
    h->Edit1().setText("1");
    h->Choose(miN41);
    // Activating the dialog first settles its own activation, which could otherwise arrive late
    // and take the keyboard back from the panel.
    QVERIFY(TPanelsHarness::Activate(h->InputForm()));  // the dialog is up before the user turns to the panel
    QVERIFY(TPanelsHarness::Activate(Panel()));
    Panel().setFocus();
    TypeAtPanel(Qt::Key_unknown, '2');
    QCOMPARE(h->Edit1().text(), QString("12"));
    // That something does not happen cannot be polled for, so the event loop runs for a moment to
    // let a delayed activation change show itself.
    QTest::qWait(20);
    QCOMPARE(TPanelsHarness::ActiveWindow(), &Panel());
    QVERIFY(!h->Window().isEnabled());
  }
};

}  // namespace kc

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after the class;
// without it the meta-object would be missing at link time.
KC_TEST_MAIN(kc::TestButtonPanel)
#include "tst_button_panel.moc"
