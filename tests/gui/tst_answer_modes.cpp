// SPDX-License-Identifier: GPL-3.0-or-later
// The answer-mode and angle-unit commands of the main window: the check marks after
// every command (a checkable item toggles itself before its command runs), the
// shortcuts, a new mode applying from the next submission, and the user's base chosen
// through the number input dialog, with "&u" literals working afterwards.
#include <QLineEdit>
#include <QPushButton>

#include "tests/gui/panels_harness.h"

namespace kc {

namespace {

// The order matters: shortcuts() indexes this array by the AnswerBase value. Bases 0 to 3 (Bin,
// Oct, Dec, Hex) are their own index, but All1 sits at 4 while its setting is 5, and UserBase sits
// at 5 while its setting is 4.
constexpr TMenuItem kAnswerItems[] = {miBin1, miOct1, miDec1, miHex1, miAll1, miUserBase};

}  // namespace

class TestAnswerModes : public QObject {
  Q_OBJECT
  std::unique_ptr<TPanelsHarness> h;

  // The answer items that carry a check mark.
  QStringList MarkedAnswerItems() {
    // Collecting the names of all marked items lets one comparison with a single-name list show
    // both that the expected item is marked and that no second one is.
    QStringList marked;
    for (TMenuItem item : kAnswerItems)
      if (h->Window().MenuItem(item).isChecked()) marked << h->Window().MenuItem(item).objectName();
    return marked;
  }
  // Confirms text in the open base dialog.
  void Confirm(const QString& text) {
    // The command run before must have opened the dialog; the click on Button1 must then close it.
    QVERIFY(h->InputForm().isVisible());
    h->InputForm().Edit1()->setText(text);
    QTest::mouseClick(h->InputForm().Button1(), Qt::LeftButton);
    QVERIFY(!h->InputForm().isVisible());
  }

 private slots:
  // Qt Test runs init and cleanup around every data row as well as every test, so no setting or
  // log line carries over between rows.
  void init() {
    h = std::make_unique<TPanelsHarness>();
    h->OpenAll();
  }
  // Without this reset, the assignment in init would build the next harness while the old one
  // still existed.
  void cleanup() { h.reset(); }

  // answerBase and userBase are the settings before the command. The mode values are 0 Bin, 1 Oct,
  // 2 Dec, 3 Hex, 4 user base, 5 All.
  void checkMarksAfterEveryCommand_data() {
    QTest::addColumn<int>("answerBase");
    QTest::addColumn<int>("userBase");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("newAnswerBase");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<bool>("dialogOpens");
    QTest::newRow("Bin") << 2 << 0 << int(miBin1) << 0 << "Bin1" << false;
    QTest::newRow("Oct") << 2 << 0 << int(miOct1) << 1 << "Oct1" << false;
    QTest::newRow("Hex from Bin") << 0 << 0 << int(miHex1) << 3 << "Hex1" << false;
    QTest::newRow("All from the user base") << 4 << 5 << int(miAll1) << 5 << "All1" << false;
    QTest::newRow("Dec from the user base") << 4 << 5 << int(miDec1) << 2 << "Dec1" << false;
    // The item unchecks itself when chosen, so the command has to put its own mark back.
    QTest::newRow("the marked item again changes nothing") << 2 << 0 << int(miDec1) << 2 << "Dec1" << false;
    QTest::newRow("the marked All again") << 5 << 3 << int(miAll1) << 5 << "All1" << false;
    QTest::newRow("user base mode with a base") << 2 << 3 << int(miUserBase) << 4 << "UserBase" << false;
    QTest::newRow("user base mode again") << 4 << 3 << int(miUserBase) << 4 << "UserBase" << false;
    // With userBase 0 the mode stays 2: the mark the item gave itself must go and Dec1 must keep
    // its own, while the dialog asks for a base.
    QTest::newRow("user base mode without a base asks, marks stay") << 2 << 0 << int(miUserBase) << 2 << "Dec1" << true;
    QTest::newRow("user base mode without a base, from All") << 5 << 0 << int(miUserBase) << 5 << "All1" << true;
    // miN41 opens the dialog even though base 7 is already set, and opening it changes neither
    // setting.
    QTest::newRow("choose the base") << 3 << 7 << int(miN41) << 3 << "Hex1" << true;
  }
  void checkMarksAfterEveryCommand() {
    QFETCH(int, answerBase);
    QFETCH(int, userBase);
    QFETCH(int, command);
    QFETCH(int, newAnswerBase);
    QFETCH(QString, marked);
    QFETCH(bool, dialogOpens);
    h->Settings().AnswerBase = uint8_t(answerBase);
    h->Settings().UserBase = uint8_t(userBase);
    // The settings were written directly, so the marks have to be brought in line with them before
    // the command runs.
    h->Window().CSCheck();
    h->Choose(TMenuItem(command));
    QCOMPARE(h->Settings().AnswerBase, newAnswerBase);
    QCOMPARE(h->Settings().UserBase, userBase);
    QCOMPARE(MarkedAnswerItems(), QStringList{marked});
    QCOMPARE(h->InputForm().isVisible(), dialogOpens);
    // The main window is disabled for as long as the dialog is open.
    QCOMPARE(h->Window().isEnabled(), !dialogOpens);
  }

  // 9 is outside the modes 0 to 5, so even the mark present at the start must be cleared.
  void answerBaseOutOfRangeMarksNothing() {
    h->Settings().AnswerBase = 9;
    h->Window().CSCheck();
    QCOMPARE(MarkedAnswerItems(), QStringList());
  }

