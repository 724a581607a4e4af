// SPDX-License-Identifier: GPL-3.0-or-later
// A recalculation seen and taken back: the lines it changed are marked (for the eye, and
// for a screen reader with the count announced in its Russian form) until the next
// submission; one that turns answers into messages asks first; "Отменить пересчёт" puts
// the log, the variables and the three session files back byte for byte, and only while
// nothing has changed the log since.
#include <QAccessible>
#include <QDir>
#include <QFile>

#include "widgets/accessibility.h"
#include "mainwindow/counted_text.h"
#include "mainwindow/log_view.h"
#include "mainwindow/session_store.h"
#include "tests/gui/recalc_harness.h"

namespace kc {

class TestRecalcUndo : public QObject {
  Q_OBJECT
  std::unique_ptr<TRecalcHarness> h;

  // The three session files' bytes.
  QList<QByteArray> Files() const {
    QList<QByteArray> files;
    for (const char* name : {"session.kcl", "session.kcv", "session.kct"}) files << TWindowHarness::FileOrMissing(h->StatePath(name));
    return files;
  }
  // A sheet whose tables file is there too: the log cleared with X=7 in the table.
  void TypeSheet() {
    for (const char* e : {"DIM X", "X=7"}) h->Submit(e);
    h->Choose(miN17);
    for (const char* e : {"X*10", "X=2", "X*3", "5"}) h->Submit(e);
  }
  QList<bool> Marks() const {
    QList<bool> marks;
    for (int row = 0; row < h->Window().Log()->Count(); ++row) marks << h->Window().Log()->Changed(row);
    return marks;
  }
  QString Announced() const { return h->Window().findChild<TAnnouncer*>("Announcer")->Text(); }

 private slots:
  void init() { h = std::make_unique<TRecalcHarness>(); }
  void cleanup() { h.reset(); }

  void theCountReadsInItsRussianForm_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    const std::pair<int, const char*> cases[] = {
        {0, "0 строк изменилось"},    {1, "1 строка изменилась"},   {2, "2 строки изменились"},
        {4, "4 строки изменились"},   {5, "5 строк изменилось"},    {11, "11 строк изменилось"},
        {12, "12 строк изменилось"},  {14, "14 строк изменилось"},  {21, "21 строка изменилась"},
        {22, "22 строки изменились"}, {25, "25 строк изменилось"},  {101, "101 строка изменилась"},
        {111, "111 строк изменилось"}, {112, "112 строк изменилось"}, {1000000, "1000000 строк изменилось"}};
    for (const auto& [n, text] : cases) QTest::newRow(text) << n << QString::fromUtf8(text);
  }
  void theCountReadsInItsRussianForm() {
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(CountedText({"%1 строка изменилась", "%1 строки изменились", "%1 строк изменилось"}, n), text);
  }

