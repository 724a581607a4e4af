// SPDX-License-Identifier: GPL-3.0-or-later
// Going back over earlier work: Up and Down in the field step through the log's
// expressions like a shell's history; the find bar selects matching lines without
// putting them into the field.
#include <QLabel>
#include <QLineEdit>

#include "mainwindow/find_bar.h"
#include "tests/gui/window_harness.h"

namespace kc {

class TestHistory : public QObject {
  Q_OBJECT
  std::unique_ptr<TWindowHarness> h;

  // Presses each key of keys in the field: "u" Up, "d" Down, any other character typed.
  void Press(const QString& keys) {
    for (const QChar k : keys) {
      if (k == u'u') QTest::keyClick(&h->Edit1(), Qt::Key_Up);
      else if (k == u'd') QTest::keyClick(&h->Edit1(), Qt::Key_Down);
      else QTest::keyClicks(&h->Edit1(), QString(k));
    }
  }
  QLineEdit& FindEdit() { return *h->Window().FindBar()->FindEdit(); }
  bool NotFoundShown() { return h->Window().FindBar()->findChild<QLabel*>("FindStatus")->isVisible(); }

 private slots:
  void init() {
    h = std::make_unique<TWindowHarness>();
    h->Open();
  }
  void cleanup() { h.reset(); }

  void recall_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("field");
    const QStringList three{"1+1=2", "2*3=6", "9-1=8"};
    QTest::newRow("newest first") << three << "" << "u" << "9-1";
    QTest::newRow("older each time") << three << "" << "uu" << "2*3";
    QTest::newRow("oldest stays") << three << "" << "uuuuu" << "1+1";
    QTest::newRow("down goes newer") << three << "" << "uuud" << "2*3";
    QTest::newRow("down past the newest gives the typed text") << three << "5+" << "uud" "d" << "5+";
    QTest::newRow("down without stepping does nothing") << three << "5+" << "d" << "5+";
    QTest::newRow("message lines give their expression")
        << QStringList{"1/0  [Попытка деления на ноль]"} << "" << "u" << "1/0";
    QTest::newRow("report lines are passed over")
        << QStringList{"5+5=10", "Переменные сохранены"} << "" << "u" << "5+5";
    QTest::newRow("repeats are stepped over") << QStringList{"1+1=2", "3=3", "3=3"} << "" << "uu" << "1+1";
    QTest::newRow("typing starts again from the newest") << three << "" << "uuu7u" << "9-1";
    QTest::newRow("empty log leaves the field") << QStringList{} << "4" << "u" << "4";
    // Recall reads a line as putting it back into the field does: the spaces before the
    // mark dropped, and a line ending in its only "=" holds no calculation.
    QTest::newRow("spaces before the answer's mark dropped") << QStringList{"2 + 3  =5"} << "" << "u" << "2 + 3";
    QTest::newRow("a line ending in = is passed over") << QStringList{"1+1=2", "abc="} << "" << "u" << "1+1";
  }
  void recall() {
    QFETCH(QStringList, lines);
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(QString, field);
    for (const QString& l : lines) h->AddLine(l);
    h->Edit1().setFocus();
    QTest::keyClicks(&h->Edit1(), typed);
    Press(keys);
    QCOMPARE(h->Edit1().text(), field);
  }

  void aSubmissionStartsTheStepsAgain() {
    h->Submit("1+1");
    h->Submit("2+2");
    Press("uu");
    QCOMPARE(h->Edit1().text(), QString("1+1"));
    QTest::keyClick(&h->Edit1(), Qt::Key_Return);
    Press("u");
    QCOMPARE(h->Edit1().text(), QString("2+2"));  // after 1+1, the newest differing expression
    QCOMPARE(h->LogLines().size(), 3);
  }

  void linesAddedAfterAFruitlessUpAreFound() {
    h->Edit1().setFocus();
    Press("u");
    h->AddLine("6*7=42");  // as loading a log file would add it
    Press("u");
    QCOMPARE(h->Edit1().text(), QString("6*7"));
  }

  void find_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");  // n: Enter, f: F3, b: Shift+F3
    QTest::addColumn<QList<int>>("rows");  // the selected row after each key
    QTest::newRow("enter and F3 go down") << "ab" << "nff" << QList<int>{0, 2, 4};
    QTest::newRow("wraps round to the top") << "ab" << "nfff" << QList<int>{0, 2, 4, 0};
    QTest::newRow("shift+F3 goes up, from the bottom") << "ab" << "bbb" << QList<int>{4, 2, 0};
    QTest::newRow("case ignored, Latin") << "AB" << "n" << QList<int>{0};
    QTest::newRow("case ignored, Cyrillic") << "ПРИВЕТ" << "nf" << QList<int>{3, 3};
    QTest::newRow("no match selects nothing") << "zz" << "n" << QList<int>{-1};
    QTest::newRow("no match across two lines") << "b=2x" << "n" << QList<int>{-1};
  }
  void find() {
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(QList<int>, rows);
    for (const char* l : {"ab=1", "x", "cAb=2", "привет=3", "xab"}) h->AddLine(QString::fromUtf8(l));
    h->Edit1().setText("typed");
    QTest::keyClick(&h->Window(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(h->Window().FindBar()->isVisible());
    FindEdit().insert(text);  // as typed (key events carry ASCII only here)
    for (int i = 0; i < keys.size(); ++i) {
      const QChar k = keys[i];
      if (k == u'n') QTest::keyClick(&FindEdit(), Qt::Key_Return);
      else QTest::keyClick(&FindEdit(), Qt::Key_F3, k == u'b' ? Qt::ShiftModifier : Qt::NoModifier);
      QCOMPARE(h->ListBox1().SelectedRow(), rows[i]);
    }
    QCOMPARE(NotFoundShown(), rows.last() < 0);
    QCOMPARE(h->Edit1().text(), QString("typed"));  // found lines are not put into the field
  }

  void escapeClosesTheBarAndReturnsToTheField() {
    h->AddLine("1+1=2");
    QTest::keyClick(&h->Window(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), &FindEdit());
    QTest::keyClicks(&FindEdit(), "q");
    QTest::keyClick(&FindEdit(), Qt::Key_Return);
    QVERIFY(NotFoundShown());
    QTest::keyClick(&FindEdit(), Qt::Key_Escape);
    QVERIFY(!h->Window().FindBar()->isVisible());
    QCOMPARE(QApplication::focusWidget(), &h->Edit1());
    QCOMPARE(h->ListBox1().y(), h->Edit1().geometry().bottom() + 1 + 5);  // the log back in its place
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestHistory)
#include "tst_history.moc"
