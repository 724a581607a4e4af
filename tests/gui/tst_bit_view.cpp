// SPDX-License-Identifier: GPL-3.0-or-later
// The bit view: shown and hidden by its menu item with the placement and visibility kept
// in "keshcalc.conf", its contents after submissions (the full value of the last answer,
// a selected older line read from its text, notes), and a click on a bit writing the
// toggled value into Edit1.
#include <QLabel>
#include <QSettings>

#include "app/secondary_windows.h"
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
