// SPDX-License-Identifier: GPL-3.0-or-later
// The bit view: shown and hidden by its menu item with the placement and visibility kept
// in "keshcalc.conf", its contents after submissions (the full value of the last answer,
// a selected older line read from its text, notes), and a click on a bit writing the
// toggled value into Edit1; the float inspector under the bits, its parts copied.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>

#include "app/secondary_windows.h"
#include "widgets/program_language.h"
#include "tests/gui/window_harness.h"

namespace kc {

class TestBitView : public QObject {
  Q_OBJECT
  std::unique_ptr<TWindowHarness> h;
  std::unique_ptr<TSecondaryWindows> windows;

  TBitViewF& View() { return windows->BitViewF; }
  void OpenWithView() {
    h->Open();
    windows = std::make_unique<TSecondaryWindows>(h->Window());
  }
  void ClickLogRow(int row) {
    TLogView& list = h->ListBox1();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(h->Window().Log()->index(row)).center());
  }
  QString Readings() { return View().Label1()->text(); }

 private slots:
  void init() { h = std::make_unique<TWindowHarness>(); }
  void cleanup() {
    windows.reset();
    h.reset();
    SetProgramLanguage(kRussian);
  }

  void menuItemShowsAndHides() {
    OpenWithView();
    QAction& mark = h->Window().MenuItem(miBitView1);
    QVERIFY(!View().isVisible());
    QVERIFY(!mark.isChecked());
    h->Choose(miBitView1);
    QVERIFY(View().isVisible());
    QVERIFY(mark.isChecked());
    View().move(123, 45);
    h->Choose(miC1);  // saving the settings keeps the placement and visibility
    QSettings conf(h->Path("keshcalc.conf"), QSettings::IniFormat);
    QCOMPARE(conf.value("BitView/Shown").toBool(), true);
    QCOMPARE(conf.value("BitView/X").toInt(), 123);
    h->Choose(miBitView1);
    QVERIFY(!View().isVisible());
    QVERIFY(!mark.isChecked());
    View().show();
    View().close();  // closing the window clears the mark too
    QVERIFY(!mark.isChecked());

    // A new start shows it where it was.
    windows.reset();
    windows = std::make_unique<TSecondaryWindows>(h->Window());
    QVERIFY(View().isVisible());
    QVERIFY(mark.isChecked());
    QCOMPARE(View().pos(), QPoint(123, 45));
  }

  void contentsAfterSubmission_data() {
    QTest::addColumn<int>("mode");  // the answer-mode menu item
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("note");  // empty: bits
    QTest::addColumn<QString>("readingsLine");  // a line of the readings
    QTest::newRow("all 64 bits, beyond the decimal text's 15 digits")
        << int(miDec1) << "2^60" << "" << " 64  1152921504606846976   1152921504606846976";
    QTest::newRow("minus one in Hex") << int(miHex1) << "-1" << "" << "  8  -1                    255";
    QTest::newRow("fraction in Hex, whose line shows 0h") << int(miHex1) << "1/2" << "Ответ не целый" << "";
    QTest::newRow("2^64") << int(miDec1) << "2^64" << "Ответ вне 64 бит" << "";
    QTest::newRow("message line") << int(miDec1) << "1/0" << "Нет ответа" << "";
  }
  void contentsAfterSubmission() {
    QFETCH(int, mode);
    QFETCH(QString, expression);
    QFETCH(QString, note);
    QFETCH(QString, readingsLine);
    OpenWithView();
    h->Choose(miBitView1);
    h->Choose(TMenuItem(mode));
    h->Submit(expression);
    QCOMPARE(View().View().Kind == TBitViewKind::Bits, note.isEmpty());
    if (note.isEmpty()) {
      QVERIFY2(Readings().split('\n').contains(readingsLine), qPrintable(Readings()));
      QVERIFY(View().Grid1()->isVisible());
    } else {
      QCOMPARE(View().Note1()->text(), note);
      QVERIFY(View().Note1()->isVisible());
      QVERIFY(!View().Grid1()->isVisible());
    }
  }

  void selectedLineAndLastLine() {
    OpenWithView();
    h->Submit("2^60");  // hidden: updated once shown
    h->Submit("255");
    h->Choose(miBitView1);
    QCOMPARE(View().View().Pattern, uint64_t(255));
    ClickLogRow(0);  // an older line of this session keeps its full value
    QCOMPARE(View().View().Pattern, uint64_t(1) << 60);
    h->AddLine("2^60=1.15292150460685E18");  // a line from elsewhere (a loaded log) has its text only:
    ClickLogRow(2);                           // 15 digits, not 2^60 itself
    // (0x1000000000000BD0; valgrind reads the text in double precision: ...C00.)
    QCOMPARE(View().View().Pattern >> 12, uint64_t(1) << 48);
    QVERIFY(View().View().Pattern != uint64_t(1) << 60);
    h->Submit("1/2");
    QCOMPARE(View().Note1()->text(), QString("Ответ не целый"));
    h->Choose(miN17);  // an empty log
    QCOMPARE(View().Note1()->text(), QString("Нет ответа"));
  }

