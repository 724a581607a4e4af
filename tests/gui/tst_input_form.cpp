// SPDX-License-Identifier: GPL-3.0-or-later
// The number input dialog: the numbers "Ок" accepts and the two refusals, upper-casing of
// typed and pasted text, the base in use shown selected at each opening, the main window
// disabled while the dialog is open and enabled and focused again however it closes,
// Enter accepting and Escape cancelling.
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/engine_internal.h"
#include "tests/gui/panels_harness.h"

namespace kc {

namespace {

// The two refusals divide at the limits of a signed 32-bit integer. Text that reads as such an
// integer but is neither 0 nor within 2 to 36 gets kOutOfRange; text that does not read as one
// gets kNotANumber. So 2147483647 is out of range, while 2147483648 is not a number.
const QString kNotANumber = "Ошибка при вводе числа";
const QString kOutOfRange = "Необходимо ввести числа от 2 до 36";
const QString kPrompt =
    "Укажите базу используемой системы счисления. Например, 3 - для троичной, 6 - для шестеричной. 0 - отключить";

}  // namespace

class TestInputForm : public QObject {
  Q_OBJECT
  std::unique_ptr<TPanelsHarness> h;

  TInputForm& Dialog() { return h->InputForm(); }
  QLineEdit& Field() { return *Dialog().Edit1(); }
  // A failed QVERIFY returns only from this helper, so the calling test still runs on, though it
  // is already marked as failed. The dialog is activated because its controls can hold the
  // keyboard focus only in the active window.
  void Open() {
    h->Choose(miN41);
    QVERIFY(Dialog().isVisible());
    QVERIFY(TPanelsHarness::Activate(Dialog()));
  }
  // Holds what the fake dialogs recorded since init made the harness, so an empty list means that
  // nothing was reported during the whole row.
  QList<TFakeDialogs::TCall> Messages() { return h->Dialogs().Calls; }

 private slots:
  // Qt Test calls init and cleanup around every data row, not once per function, so no row sees
  // the settings, messages or open dialog of another.
  void init() {
    h = std::make_unique<TPanelsHarness>();
    h->OpenAll();
  }
  void cleanup() { h.reset(); }

