// SPDX-License-Identifier: GPL-3.0-or-later
// The variables panel: the list rebuilt after every calculation in table order with the
// engine's number text, a double-click appending a name (also while the base dialog
// keeps the main window disabled), the table of a restored session, and the layout rule.
#include <QGroupBox>
#include <QListWidget>

#include "files/file_io.h"
#include "tests/gui/panels_harness.h"
#include "mainwindow/session_store.h"
#include "files/varsfile.h"

namespace kc {

// Drives the real windows through a harness and reads the panel's list, the main window's field or
// the panel's geometry back as a user would see them. Qt Test calls init and cleanup around each
// data row, so a row starts with its own harness and no variables left by the row before. A
// function ending in _data fills a table, and the test of the same name fetches the columns by
// their names, which therefore have to match. Most tests submit expressions in the field and then
// compare the whole list, so order and count are checked along with the text.
class TestVarPanel : public QObject {
  Q_OBJECT
  std::unique_ptr<TPanelsHarness> h;

  QListWidget& List() { return *h->VarF().ListBox1(); }
  QStringList Lines() {
    QStringList lines;
    for (int i = 0; i < List().count(); ++i) lines << List().item(i)->text();
    return lines;
  }
  // Clicks go to the viewport because item rectangles are in its coordinates. A negative row
  // clicks 5 pixels in from the lower left corner, which misses the items only while the list is
  // too short to reach down there.
  void DoubleClickRow(int row) {
    QWidget* area = List().viewport();
    const QPoint at = row >= 0 ? List().visualItemRect(List().item(row)).center() : QPoint(5, area->height() - 5);
    QTest::mouseDClick(area, Qt::LeftButton, {}, at);
  }

 private slots:
  void init() {
    h = std::make_unique<TPanelsHarness>();
    h->WriteSettings([](TCalcSettings& s) { s.ShowVarPanel = true; });
    h->OpenAll();
  }
  // Destroyed here and not by the next assignment in init, which would build the new harness while
  // the old one still existed.
  void cleanup() { h.reset(); }

  void listFollowsTheTable_data() {
    QTest::addColumn<QStringList>("submitted");
    QTest::addColumn<QStringList>("lines");
    const QString name40(40, 'N');
    QTest::newRow("no variables") << QStringList{"2+2"} << QStringList{};
    QTest::newRow("declaration order, not sorted") << QStringList{"dim b", "dim a", "dim c"}
                                                   << QStringList{"B=0", "A=0", "C=0"};
    QTest::newRow("upper-cased names, assigned value") << QStringList{"dim x", "x=2^10"} << QStringList{"X=1024"};
    // This row and the next two pin where the notation changes: 0.0001 is still written out, while
    // 0.00001 and 10^15 take an exponent.
    QTest::newRow("small value in scientific notation") << QStringList{"dim x", "x=0.00001"} << QStringList{"X=1E-5"};
    QTest::newRow("smallest fixed notation") << QStringList{"dim x", "x=0.0001"} << QStringList{"X=0.0001"};
    QTest::newRow("large value in scientific notation") << QStringList{"dim x", "x=10^15"} << QStringList{"X=1E15"};
    QTest::newRow("negative fraction") << QStringList{"dim x", "x=-1/3"} << QStringList{"X=-0.333333333333333"};
    // Declared in lower case and assigned in upper case: both spellings have to reach one
    // variable, or the list would show 0 or a second line.
    QTest::newRow("40-character name") << QStringList{"dim " + name40.toLower(), name40 + "=7"}
                                       << QStringList{name40 + "=7"};
    QTest::newRow("Cyrillic name") << QStringList{"dim ставка", "ставка=5"} << QStringList{"СТАВКА=5"};
    QTest::newRow("a failed declaration adds nothing") << QStringList{"dim x", "dim x"} << QStringList{"X=0"};
  }
  void listFollowsTheTable() {
    QFETCH(QStringList, submitted);
    QFETCH(QStringList, lines);
    // Only the list after the last expression is compared.
    for (const QString& e : submitted) h->Submit(e);
    QCOMPARE(Lines(), lines);
  }

  // With "Точные целые" integers below 2^64 show every digit, as the log does; the list
  // follows the option at once.
  void exactIntegersShowEveryDigit() {
    // 2^64-1 needs a 64-bit mantissa; in double precision it would round to 2^64 and the exact
    // digits below could not appear.
    if (qEnvironmentVariableIsSet("KC_UNDER_VALGRIND")) QSKIP("valgrind computes extended values in double precision");
    for (const char* e : {"dim a, b, c, d, f", "a=2^64-1", "b=-(2^63)", "c=2^64", "d=10^18+1", "f=2.5"}) h->Submit(e);
    // With 15 significant digits A and C look alike and D loses its final 1, so the exact option
    // has something to reveal.
    const QStringList shown{"A=1.84467440737096E19", "B=-9.22337203685478E18", "C=1.84467440737096E19", "D=1E18",
                            "F=2.5"};
    QCOMPARE(Lines(), shown);
    // Nothing is submitted after this, so the option itself has to redo the list. C is exactly
    // 2^64, just past the limit, and keeps its exponent.
    h->Choose(miExactInt1);
    QCOMPARE(Lines(), QStringList({"A=18446744073709551615", "B=-9223372036854775808", "C=1.84467440737096E19",
                                   "D=1000000000000000001", "F=2.5"}));
    h->Choose(miExactInt1);
    QCOMPARE(Lines(), shown);
  }

