// SPDX-License-Identifier: GPL-3.0-or-later
// The session files as the window keeps them: every line appended at once, the file
// rewritten when lines go or are replaced, the variables saved when they change, both
// restored at the next start (damaged files refused), the option, and a folder that
// cannot be written.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include "engine/engine.h"
#include "files/file_io.h"
#include "log/calc_line.h"
#include "mainwindow/session_store.h"
#include "files/varsfile.h"
#include "tests/gui/window_harness.h"

namespace kc {

namespace {

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

const QString kLogFailed = QStringLiteral("Ошибка при сохранении лога");
const QString kVarsFailed = QStringLiteral("Ошибка при ") + QLatin1Char('c') + QStringLiteral("охранении переменных");
const QString kVarsLoadFailed = QStringLiteral("Ошибка при загрузке переменных");
const QString kSetAside = QStringLiteral("Прежний лог сеанса сохранён в файле session-1.kcl");

}  // namespace

class TestSession : public QObject {
  Q_OBJECT
  std::unique_ptr<TWindowHarness> h;

  QString LogPath() const { return h->Path("state/session.kcl"); }
  QString VarsPath() const { return h->Path("state/session.kcv"); }
  // Opens the window with its session kept in the test's "state" folder, and restores it.
  void Start() {
    h->Open();
    h->Window().KeepSession(LogPath().toStdString(), VarsPath().toStdString()).Restore();
  }
  // Closes the window and opens a new one on the same folder, as the next start would.
  void Restart() {
    h->Close();
    EngineInit(h->Engine());
    Start();
  }
  // The session log holds exactly the window's lines.
  void ExpectFileIsTheLog() { QCOMPARE(ReadFile(LogPath()), QByteArray::fromStdString(h->Window().Log()->FileText())); }

 private slots:
  void init() { h = std::make_unique<TWindowHarness>(); }
  void cleanup() { h.reset(); }

  void everyLineIsAppendedAsItAppears() {
    Start();
    h->Submit("1+1");
    QCOMPARE(ReadFile(LogPath()), QByteArray("1+1=2\r\n"));
    h->Submit("1/0");
    h->AddLine("Переменные сохранены");
    QCOMPARE(h->LogLines().size(), 3);
    ExpectFileIsTheLog();
    QVERIFY(ReadFile(LogPath()).endsWith("\xcf\xe5\xf0\xe5\xec\xe5\xed\xed\xfb\xe5 \xf1\xee\xf5\xf0\xe0\xed\xe5\xed\xfb\r\n"));
  }

  void removingClearingAndLoadingRewriteTheFile() {
    Start();
    for (const char* e : {"1+1", "2+2", "3+3"}) h->Submit(e);
    h->ListBox1().setFocus();
    h->ListBox1().SelectRow(1);
    h->Choose(miN4);
    QCOMPARE(h->LogLines(), QStringList({"1+1=2", "3+3=6"}));
    ExpectFileIsTheLog();

    WriteFile(h->Path("other.kcl"), "7*6=42\r\n8  [x]\r\n");
    h->Dialogs().FileAnswers.push_back(h->Path("other.kcl"));
    h->Choose(miN33);
    QCOMPARE(h->LogLines(), QStringList({"7*6=42", "8  [x]"}));
    ExpectFileIsTheLog();

    h->Choose(miN17);
    QCOMPARE(ReadFile(LogPath()), QByteArray());
    QVERIFY(QFile::exists(LogPath()));
  }

  void variablesAreSavedWhenTheyChange() {
    Start();
    h->Submit("2+2");
    QVERIFY2(!QFile::exists(VarsPath()), "no variables yet: nothing to keep");
    h->Submit("DIM X");
    h->Submit("X=6*7");
    VarsImage expected{};
    EncodeVars(h->Engine(), expected);
    QCOMPARE(ReadFile(VarsPath()), QByteArray(reinterpret_cast<const char*>(expected.data()), int(expected.size())));
    QVERIFY(QFile::remove(VarsPath()));
    h->Submit("X+1");
    QVERIFY2(!QFile::exists(VarsPath()), "an unchanged table is not written again");
    h->Submit("X=1");
    QCOMPARE(ReadFile(VarsPath()).size(), int(kVarsFileSize));
  }