  void angleUnit_data() {
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("newDegrees");
    QTest::newRow("degrees") << false << int(miN9) << true;
    QTest::newRow("degrees when on changes nothing") << true << int(miN9) << true;
    QTest::newRow("radians") << true << int(miN10) << false;
    QTest::newRow("radians when off changes nothing") << false << int(miN10) << false;
  }
  void angleUnit() {
    QFETCH(bool, degrees);
    QFETCH(int, command);
    QFETCH(bool, newDegrees);
    h->Settings().AnglesInDegrees = degrees;
    // The two marks are set by hand to match the setting just written, as a pair in which exactly
    // one is on.
    h->Window().MenuItem(miN9).setChecked(degrees);
    h->Window().MenuItem(miN10).setChecked(!degrees);
    h->Choose(TMenuItem(command));
    QCOMPARE(h->Settings().AnglesInDegrees, newDegrees);
    QCOMPARE(h->Window().MenuItem(miN9).isChecked(), newDegrees);
    QCOMPARE(h->Window().MenuItem(miN10).isChecked(), !newDegrees);
    // The answer shows that the calculation uses the new unit: 90 degrees gives 1, 90 radians
    // gives 0.893996663600558.
    h->Submit("sin(90)");
    QCOMPARE(h->LastLine(), newDegrees ? QString("sin(90)=1") : QString("sin(90)=0.893996663600558"));
  }

  void shortcuts_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answerBase");
    QTest::addColumn<bool>("degrees");
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << 0 << false;
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << 1 << false;
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << 2 << false;
    QTest::newRow("Ctrl+H") << int(Qt::Key_H) << 3 << false;
    // The angle shortcuts must leave the answer mode at its starting value, 2.
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << 2 << true;
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << 2 << false;
  }
  void shortcuts() {
    QFETCH(int, key);
    QFETCH(int, answerBase);
    QFETCH(bool, degrees);
    h->Settings().AnglesInDegrees = key == Qt::Key_R;  // so that Ctrl+R has something to change
    h->Edit1().setFocus();
    h->Edit1().setText("abc");
    // With the cursor between b and c, deleting a character on either side would show: "ac" or
    // "ab" instead of "abc".
    h->Edit1().setCursorPosition(2);
    QTest::keyClick(&h->Edit1(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(h->Settings().AnswerBase, answerBase);
    QCOMPARE(h->Settings().AnglesInDegrees, degrees);
    QCOMPARE(MarkedAnswerItems(), QStringList{h->Window().MenuItem(kAnswerItems[answerBase == 5 ? 4 : answerBase]).objectName()});
    QCOMPARE(h->Edit1().text(), QString("abc"));  // the field's own bindings did not run
  }

  void newModeAppliesFromTheNextSubmission() {
    h->Submit("255");
    QTest::keyClick(&h->Edit1(), Qt::Key_H, Qt::ControlModifier);
    // The line already in the log is not rewritten when the mode changes.
    QCOMPARE(h->LogLines(), QStringList{"255=255"});
    h->Submit("255");
    QCOMPARE(h->LogLines(), QStringList({"255=255", "255=FFh"}));
  }

  void userBaseThroughTheDialogEndToEnd() {
    h->Submit("&u101");  // no user base yet
    QCOMPARE(h->LastLine(), QString("&u101  [Ошибка при записи числа в используемой системе счисления]"));
    h->Choose(miUserBase);
    QCOMPARE(MarkedAnswerItems(), QStringList{"Dec1"});
    // Confirming a base switches to mode All, not to the user base mode that was asked for.
    Confirm("3");
    QCOMPARE(MarkedAnswerItems(), QStringList{"All1"});
    QVERIFY(h->Window().isEnabled());
    h->Submit("10");
    // In base 3, 101 is 9+0+1=10, so All mode now adds 101u to the list.
    QCOMPARE(h->LastLine(), QString("10=10 (1010b, 12o, Ah, 101u)"));
    // The prefix is accepted in either case: &u101 is 10 and &U2 is 2, and their sum 12 is 110 in
    // base 3 (9+3).
    h->Submit("&u101+&U2");
    QCOMPARE(h->LastLine(), QString("&u101+&U2=12 (1100b, 14o, Ch, 110u)"));
    h->Window().PopupMenu1Popup();
    QCOMPARE(h->Window().MenuItem(miUserBase).text(), QString("&Дополнительная (3)"));

    // With a base set, the user base mode needs no dialog.
    h->Choose(miUserBase);
    QVERIFY(!h->InputForm().isVisible());
    h->Submit("10");
    // The expected line ends with a space after the u.
    QCOMPARE(h->LastLine(), QString("10=101u "));

    // 0 switches the base off and leaves mode All, never the user base mode without a base.
    h->Choose(miN41);
    // The mode is the user base one at this point, so 0 must change both the base and the mode.
    Confirm("0");
    QCOMPARE(h->Settings().AnswerBase, 5);
    QCOMPARE(MarkedAnswerItems(), QStringList{"All1"});
    h->Submit("10");
    // The list is back to three readings, without the one ending in u.
    QCOMPARE(h->LastLine(), QString("10=10 (1010b, 12o, Ah)"));
    h->Submit("&u101");
    QCOMPARE(h->LastLine(), QString("&u101  [Ошибка при записи числа в используемой системе счисления]"));
    h->Window().PopupMenu1Popup();
    QCOMPARE(h->Window().MenuItem(miUserBase).text(), QString("&Дополнительная"));
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestAnswerModes)
#include "tst_answer_modes.moc"