  // The changed lines only are marked, in the view's data and for a screen reader, with
  // their number announced; the next submission takes the marks away.
  void theChangedLinesAreMarkedUntilTheNextSubmission() {
    h->Open();
    for (const char* e : {"DIM X", "X=2", "X*10", "X+1", "7"}) h->Submit(e);
    h->ClickLine(1);
    h->ChangeTo("X=5");
    QCOMPARE(Marks(), QList<bool>({false, true, true, true, false}));
    QCOMPARE(Announced(), QString("3 строки изменились"));
    const QModelIndex changed = h->Window().Log()->index(2), same = h->Window().Log()->index(4);
    QCOMPARE(changed.data(Qt::AccessibleDescriptionRole).toString(), QString("изменена пересчётом"));
    QCOMPARE(same.data(Qt::AccessibleDescriptionRole).toString(), QString());
    // As the accessibility tree gives the list's cells.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&h->ListBox1());
    QVERIFY(list && list->tableInterface());
    QAccessibleInterface* cell = list->tableInterface()->cellAt(2, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Description), QString("изменена пересчётом"));
    QCOMPARE(list->tableInterface()->cellAt(4, 0)->text(QAccessible::Description), QString());
    h->Choose(miHex1);
    h->Choose(miRecalcLog1);  // the marks are those of the last recalculation
    QCOMPARE(Marks(), QList<bool>({false, false, true, true, true}));
    QCOMPARE(Announced(), QString("3 строки изменились"));
    h->Choose(miRecalcLog1);
    QCOMPARE(Marks(), QList<bool>({false, false, false, false, false}));
    QCOMPARE(Announced(), QString("0 строк изменилось"));
    h->Choose(miDec1);
    h->Choose(miRecalcLog1);
    h->Submit("1");
    QCOMPARE(Marks(), QList<bool>(6, false));
  }

  // Back byte for byte: after a changed line, and after the whole log in another base.
  void theUndoPutsEverythingBack_data() {
    QTest::addColumn<bool>("wholeLog");
    QTest::newRow("a changed line") << false;
    QTest::newRow("the whole log") << true;
  }
  void theUndoPutsEverythingBack() {
    QFETCH(bool, wholeLog);
    h->Start();
    TypeSheet();
    const QStringList lines = h->LogLines();
    const QList<QByteArray> files = Files();
    QVERIFY(!files.contains("<missing>"));
    QVERIFY(!h->Window().MenuItem(miUndoRecalc1).isEnabled());
    if (wholeLog) {
      h->Choose(miHex1);
      h->Choose(miRecalcLog1);
    } else {
      h->ClickLine(1);
      h->ChangeTo("X=4");
    }
    QVERIFY(h->LogLines() != lines);
    QVERIFY(Files() != files);
    QVERIFY(h->Window().MenuItem(miUndoRecalc1).isEnabled());
    h->Choose(miUndoRecalc1);
    QCOMPARE(h->LogLines(), lines);
    QCOMPARE(Files(), files);
    QCOMPARE(Marks(), QList<bool>(lines.size(), false));
    QCOMPARE(Announced(), QString("Пересчёт отменён"));
    QVERIFY(!h->Window().MenuItem(miUndoRecalc1).isEnabled());
    h->Choose(miUndoRecalc1);  // once only
    QCOMPARE(h->LogLines(), lines);
    // The variables are those of before, and the session goes on from the files put back.
    h->Choose(miDec1);
    h->Submit("X");
    QCOMPARE(h->LastLine(), QString("X=2"));
    QCOMPARE(TWindowHarness::FileOrMissing(h->StatePath("session.kcl")), files[0] + "X=2\r\n");
  }

  // Anything that changes the log after the recalculation ends what can be taken back.
  void anyLaterChangeEndsTheUndo_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"a submission", "a deleted line", "a cleared log"}) QTest::newRow(change) << QString(change);
  }
  void anyLaterChangeEndsTheUndo() {
    QFETCH(QString, change);
    h->Start();
    TypeSheet();
    h->ClickLine(1);
    h->ChangeTo("X=4");
    if (change == "a submission") {
      h->Submit("1+1");
    } else if (change == "a deleted line") {
      h->ClickLine(4);
      QTest::keyClick(&h->ListBox1(), Qt::Key_Delete, Qt::ShiftModifier);
    } else {
      h->Choose(miN17);
    }
    const QStringList lines = h->LogLines();
    const QList<QByteArray> files = Files();
    QVERIFY(!h->Window().MenuItem(miUndoRecalc1).isEnabled());
    h->Choose(miUndoRecalc1);
    QCOMPARE(h->LogLines(), lines);
    QCOMPARE(Files(), files);
  }

  // Answers about to become messages are counted and asked about: No changes nothing,
  // Yes takes the recalculation over (and it can still be taken back).
  void answersTurningIntoMessagesAreAskedAbout() {
    h->Start();
    for (const char* e : {"DIM X", "X=4", "1/X", "2/X", "X+1"}) h->Submit(e);
    const QStringList lines = h->LogLines();
    const QList<QByteArray> files = Files();
    h->ClickLine(1);
    h->ChangeTo("X=0");
    QCOMPARE(h->Dialogs().Calls.last().Kind, QString("question"));
    QCOMPARE(h->Dialogs().Calls.last().Text, QString("2 ответа станут сообщениями. Пересчитать?"));
    QCOMPARE(h->LogLines(), lines);
    QCOMPARE(Files(), files);
    h->Dialogs().QuestionAnswers.push_back(true);
    h->ChangeTo("X=0");
    QCOMPARE(h->LogLines(), QStringList({"DIM X  [Объявлено]", "X=0  [Присвоено X=0]", "1/X  [Попытка деления на ноль]",
                                         "2/X  [Попытка деления на ноль]", "X+1=1"}));
    h->Choose(miUndoRecalc1);
    QCOMPARE(h->LogLines(), lines);
    QCOMPARE(Files(), files);
    // Messages that become answers, and answers that stay answers, ask nothing.
    const int calls = h->Dialogs().Calls.size();
    h->ChangeTo("X=8");
    QCOMPARE(h->Dialogs().Calls.size(), calls + 1);  // the progress window only
    QCOMPARE(h->LastLine(), QString("X+1=9"));
  }

  // Another copy of the program wrote to the session log since: nothing is put back, and
  // the user is told why.
  void anotherProgramsLinesAreNotWrittenOver() {
    h->Start();
    TypeSheet();
    h->ClickLine(1);
    h->ChangeTo("X=4");
    QFile f(h->StatePath("session.kcl"));
    QVERIFY(f.open(QIODevice::Append));
    f.write("6*7=42\r\n");
    f.close();
    const QStringList lines = h->LogLines();
    const QList<QByteArray> files = Files();
    h->Choose(miUndoRecalc1);
    QCOMPARE(h->Dialogs().Calls.last().Kind, QString("message"));
    QCOMPARE(h->Dialogs().Calls.last().Text, QString("Пересчёт нельзя отменить: лог сеанса изменён другой копией программы"));
    QCOMPARE(h->LogLines(), lines);
    QCOMPARE(Files(), files);
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestRecalcUndo)
#include "tst_recalc_undo.moc"