  // Showing the variables is no change of them: only a calculation, a load or a
  // recalculation has the table written.
  void aRefreshOfTheVariablesPanelWritesNothing() {
    Start();
    h->Submit("DIM X");
    h->Submit("X=1");
    QVERIFY(QFile::remove(VarsPath()));
    CalculateLine(h->Engine(), "X=2", {});  // the table differs from the one saved
    h->Window().RefreshVarPanel();
    QVERIFY2(!QFile::exists(VarsPath()), "a display refresh wrote the variables");
    h->Submit("X");
    QCOMPARE(ReadFile(VarsPath()).size(), int(kVarsFileSize));
  }

  void theNextStartRestoresLogAndVariables() {
    Start();
    h->Submit("DIM X");
    h->Submit("X=6*7");
    h->Submit("1/0");
    const QStringList lines = h->LogLines();
    Restart();
    QCOMPARE(h->LogLines(), lines);
    QCOMPARE(h->ListBox1().SelectedRow(), lines.size() - 1);
    h->Submit("X+1");
    QCOMPARE(h->LastLine(), QString("X+1=43"));
    QVERIFY(ReadFile(LogPath()).endsWith("X+1=43\r\n"));
  }

  void aLongLogIsShownAtItsEnd() {
    QVERIFY(QDir().mkpath(h->Path("state")));
    QByteArray many;
    for (int i = 0; i < 500; ++i) many += QByteArray::number(i) + "+1=" + QByteArray::number(i + 1) + "\r\n";
    WriteFile(LogPath(), many);
    Start();
    QTRY_VERIFY(h->ListBox1().viewport()->rect().contains(
        h->ListBox1().visualRect(h->Window().Log()->index(499, 0)).center()));
    QCOMPARE(h->ListBox1().SelectedRow(), 499);
    QCOMPARE(ReadFile(LogPath()), many);  // read, not written again
  }

  void damagedVariablesAreRefusedWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray good(int(kVarsFileSize), '\0');
    good[0] = 1;  // one variable, its name empty: taken as it is
    QTest::newRow("short") << good.left(100);
    QTest::newRow("one byte long") << good + "x";
    QByteArray count = good;
    count[0] = char(0xFF);
    count[1] = char(0xFF);
    QTest::newRow("count beyond the table") << count;
    QByteArray name = good;
    name[int(VarEntryOffset(1))] = char(41);
    QTest::newRow("name too long") << name;
  }
  void damagedVariablesAreRefusedWhole() {
    QFETCH(QByteArray, bytes);
    QVERIFY(QDir().mkpath(h->Path("state")));
    WriteFile(LogPath(), "1+1=2\r\n");
    WriteFile(VarsPath(), bytes);
    Start();
    QCOMPARE(h->LogLines(), QStringList({"1+1=2", kVarsLoadFailed}));
    QCOMPARE(GetVarCount(h->Engine()), uint16_t(0));
  }

  void offKeepsAndRestoresNothingAndDeletesNothing() {
    Start();
    h->Submit("1+1");
    h->Choose(miKeepSession1);
    QVERIFY(!h->Window().MenuItem(miKeepSession1).isChecked());
    h->Submit("2+2");
    h->Submit("DIM Y");
    QCOMPARE(ReadFile(LogPath()), QByteArray("1+1=2\r\n"));
    QVERIFY(!QFile::exists(VarsPath()));
    Restart();
    QCOMPARE(h->LogLines(), QStringList());
    // On again: the earlier lines stay, the new ones follow.
    h->Choose(miKeepSession1);
    h->Submit("3+3");
    QCOMPARE(ReadFile(LogPath()), QByteArray("1+1=2\r\n3+3=6\r\n"));
  }

