// SPDX-License-Identifier: GPL-3.0-or-later
// Correcting the log in the window: Ctrl+Enter gives the selected line the field's text
// and calculates it and what follows again, "Пересчитать лог" calculates every line;
// both are one step (the session files rewritten, or on Escape or a failed write nothing
// changed); the variables before a line survive a restart, a load and a cleared log; and
// the command line's --recalculate gives the window's lines for the same sheet.
#include <QDir>
#include <QFile>

#include "tests/cli/cli_support.h"
#include "mainwindow/log_view.h"
#include "mainwindow/session_store.h"
#include "files/varsfile.h"
#include "tests/gui/recalc_harness.h"

namespace kc {

class TestRecalc : public QObject {
  Q_OBJECT
  std::unique_ptr<TRecalcHarness> h;

  void Restart() {
    h->Close();
    EngineInit(h->Engine());
    h->Start();
  }
  QString VarText(const char* name) {
    h->Submit(name);
    return h->LastLine();
  }

 private slots:
  void init() { h = std::make_unique<TRecalcHarness>(); }
  void cleanup() { h.reset(); }

  void aChangedLineAndWhatFollows() {
    h->Start();
    for (const char* e : {"DIM X", "X=2", "X*10", "X+1"}) h->Submit(e);
    h->ClickLine(1);
    QCOMPARE(h->Edit1().text(), QString("X=2"));
    h->ChangeTo("X=5");
    const QStringList expected{"DIM X  [Объявлено]", "X=5  [Присвоено X=5]", "X*10=50", "X+1=6"};
    QCOMPARE(h->LogLines(), expected);
    QCOMPARE(h->ListBox1().SelectedRow(), 1);
    QVERIFY(h->Window().Log()->Lines().Value(2).Known);  // the new answers keep their values
    // Both session files as the log and the variables are now; the engine goes on from them.
    QCOMPARE(TWindowHarness::FileOrMissing(h->StatePath("session.kcl")), QByteArray::fromStdString(h->Window().Log()->FileText()));
    VarsImage image;
    EncodeVars(h->Engine(), image);
    QCOMPARE(TWindowHarness::FileOrMissing(h->StatePath("session.kcv")), QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size())));
    QCOMPARE(VarText("X"), QString("X=5"));
  }

  // Another program on the folder, which shows the lines as they were, rewrites the log
  // after the window gave a line a new expression: the corrected line stands once, in the
  // place of the old one.
  void anotherProgramsRewriteKeepsTheCorrectionOnce() {
    h->Start();
    for (const char* e : {"DIM X", "X=2", "X*10", "X+1"}) h->Submit(e);
    TSessionFiles other(h->StatePath("session.kcl").toStdString(), h->StatePath("session.kcv").toStdString());
    TLogText text;
    QCOMPARE(other.ReadLog(text).Status, LogRead::Ok);
    TLogLines lines;
    lines.Assign(std::move(text));
    h->ClickLine(2);
    h->ChangeTo("X*3");
    QCOMPARE(h->LogLines(), QStringList({"DIM X  [Объявлено]", "X=2  [Присвоено X=2]", "X*3=6", "X+1=3"}));
    lines.Append("b=1");
    QCOMPARE(other.RewriteLog(lines), 0);
    TLogText file;
    QCOMPARE(ReadSessionLog(h->StatePath("session.kcl").toStdString(), 100, size_t(1) << 20, file).Status, LogRead::Ok);
    QStringList got;
    for (size_t i = 0; i < file.Count(); ++i) got << QString::fromStdString(std::string(file.Line(i)));
    QCOMPARE(got, h->LogLines() << "b=1");
  }

  void theWholeLogInTheAnswerModeOfNow() {
    h->Open();
    for (const char* e : {"255", "1/0", "16"}) h->Submit(e);
    h->AddLine("Переменные сохранены");
    h->Choose(miHex1);
    h->Choose(miRecalcLog1);
    QCOMPARE(h->LogLines(), QStringList({"255=FFh", "1/0  [Попытка деления на ноль]", "16=10h", "Переменные сохранены"}));
  }

  void aReportLineIsNoCalculation() {
    h->Open();
    h->Submit("1+1");
    h->AddLine("Переменные сохранены");
    const QStringList before = h->LogLines();
    h->ClickLine(1);
    h->ChangeTo("2+2");
    QCOMPARE(h->LogLines(), before);
  }

  // A variables file loaded in the middle, a cleared log, and the program restarted (or
  // not) before the change: the variables before each line are the same either way.
  void theVariablesBeforeALineSurviveARestart_data() {
    QTest::addColumn<bool>("restart");
    QTest::newRow("without a restart") << false;
    QTest::newRow("after a restart") << true;
  }
  void theVariablesBeforeALineSurviveARestart() {
    QFETCH(bool, restart);
    h->Start();
    for (const char* e : {"DIM A, B", "A=10", "B=20"}) h->Submit(e);
    h->Dialogs().FileAnswers.push_back(h->Path("ab.kcv"));
    h->Choose(miN29);  // saves A=10, B=20
    for (const char* e : {"A=1", "B=2"}) h->Submit(e);
    h->Choose(miN17);  // the log starts again from A=1, B=2
    h->Submit("A+B");
    h->Dialogs().FileAnswers.push_back(h->Path("ab.kcv"));
    h->Choose(miN30);  // loads A=10, B=20
    for (const char* e : {"A*B", "A=3", "A*B"}) h->Submit(e);
    if (restart) Restart();
    QCOMPARE(h->LogLines().size(), 5);
    h->ClickLine(0);
    h->ChangeTo("A-B");
    QCOMPARE(h->LogLines(), QStringList({"A-B=-1", "Переменные загружены", "A*B=200", "A=3  [Присвоено A=3]", "A*B=60"}));
    QCOMPARE(VarText("A"), QString("A=3"));
  }

  // Escape half way through a long log: the log, the variables and the session files are
  // byte for byte as before.
  void cancelledHalfWayNothingChanges() {
    QVERIFY(QDir().mkpath(h->Path("state")));
    QByteArray many;
    for (int i = 0; i < 5000; ++i) many += QByteArray::number(i) + "+1=" + QByteArray::number(i + 1) + "\r\n";
    QFile f(h->StatePath("session.kcl"));
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(many) == many.size());
    f.close();
    h->Start();
    for (const char* e : {"DIM X", "X=7"}) h->Submit(e);
    h->Choose(miN17);  // the log and the tables file start again from X=7
    for (int i = 0; i < 3000; ++i) h->AddLine(QString("X+%1=%2").arg(i).arg(i + 7));
    const QStringList lines = h->LogLines();
    QByteArray files[3];
    for (int k = 0; k < 3; ++k) files[k] = TWindowHarness::FileOrMissing(h->StatePath(k == 0 ? "session.kcl" : k == 1 ? "session.kcv" : "session.kct"));
    h->Choose(miHex1);  // every answer would change
    h->Dialogs().CancelAt = 0.5;
    h->Choose(miRecalcLog1);
    QCOMPARE(h->Dialogs().Calls.last().Kind, QString("progress"));
    QCOMPARE(h->LogLines(), lines);
    for (int k = 0; k < 3; ++k)
      QCOMPARE(TWindowHarness::FileOrMissing(h->StatePath(k == 0 ? "session.kcl" : k == 1 ? "session.kcv" : "session.kct")), files[k]);
    h->Dialogs().CancelAt = 1;
    h->Choose(miRecalcLog1);
    QCOMPARE(h->LastLine(), QString("X+2999=BBEh"));
  }

  // The line that declared a variable deleted with Shift+Del: a later correction still
  // finds the variable, before and after a restart, and the session keeps it.
  void aDeletedDeclarationKeepsItsVariable_data() { theVariablesBeforeALineSurviveARestart_data(); }
  void aDeletedDeclarationKeepsItsVariable() {
    QFETCH(bool, restart);
    h->Start();
    for (const char* e : {"dim x", "x=5", "x*2", "x*3"}) h->Submit(e);
    h->ClickLine(0);
    QTest::keyClick(&h->ListBox1(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(h->LogLines().size(), 3);
    if (restart) Restart();
    h->ClickLine(1);
    QCOMPARE(h->Edit1().text(), QString("x*2"));
    QTest::keyClick(&h->Edit1(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(h->LogLines(), QStringList({"x=5  [Присвоено X=5]", "x*2=10", "x*3=15"}));
    TCalcEngine saved;
    EngineInit(saved);
    QVERIFY(LoadVarsFile(h->StatePath("session.kcv").toStdString(), saved).Loaded);
    QCOMPARE(GetVarCount(saved), 1);
    QCOMPARE(VarText("x"), QString("x=5"));
  }

  // A session log restored only in part (its declaration among the lines left out): the
  // whole log calculated again still finds the variable the program has.
  void aPartlyRestoredLogKeepsTheVariables() {
    QVERIFY(QDir().mkpath(h->Path("state")));
    QByteArray text = "DIM A  [Объявлено]\r\nA=5  [Присвоено A=5]\r\n";
    for (int i = 0; i < 200; ++i) text += "1+1=2\r\n";
    text += "A*2=10\r\n";
    QFile f(h->StatePath("session.kcl"));
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
    f.close();
    TCalcEngine vars;
    EngineInit(vars);
    for (const char* e : {"DIM A", "A=5"}) CalcExpression(vars, e, false);
    QCOMPARE(SaveVarsFile(h->StatePath("session.kcv").toStdString(), vars), 0);
    h->Open();
    TSessionStore& store = h->Window().KeepSession(h->StatePath("session.kcl").toStdString(), h->StatePath("session.kcv").toStdString());
    store.Files().SetRestoreBound(100);
    store.Restore();
    QVERIFY(!h->LogLines().contains("DIM A  [Объявлено]"));
    QVERIFY(h->LogLines().contains("A*2=10"));
    h->Choose(miRecalcLog1);
    QVERIFY(h->LogLines().contains("A*2=10"));
  }

  // The session log cannot be replaced: nothing changes but the report of the failure.
  void aFailedWriteChangesNothing() {
    h->Start();
    for (const char* e : {"DIM X", "X=1", "X+1"}) h->Submit(e);
    const QStringList lines = h->LogLines();
    const QByteArray vars = TWindowHarness::FileOrMissing(h->StatePath("session.kcv"));
    QVERIFY(QFile::remove(h->StatePath("session.kcl")));
    QVERIFY(QDir().mkdir(h->StatePath("session.kcl")));
    h->ClickLine(1);
    h->ChangeTo("X=2");
    QCOMPARE(h->LogLines(), lines + QStringList{"Ошибка при сохранении лога"});
    QCOMPARE(TWindowHarness::FileOrMissing(h->StatePath("session.kcv")), vars);
    QCOMPARE(VarText("X"), QString("X=1"));
  }

  // A sheet typed in Dec and then calculated again in another mode reads as the same sheet
  // typed in that mode: an answer that no longer converts becomes the overflow line, as a
  // submission writes it; messages, over-long lines and answers alike.
  void recalculatingGivesTheLinesTypingGives_data() {
    QTest::addColumn<QStringList>("sheet");
    QTest::addColumn<int>("answerBase");
    QTest::addColumn<int>("userBase");
    QTest::addColumn<bool>("degrees");
    const QStringList variables{"DIM X", "X=2", "10^X", "X=300", "10^X", "X-1"};
    QTest::newRow("base 3: a variable's answer stops converting") << variables << int(amUser) << 3 << false;
    QTest::newRow("hex") << QStringList{"1E300", "2^64", "-1", "255"} << int(amHex) << 0 << false;
    QTest::newRow("all bases") << QStringList{"1E300", "255", "1/0"} << int(amAll) << 7 << false;
    QTest::newRow("binary never overflows") << QStringList{"1E300", "5"} << int(amBin) << 0 << false;
    QTest::newRow("messages, over-long, degrees")
        << QStringList{"1/0", "sin(30)", QString(256, '1'), "DIM Y", "Y=", "q+1"} << int(amDec) << 0 << true;
  }
  void recalculatingGivesTheLinesTypingGives() {
    QFETCH(QStringList, sheet);
    QFETCH(int, answerBase);
    QFETCH(int, userBase);
    QFETCH(bool, degrees);
    h->Open();
    for (const QString& e : sheet) h->Submit(e);
    TCalcSettings& s = h->Settings();
    s.AnswerBase = uint8_t(answerBase);
    s.UserBase = uint16_t(userBase);
    s.AnglesInDegrees = degrees;
    h->Choose(miRecalcLog1);
    const QStringList recalculated = h->LogLines();
    EngineInit(h->Engine());
    h->Choose(miN17);  // an empty log from no variables
    for (const QString& e : sheet) h->Submit(e);
    QCOMPARE(recalculated, h->LogLines());
  }

  // The same sheet, saved, calculated again by keshcalc-cli --recalculate and by the window.
  void theCommandLineGivesTheWindowsLines() {
    h->Open();
    for (const char* e : {"DIM X, Y", "X=3", "Y=X^2", "Y/(X-3)", "X=4", "Y/(X-3)", "sin(X*30)", "1/0", "  "}) h->Submit(e);
    h->Dialogs().FileAnswers.push_back(h->Path("sheet.kcl"));
    h->Choose(miN35);
    EngineInit(h->Engine());  // the command line starts from no variables too
    h->Choose(miN17);
    h->Dialogs().FileAnswers.push_back(h->Path("sheet.kcl"));
    h->Choose(miN33);
    h->Choose(miHex1);
    h->Choose(h->Settings().AnglesInDegrees ? miN10 : miN9);  // the other unit
    h->Choose(miRecalcLog1);
    const kctest::CliRun run = kctest::RunCli({"-b", "hex", h->Settings().AnglesInDegrees ? "-d" : "-r", "--recalculate",
                                               h->Path("sheet.kcl").toStdString()});
    QCOMPARE(run.Exit, 0);
    QCOMPARE(QString::fromStdString(run.Out), h->LogLines().join('\n') + '\n');
    QVERIFY(h->LogLines().contains("Y/(X-3)=9h"));  // Y=9 stays: it was assigned while X was 3
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestRecalc)
#include "tst_recalc.moc"