  void okAcceptsOrRefuses_data() {
    QTest::addColumn<QString>("text");
    // Refusal is marked by -1 because 0 is itself an accepted value; the test takes its accepting
    // branch for base >= 0.
    QTest::addColumn<int>("base");        // the accepted base, or -1
    QTest::addColumn<QString>("message");  // the refusal
    QTest::newRow("16") << "16" << 16 << "";
    QTest::newRow("0 switches the base off") << "0" << 0 << "";
    QTest::newRow("lowest") << "2" << 2 << "";
    QTest::newRow("highest") << "36" << 36 << "";
    QTest::newRow("leading blanks") << "  8" << 8 << "";
    QTest::newRow("plus sign") << "+5" << 5 << "";
    QTest::newRow("leading zeros") << "0010" << 10 << "";
    QTest::newRow("$ hexadecimal") << "$10" << 16 << "";
    QTest::newRow("0X hexadecimal") << "0X10" << 16 << "";
    QTest::newRow("X hexadecimal") << "X10" << 16 << "";
    // 1 * 16 + 10 = 26, which lies within 2 to 36.
    QTest::newRow("hexadecimal letters") << "$1a" << 26 << "";
    QTest::newRow("1") << "1" << -1 << kOutOfRange;
    QTest::newRow("37") << "37" << -1 << kOutOfRange;
    QTest::newRow("-2") << "-2" << -1 << kOutOfRange;
    QTest::newRow("100") << "100" << -1 << kOutOfRange;
    QTest::newRow("largest 32-bit") << "2147483647" << -1 << kOutOfRange;
    QTest::newRow("smallest 32-bit") << "-2147483648" << -1 << kOutOfRange;
    // $7FFFFFFF is 2147483647, so it still reads as a number and fails only on range. $80000000
    // below is one more and must not wrap round to a negative number.
    QTest::newRow("largest 32-bit in hexadecimal") << "$7FFFFFFF" << -1 << kOutOfRange;
    QTest::newRow("above 32 bits") << "2147483648" << -1 << kNotANumber;
    QTest::newRow("below 32 bits") << "-2147483649" << -1 << kNotANumber;
    QTest::newRow("above 32 bits in hexadecimal") << "$80000000" << -1 << kNotANumber;
    QTest::newRow("far above 32 bits") << "99999999999999999999" << -1 << kNotANumber;
    QTest::newRow("empty") << "" << -1 << kNotANumber;
    QTest::newRow("blanks only") << "   " << -1 << kNotANumber;
    QTest::newRow("decimal point") << "2.5" << -1 << kNotANumber;
    // Read as a floating-point number this would be 10, an allowed base. Letters count as digits
    // only after a hexadecimal prefix, so "12A" is refused as well.
    QTest::newRow("exponent") << "1E1" << -1 << kNotANumber;
    QTest::newRow("letter after digits") << "12A" << -1 << kNotANumber;
    // Blanks are skipped only in front: "  8" is accepted above, "8 " is not.
    QTest::newRow("trailing blank") << "8 " << -1 << kNotANumber;
    QTest::newRow("blank after the sign") << "- 2" << -1 << kNotANumber;
    QTest::newRow("sign alone") << "+" << -1 << kNotANumber;
    QTest::newRow("$ alone") << "$" << -1 << kNotANumber;
    QTest::newRow("0X alone") << "0X" << -1 << kNotANumber;
    QTest::newRow("signed hexadecimal") << "-$10" << -1 << kNotANumber;
    QTest::newRow("hexadecimal G") << "$1G" << -1 << kNotANumber;
    QTest::newRow("letters") << "ABC" << -1 << kNotANumber;
    // U+FF18 is the fullwidth digit eight, which Unicode-aware digit checks accept; only ASCII
    // digits may count here.
    QTest::newRow("non-ASCII digits") << "\uFF18" << -1 << kNotANumber;
  }
  void okAcceptsOrRefuses() {
    QFETCH(QString, text);
    QFETCH(int, base);
    QFETCH(QString, message);
    h->Settings().AnswerBase = 4;  // mode 4 with base 7: 0 must not leave mode 4 behind
    h->Settings().UserBase = 7;
    // The settings and the engine each hold the base, so both start at 7. No row accepts 7, so a
    // changed base can be told from an untouched one in either place.
    SetUserBase(h->Engine(), 7);
    h->Window().CSCheck();
    Open();
    Field().setText(text);
    // Read back from the field rather than taken from the row, since the field may change the case
    // of what it is given.
    const QString shown = Field().text();
    QTest::mouseClick(Dialog().Button1(), Qt::LeftButton);
    if (base >= 0) {
      QVERIFY(Messages().isEmpty());
      QCOMPARE(h->Settings().UserBase, base);
      // Every accepted number, 0 included, leads to answer mode 5 with miAll1 marked, whatever
      // mode was set before.
      QCOMPARE(h->Settings().AnswerBase, 5);
      QCOMPARE(CoreOf(h->Engine()).UserBase, base);
      QVERIFY(h->Window().MenuItem(miAll1).isChecked());
      QVERIFY(!h->Window().MenuItem(miUserBase).isChecked());
      QVERIFY(!Dialog().isVisible());
      QVERIFY(h->Window().isEnabled());
      // Activation arrives through window system events, so it is waited for; the focus check
      // after it depends on it.
      QTRY_COMPARE(TPanelsHarness::ActiveWindow(), &h->Window());
      QVERIFY(h->Edit1().hasFocus());
    } else {
      QCOMPARE(Messages().size(), 1);
      QCOMPARE(Messages()[0].Kind, QString("message"));
      QCOMPARE(Messages()[0].Caption, QString("KeshCalc"));
      QCOMPARE(Messages()[0].Text, message);
      QCOMPARE(Messages()[0].Icon, IDialogs::TIcon::Error);
      QCOMPARE(h->Settings().UserBase, 7);
      QCOMPARE(h->Settings().AnswerBase, 4);
      QCOMPARE(CoreOf(h->Engine()).UserBase, 7);
      QVERIFY(h->Window().MenuItem(miUserBase).isChecked());
      QVERIFY(Dialog().isVisible());
      QCOMPARE(Field().text(), shown);
      QVERIFY(!h->Window().isEnabled());
    }
  }

  void opensBelowTheMainWindowWithCaptionAndPrompt() {
    h->Window().move(120, 80);
    Open();
    QCOMPARE(Dialog().windowTitle(), QString("KeshCalc"));
    QCOMPARE(Dialog().Label1()->text(), kPrompt);
    const QRect main = h->Window().frameGeometry();
    // The offset is taken from the actual frame, not from the position asked for. With the frame
    // at (120, 80) the dialog belongs at (120, 103).
    QCOMPARE(Dialog().frameGeometry().topLeft(), QPoint(main.x(), main.y() + 23));
    QVERIFY(!h->Window().isEnabled());
    QVERIFY(Field().hasFocus());
  }