  void groupedDigits() {
    for (const char* e : {"dim a, b, c", "a=-1234567.25", "b=2^64-1", "c=10^20"}) h->Submit(e);
    h->Choose(miGroupDigits1);
    const QString g = QString(QChar(0x202F));
    QCOMPARE(Lines(), QStringList({"A=-1" + g + "234" + g + "567.25", "B=1.84467440737096E19", "C=1E20"}));
    // The rows above hold in double precision too, since 2^64-1 and 2^64 agree in 15 digits; only
    // the exact digits below need extended values.
    if (qEnvironmentVariableIsSet("KC_UNDER_VALGRIND")) return;
    h->Choose(miExactInt1);
    QCOMPARE(Lines()[1], "B=18" + g + "446" + g + "744" + g + "073" + g + "709" + g + "551" + g + "615");
  }

  void restoredSessionIsShown() {
    h->Submit("dim x");
    h->Submit("x=2^10");
    VarsImage image{};
    EncodeVars(h->Engine(), image);
    QVERIFY(WriteFileAtomically(h->Path("session.kcv").toStdString(), image) == 0);
    // Empties the table after it was encoded; the calculation that follows makes the panel show
    // that, so X=1024 can later come only from the restored file.
    EngineInit(h->Engine());
    h->Submit("2+2");
    QCOMPARE(Lines(), QStringList{});
    h->Window().KeepSession(h->Path("session.kcl").toStdString(), h->Path("session.kcv").toStdString()).Restore();
    QCOMPARE(Lines(), QStringList{"X=1024"});
  }

  void errorStillRebuildsTheList() {
    CalcExpression(h->Engine(), "DIM Q", false);  // the table changes behind the panel's back
    QCOMPARE(Lines(), QStringList{});
    // The failing calculation has to be what brings Q into the list.
    h->Submit("1/0");
    QCOMPARE(h->LastLine(), QString("1/0  [Попытка деления на ноль]"));
    QCOMPARE(Lines(), QStringList{"Q=0"});
  }

  void doubleClickAppendsTheName_data() {
    QTest::addColumn<QStringList>("declared");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");  // -1: caret at selLength, nothing selected
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("row");  // -1: below the lines
    QTest::addColumn<QString>("result");
    const QStringList two{"dim rate", "dim x"};
    QTest::newRow("at the end, not the caret") << two << "2*" << -1 << 1 << 0 << "2*RATE";
    QTest::newRow("second line") << two << "" << -1 << 0 << 1 << "X";
    QTest::newRow("selection is not replaced") << two << "abc" << 0 << 3 << 1 << "abcX";
    // The click hits no line and the text stays, yet the caret is still expected to move from 1 to
    // the end, 3.
    QTest::newRow("empty list") << QStringList{} << "abc" << -1 << 1 << -1 << "abc";
  }
  void doubleClickAppendsTheName() {
    QFETCH(QStringList, declared);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, row);
    QFETCH(QString, result);
    for (const QString& e : declared) h->Submit(e);
    h->Edit1().setText(text);
    if (selStart < 0) h->Edit1().setCursorPosition(selLength);
    else h->Edit1().setSelection(selStart, selLength);
    // The panel is made active first, so that the later check proves the double-click handed
    // activation back to the main window.
    QVERIFY(TPanelsHarness::Activate(h->VarF()));
    DoubleClickRow(row);
    QCOMPARE(h->Edit1().text(), result);
    QCOMPARE(h->Edit1().cursorPosition(), result.size());
    QVERIFY(!h->Edit1().hasSelectedText());
    // Activation arrives through the event loop, so it is polled for.
    QTRY_COMPARE(TPanelsHarness::ActiveWindow(), &h->Window());
    QVERIFY(h->Edit1().hasFocus());
  }

  void doubleClickWhileTheMainWindowIsDisabled() {
    h->Submit("dim rate");
    h->Edit1().setText("2*");
    h->Choose(miN41);  // the base dialog disables the main window
    QVERIFY(TPanelsHarness::Activate(h->InputForm()));  // the dialog is up before the user turns to the panel
    QVERIFY(TPanelsHarness::Activate(h->VarF()));
    DoubleClickRow(0);
    QCOMPARE(h->Edit1().text(), QString("2*RATE"));
    // Gives a wrongly requested activation time to arrive; checked at once, the panel would still
    // be active either way.
    QTest::qWait(20);
    QCOMPARE(TPanelsHarness::ActiveWindow(), &h->VarF());
    QVERIFY(!h->Window().isEnabled());
  }

  // The group is 24 by 32 smaller than the outer size and the list 16 by 24 smaller than the
  // group, stopping at zero: 300 x 400 gives 276 x 368, then 260 x 344. For 30 x 40 the list would
  // be -10 by -16 and becomes 0 x 0.
  void layoutFollowsTheOuterSize_data() {
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("group");
    QTest::addColumn<QSize>("list");
    QTest::newRow("300 x 400") << QSize(300, 400) << QSize(276, 368) << QSize(260, 344);
    QTest::newRow("design size") << QSize(201, 227) << QSize(177, 195) << QSize(161, 171);
    QTest::newRow("too small for the list") << QSize(30, 40) << QSize(6, 8) << QSize(0, 0);
  }
  void layoutFollowsTheOuterSize() {
    QFETCH(QSize, outer);
    QFETCH(QSize, group);
    QFETCH(QSize, list);
    TVarF& panel = h->VarF();
    // resize sets the size without the window frame, so the frame's share is taken off first; the
    // next check confirms that the outer size was really reached.
    panel.resize(outer - (panel.frameGeometry().size() - panel.size()));
    QCOMPARE(panel.frameGeometry().size(), outer);
    QCOMPARE(panel.GroupBox2()->geometry(), QRect(QPoint(8, 0), group));
    QCOMPARE(List().geometry(), QRect(QPoint(8, 16), list));
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestVarPanel)
#include "tst_var_panel.moc"