  // The float inspector shows any answer: a fraction, an integer, a line read from its text.
  void floatInspectorShowsTheEncodings_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("values");  // hex, then exact value, of binary32, binary64 and 80 bits
    QTest::addColumn<QString>("verdict");
    QTest::newRow("0.1") << "0.1"
                         << QStringList{"3DCCCCCD", "0.100000001490116119384765625", "3FB999999999999A",
                                        "0.1000000000000000055511151231257827021181583404541015625",
                                        "3FFBCCCCCCCCCCCCCCCD",
                                        "0.1000000000000000000013552527156068805425093160010874271392822265625"}
                         << "0.1 - не точно: 80-битное значение другое";
    QTest::newRow("an integer") << "-2"
                                << QStringList{"C0000000", "-2", "C000000000000000", "-2", "C0008000000000000000", "-2"}
                                << "-2 - точно, как 80-битное значение";
    QTest::newRow("beyond binary32") << "1E300"
                                     << QStringList{"7F800000", "INF", "7E37E43C8800759C",
                                                    "1.00000000000000005250476025520442024870446858110815915491585411551180245798890819578637137508044786"
                                                    "4043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368"
                                                    "9532349707999450811190389676408800746527427801424945792587888200568428381156694721963868654594005401"
                                                    "6E300",
                                                    "", ""}
                                     << "1E300 - не точно: 80-битное значение другое";
  }
  void floatInspectorShowsTheEncodings() {
    QFETCH(QString, expression);
    QFETCH(QStringList, values);
    QFETCH(QString, verdict);
    if (qEnvironmentVariableIsSet("KC_UNDER_VALGRIND")) QSKIP("valgrind computes extended values in double precision");
    OpenWithView();
    h->Choose(miBitView1);
    h->Submit(expression);
    QTableWidget& t = *View().Float1();
    for (int f = 0; f < 3; ++f) {
      if (!values[2 * f].isEmpty()) QCOMPARE(t.item(3 * f, 1)->text(), values[2 * f]);
      if (!values[2 * f + 1].isEmpty()) QCOMPARE(t.item(3 * f + 2, 1)->text(), values[2 * f + 1]);
    }
    QCOMPARE(t.item(9, 1)->text(), verdict);
    QVERIFY(View().CopyFloat1()->isEnabled());
  }

  void floatInspectorCopiesTheSelectedPart() {
    if (qEnvironmentVariableIsSet("KC_UNDER_VALGRIND")) QSKIP("valgrind computes extended values in double precision");
    OpenWithView();
    h->Choose(miBitView1);
    h->Submit("0.1");
    h->Submit("5");
    ClickLogRow(0);  // the older line, from its full value
    QTest::mouseClick(View().Inspect1(), Qt::LeftButton);
    QTableWidget& t = *View().Float1();
    QGuiApplication::clipboard()->setText("before");
    const QString field = h->Edit1().text();
    t.selectRow(3);
    QTest::mouseClick(View().CopyFloat1(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("3FB999999999999A"));
    t.selectRow(4);
    t.setFocus();
    QTest::keyClick(&t, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("знак 0, порядок 3FB (2^-4), мантисса 999999999999A"));
    t.selectRow(9);  // the verdict copies the shown text
    QTest::mouseClick(View().CopyFloat1(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("0.1"));
    QCOMPARE(h->Edit1().text(), field);  // the field is left alone
    // A line without an answer: nothing to copy.
    h->Submit("1/0");
    QVERIFY(!View().CopyFloat1()->isEnabled());
    QCOMPARE(t.item(9, 1)->text(), QString("нет ответа"));
  }

  // The inspector is shown on request, the window growing for it and back: by default the
  // bit view keeps the size of the bits alone.
  void floatInspectorShownOnRequest() {
    OpenWithView();
    h->Choose(miBitView1);
    h->Submit("0.1");
    QWidget& w = *View().window();
    const QSize bitsAlone = w.size();
    QVERIFY(!View().Float1()->isVisible());
    QVERIFY(!View().CopyFloat1()->isVisible());
    QTest::mouseClick(View().Inspect1(), Qt::LeftButton);
    QVERIFY(View().Float1()->isVisible());
    QVERIFY(View().CopyFloat1()->isVisible());
    QVERIFY(w.height() > bitsAlone.height() + View().Float1()->height() / 2);
    QTest::mouseClick(View().Inspect1(), Qt::LeftButton);
    QVERIFY(!View().Float1()->isVisible());
    QCOMPARE(w.size(), bitsAlone);
  }

  // Toggled while a short reading is shown, the inspector leaves the window as wide as the
  // widest readings: a later 64-bit reading is shown whole, with the inspector shown and not.
  void inspectorKeepsTheWidestReadingsWhole() {
    OpenWithView();
    h->Choose(miBitView1);
    h->Submit("5");
    QWidget& w = *View().window();
    const int width = w.width();
    for (const bool shown : {true, false}) {
      QTest::mouseClick(View().Inspect1(), Qt::LeftButton);
      QCOMPARE(View().Float1()->isVisible(), shown);
      QCOMPARE(w.width(), width);
      h->Submit("-1");
      QVERIFY2(View().Label1()->width() >= View().Label1()->sizeHint().width(),
               qPrintable(QStringLiteral("the readings need %1 pixels, have %2")
                              .arg(View().Label1()->sizeHint().width()).arg(View().Label1()->width())));
      h->Submit("5");
    }
  }

  // A language switch changes the inspector's texts and the readings' heading at once, the
  // values shown rebuilt; the verdict still copies the shown number, and the heading keeps
  // its columns over the values.
  void inspectorFollowsTheLanguage() {
    OpenWithView();
    h->Choose(miBitView1);
    h->Submit("0.1");
    QTest::mouseClick(View().Inspect1(), Qt::LeftButton);
    QTableWidget& t = *View().Float1();
    const QString russianFields = t.item(4, 1)->text();
    const QString russianVerdict = t.item(9, 1)->text();
    const QString russianHeading = Readings().section('\n', 0, 0);
    QVERIFY(SetProgramLanguage(FindLanguage("en").value_or(kRussian)));
    QCoreApplication::processEvents();
    QCOMPARE(View().Inspect1()->text(), QString("Floating point"));
    QCOMPARE(View().CopyFloat1()->text(), QString("Copy"));
    QCOMPARE(t.item(8, 0)->text(), QString("80-bit exact"));
    QCOMPARE(t.item(9, 0)->text(), QString("Answer"));
    const QString heading = Readings().section('\n', 0, 0);
    QCOMPARE(heading.indexOf("signed"), russianHeading.indexOf("со знаком"));
    QCOMPARE(heading.indexOf("unsigned"), russianHeading.indexOf("без знака"));
    if (!qEnvironmentVariableIsSet("KC_UNDER_VALGRIND")) {
      QCOMPARE(t.item(4, 1)->text(), QString("sign 0, exponent 3FB (2^-4), significand 999999999999A"));
      QCOMPARE(t.item(9, 1)->text(), QString("0.1 - not exact: the 80-bit value differs"));
    }
    t.selectRow(9);
    QTest::mouseClick(View().CopyFloat1(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("0.1"));
    h->Submit("1/0");
    QCOMPARE(t.item(9, 1)->text(), QString("no answer"));
    QCOMPARE(View().Note1()->text(), QString("No answer"));
    // Back in Russian, the very texts of before.
    h->Submit("0.1");
    QVERIFY(SetProgramLanguage(kRussian));
    QCoreApplication::processEvents();
    QCOMPARE(t.item(4, 1)->text(), russianFields);
    QCOMPARE(t.item(9, 1)->text(), russianVerdict);
    QCOMPARE(t.item(8, 0)->text(), QString("80 бит точно"));
    QVERIFY(Readings().startsWith("Бит  со знаком             без знака\n"));
  }

  void clickOnBitWritesEdit1() {
    OpenWithView();
    h->Choose(miBitView1);
    h->Submit("255");
    TBitGrid& grid = *View().Grid1();
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.BitCentre(7));
    QCOMPARE(h->Edit1().text(), QString("&H7F"));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.BitCentre(63));
    QCOMPARE(h->Edit1().text(), QString("&H80000000000000FF"));
    h->Submit("-1");
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.BitCentre(0));
    QCOMPARE(h->Edit1().text(), QString("-&H2"));
    QTest::keyClick(&h->Edit1(), Qt::Key_Return);
    QCOMPARE(h->LastLine(), QString("-&H2=-2"));
    QCOMPARE(View().View().Pattern, ~uint64_t(1));
    // Between nibbles, nothing is written.
    h->Edit1().setText("kept");
    QTest::mouseClick(&grid, Qt::LeftButton, {}, (grid.BitCentre(12) + grid.BitCentre(11)) / 2);
    QCOMPARE(h->Edit1().text(), QString("kept"));
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestBitView)
#include "tst_bit_view.moc"