  void fieldUpperCasesTypedAndPastedText() {
    Open();
    // The field opens with the base selected, so the first letter replaces it. The paste then goes
    // in at the end, and its Cyrillic letter shows that upper-casing is not limited to Latin.
    QTest::keyClicks(&Field(), "abc");
    QCOMPARE(Field().text(), QString("ABC"));
    QGuiApplication::clipboard()->setText("x1f ж");
    QTest::keyClick(&Field(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Field().text(), QString("ABCX1F Ж"));
  }

  void closingChangesNothingAndGivesTheMainWindowBack_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Отмена") << "cancel";
    QTest::newRow("close box") << "close box";
  }
  void closingChangesNothingAndGivesTheMainWindowBack() {
    QFETCH(QString, way);
    Open();
    Field().setText("16");
    if (way == "cancel") QTest::mouseClick(Dialog().Button2(), Qt::LeftButton);
    else Dialog().close();
    QVERIFY(!Dialog().isVisible());
    // 0 and 2 are what a new harness starts with; the 16 left in the field must not reach the
    // settings.
    QCOMPARE(h->Settings().UserBase, 0);
    QCOMPARE(h->Settings().AnswerBase, 2);
    QVERIFY(h->Window().MenuItem(miDec1).isChecked());
    QVERIFY(h->Window().isEnabled());
    QTRY_COMPARE(TPanelsHarness::ActiveWindow(), &h->Window());
    QVERIFY(h->Edit1().hasFocus());
    QVERIFY(Messages().isEmpty());
  }

  void fieldShowsTheBaseInUseSelected_data() {
    QTest::addColumn<int>("base");
    QTest::newRow("none") << 0;
    QTest::newRow("base 12") << 12;
  }
  void fieldShowsTheBaseInUseSelected() {
    QFETCH(int, base);
    // Only the settings are given the base, not the engine, so the dialog has to fill its field
    // from the settings.
    h->Settings().UserBase = uint8_t(base);
    Open();
    Field().setText("ABC");  // left by a refused try: the next opening shows the base again
    Dialog().close();
    Open();
    QCOMPARE(Field().text(), QString::number(base));
    QCOMPARE(Field().selectedText(), QString::number(base));
    QVERIFY(Field().hasFocus());
    QTest::keyClicks(&Field(), "5");  // typing replaces it
    QCOMPARE(Field().text(), QString("5"));
  }

  void enterAcceptsAndEscapeCancels_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("base");  // the user base afterwards
    QTest::newRow("Enter") << int(Qt::Key_Return) << 5;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 5;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 7;
  }
  void enterAcceptsAndEscapeCancels() {
    QFETCH(int, key);
    QFETCH(int, base);
    h->Settings().UserBase = 7;
    Open();
    QTest::keyClicks(&Field(), "5");
    QTest::keyClick(&Field(), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(!Dialog().isVisible());
    QCOMPARE(h->Settings().UserBase, base);
    // The first 5 is the typed base, the second the answer mode that accepting sets. Escape leaves
    // the starting mode 2, even with a user base of 7.
    QCOMPARE(h->Settings().AnswerBase, base == 5 ? 5 : 2);
    QVERIFY(h->Window().isEnabled());
    QVERIFY(Messages().isEmpty());
  }

  void enterOnARefusedNumberKeepsTheDialogOpen() {
    Open();
    QTest::keyClicks(&Field(), "99");
    QTest::keyClick(&Field(), Qt::Key_Return);
    QVERIFY(Dialog().isVisible());
    QCOMPARE(Messages().size(), 1);
    QCOMPARE(Messages()[0].Text, kOutOfRange);
  }

  void enterPressesTheFocusedButton() {
    Open();
    QTest::keyClick(&Field(), Qt::Key_Tab);
    QTest::keyClick(Dialog().Button1(), Qt::Key_Tab);
    QVERIFY(Dialog().Button2()->hasFocus());
    QTest::keyClick(Dialog().Button2(), Qt::Key_Return);  // "Отмена"
    QVERIFY(!Dialog().isVisible());
    // This tells cancelling from accepting: the field still held 0, an allowed base, so accepting
    // it would also have closed the dialog but set the mode to 5.
    QCOMPARE(h->Settings().AnswerBase, 2);
    Open();
    QVERIFY(Field().hasFocus());  // each opening starts in the field
  }
};

}  // namespace kc

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
KC_TEST_MAIN(kc::TestInputForm)
#include "tst_input_form.moc"