  // Messages of the start (a settings file that cannot be read or written) come after the
  // restored lines, not under them.
  void messagesOfTheStartFollowTheRestoredLines_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder in place of the settings") << true << QStringLiteral("Ошибка при записи файла настроек");
    QTest::newRow("settings linked to /dev/zero")
        << false << QStringLiteral("Ошибка при чтении файла настроек: используются настройки по умолчанию");
  }
  void messagesOfTheStartFollowTheRestoredLines() {
    QFETCH(bool, folder);
    QFETCH(QString, message);
    QDir().mkpath(h->Path("state"));
    WriteFile(LogPath(), "1+1=2\r\n");
    QFile::remove(h->Path("KeshCalc.Bin"));
    QVERIFY(folder ? QDir().mkdir(h->Path("KeshCalc.Bin")) : QFile::link("/dev/zero", h->Path("KeshCalc.Bin")));
    Start();
    QCOMPARE(h->LogLines(), QStringList({"1+1=2", message}));
    ExpectFileIsTheLog();
  }

  // A session log restored only in part (beyond the bound of a start) is kept whole aside;
  // the window's rewrites go to a new file.
  void aLogNotRestoredWholeIsSetAsideAndNeverRewritten() {
    QDir().mkpath(h->Path("state"));
    QByteArray file;
    for (int i = 0; i < 10; ++i) file += QByteArray::number(i) + "+0=" + QByteArray::number(i) + "\r\n";
    WriteFile(LogPath(), file);
    h->Open();
    TSessionStore& store = h->Window().KeepSession(LogPath().toStdString(), VarsPath().toStdString());
    store.Files().SetRestoreBound(20);
    store.Restore();
    QCOMPARE(h->LogLines(), QStringList({"8+0=8", "9+0=9", QStringLiteral("Лог сеанса восстановлен не весь"), kSetAside}));
    QCOMPARE(ReadFile(h->Path("state/session-1.kcl")), file);
    ExpectFileIsTheLog();
    h->Window().Log()->Clear();  // Ctrl+L
    h->Submit("2+2");
    QCOMPARE(ReadFile(h->Path("state/session-1.kcl")), file);
    QCOMPARE(ReadFile(LogPath()), QByteArray("2+2=4\r\n"));
  }

  // A start that ended during the restore (its marker left behind by a process that no
  // longer runs) makes the next start skip the restore and keep the file aside.
  void aRestoreThatNeverFinishedIsSkippedOnce() {
    QDir().mkpath(h->Path("state"));
    WriteFile(LogPath(), "1+1=2\r\n");
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    WriteFile(h->Path("state/session.restoring"), QByteArray::number(dead));
    Start();
    QCOMPARE(h->LogLines(),
             QStringList({QStringLiteral("Лог сеанса не восстановлен: прошлый запуск прервался на его восстановлении"), kSetAside}));
    QCOMPARE(ReadFile(h->Path("state/session-1.kcl")), QByteArray("1+1=2\r\n"));
    h->Submit("2+2");
    Restart();  // the messages and the new line, in a new file
    QCOMPARE(h->LogLines().size(), 3);
    QCOMPARE(h->LogLines().last(), QString("2+2=4"));
  }

  // A line of megabytes, restored or loaded, keeps its text but is shown as its beginning
  // and a mark; the window lays it out without trouble.
  void aVeryLongLineIsShownAsItsBeginning() {
    QDir().mkpath(h->Path("state"));
    const QByteArray longLine(2 << 20, '1');
    WriteFile(LogPath(), longLine + "\r\n2+2=4\r\n");
    Start();
    TLogModel& log = *h->Window().Log();
    QCOMPARE(log.Utf8(0).size(), size_t(longLine.size()));
    const QString shown = log.data(log.index(0), Qt::DisplayRole).toString();
    QCOMPARE(shown.size(), 4097);
    QVERIFY(shown.endsWith(QStringLiteral("…")));
    QCOMPARE(log.data(log.index(1), Qt::DisplayRole).toString(), QString("2+2=4"));
    h->ListBox1().repaint();
    QCOMPARE(h->ListBox1().visualRect(log.index(1)).top(), h->ListBox1().visualRect(log.index(0)).height());
  }

  // A session log linked to another file of the user's (planted in a shared folder) is
  // neither read nor written nor emptied, and the log says so once.
  void aLinkedSessionLogIsRefusedOnce() {
    QDir().mkpath(h->Path("state"));
    WriteFile(h->Path("private.txt"), "secret=1\r\n");
    QVERIFY(QFile::link(h->Path("private.txt"), LogPath()));
    Start();
    QCOMPARE(h->LogLines(), QStringList({QStringLiteral("Файл сеанса не открыт: это ссылка или чужой файл")}));
    h->Submit("1+1");
    h->Window().Log()->Clear();  // Ctrl+L
    h->Submit("2+2");
    QCOMPARE(h->LogLines(), QStringList({"2+2=4"}));
    QCOMPARE(ReadFile(h->Path("private.txt")), QByteArray("secret=1\r\n"));
    QVERIFY(QFileInfo(LogPath()).isSymLink());
  }

  // A tables file that is refused (a link, a pipe, another user's file) or damaged is
  // named; the variables, restored apart from it, are not reported as failing.
  void aRefusedTablesFileIsNamed_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"link", "pipe", "another user's", "damaged"}) QTest::newRow(kind) << QString(kind);
  }
  void aRefusedTablesFileIsNamed() {
    QFETCH(QString, kind);
    Start();
    h->Submit("DIM X");
    h->Submit("X=5");
    const QStringList lines = h->LogLines();
    h->Close();
    const QString tables = h->Path("state/session.kct");
    QFile::remove(tables);
    if (kind == "link") {
      WriteFile(h->Path("tables.kct"), "KCTABLES\0\0\0\0");
      QVERIFY(QFile::link(h->Path("tables.kct"), tables));
    } else if (kind == "pipe") {
      QCOMPARE(::mkfifo(QFile::encodeName(tables).constData(), 0600), 0);
    } else {
      WriteFile(tables, kind == "damaged" ? "KCTABLEZ" : "KCTABLES\0\0\0\0");
      if (kind != "damaged" && ::chown(QFile::encodeName(tables).constData(), ::geteuid() + 1, ::getegid()) != 0)
        QSKIP("files of another user need root");
    }
    EngineInit(h->Engine());
    Start();
    QCOMPARE(h->LogLines(), lines + QStringList{QStringLiteral("Таблицы переменных лога не восстановлены из файла session.kct")});
    QCOMPARE(GetVarCount(h->Engine()), uint16_t(1));
  }

  // A load of the variables writes the log, its tables and the variables together; with
  // the tables file refused the report still reaches the session log.
  void aLoadOfTheVariablesIsKeptWhereTheTablesAreRefused_data() {
    QTest::addColumn<bool>("tablesLinked");
    QTest::newRow("all files") << false;
    QTest::newRow("tables linked") << true;
  }
  void aLoadOfTheVariablesIsKeptWhereTheTablesAreRefused() {
    QFETCH(bool, tablesLinked);
    Start();
    h->Submit("DIM X");
    h->Submit("X=5");
    h->Dialogs().FileAnswers.push_back(h->Path("vars.kcv"));
    h->Choose(miN29);
    h->Submit("X=6");
    if (tablesLinked) {
      WriteFile(h->Path("elsewhere"), "keep");
      QVERIFY(QFile::link(h->Path("elsewhere"), h->Path("state/session.kct")));
    }
    h->Dialogs().FileAnswers.push_back(h->Path("vars.kcv"));
    h->Choose(miN30);
    QVERIFY(h->LogLines().contains(QStringLiteral("Переменные загружены")));
    ExpectFileIsTheLog();
    VarsImage expected{};
    EncodeVars(h->Engine(), expected);
    QCOMPARE(ReadFile(VarsPath()), QByteArray(reinterpret_cast<const char*>(expected.data()), int(expected.size())));
    if (tablesLinked) QCOMPARE(ReadFile(h->Path("elsewhere")), QByteArray("keep"));
    for (const char* staged : {"state/session.kcl.new", "state/session.kcv.new", "state/session.kct.new"})
      QVERIFY2(!QFile::exists(h->Path(staged)), staged);
  }

  void aFolderThatCannotBeWrittenIsReportedOnce() {
    WriteFile(h->Path("state"), "a file where the folder should be");
    Start();
    h->Submit("DIM X");
    h->Submit("X=1");
    h->Submit("X=2");
    h->Submit("5+5");
    const QStringList lines = h->LogLines();
    QCOMPARE(lines.count(kLogFailed), 1);
    QCOMPARE(lines.count(kVarsFailed), 1);
    QCOMPARE(lines.last(), QString("5+5=10"));
    QCOMPARE(ReadFile(h->Path("state")), QByteArray("a file where the folder should be"));
  }

  // Another program on the folder (the terminal's interactive mode): its appended lines
  // come into the log, written no second time; its variables come into the engine, when
  // the window looks and when the window writes its own over them.
  void anotherProgramsLinesAndVariablesAreFollowed() {
    Start();
    h->Submit("DIM A");
    TSessionFiles other(LogPath().toStdString(), VarsPath().toStdString());
    TLogText read;
    QCOMPARE(other.ReadLog(read).Status, LogRead::Ok);
    TLogLines lines;
    lines.Assign(std::move(read));
    lines.Append("2+2=4");
    QCOMPARE(other.AppendLines(lines, lines.Count() - 1, lines.Count() - 1), 0);
    const auto otherTable = [this](const char* assignment) {
      auto e = std::make_unique<TCalcEngine>();
      EngineInit(*e);
      LoadVarsFile(VarsPath().toStdString(), *e);
      CalcExpression(*e, "DIM B", false);
      CalcExpression(*e, assignment, false);
      QCOMPARE(SaveVarsFile(VarsPath().toStdString(), *e), 0);
    };
    otherTable("B=7");
    QSignalSpy lineSpy(h->Window().Session(), &TSessionStore::LinesFollowed);
    QSignalSpy varSpy(h->Window().Session(), &TSessionStore::VariablesFollowed);
    h->Window().Session()->FollowOthers();
    h->Window().Session()->FollowOthers();
    QCOMPARE(lineSpy.count(), 1);
    QCOMPARE(varSpy.count(), 1);
    QCOMPARE(h->LogLines(), QStringList({"DIM A  [Объявлено]", "2+2=4"}));
    ExpectFileIsTheLog();
    h->Submit("B+1");
    QCOMPARE(h->LogLines().last(), QString("B+1=8"));
    ExpectFileIsTheLog();

    // Both assign at once: the window's A and the other's C are both kept.
    auto e = std::make_unique<TCalcEngine>();
    EngineInit(*e);
    LoadVarsFile(VarsPath().toStdString(), *e);
    CalcExpression(*e, "DIM C", false);
    CalcExpression(*e, "C=9", false);
    QCOMPARE(SaveVarsFile(VarsPath().toStdString(), *e), 0);
    h->Submit("A=5");
    QCOMPARE(varSpy.count(), 2);
    QCOMPARE(GetVarCount(h->Engine()), 3);
    auto file = std::make_unique<TCalcEngine>();
    EngineInit(*file);
    QVERIFY(LoadVarsFile(VarsPath().toStdString(), *file).Loaded);
    QCOMPARE(GetVarCount(*file), 3);
    QCOMPARE(double(file->VarTable[1].Value), 5.0);
    QCOMPARE(double(file->VarTable[3].Value), 9.0);
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestSession)
#include "tst_session.moc"
