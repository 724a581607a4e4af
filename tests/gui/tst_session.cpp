// SPDX-License-Identifier: GPL-3.0-or-later
// The session files as the window keeps them: every line appended at once, the file
// rewritten when lines go or are replaced, the variables saved when they change, both
// restored at the next start (damaged files refused), the option, and a folder that
// cannot be written.
#include <QDir>
#include <QFile>

#include "file_io.h"
#include "session_store.h"
#include "varsfile.h"
#include "window_harness.h"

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
};

}  // namespace kc

KC_TEST_MAIN(kc::TestSession)
#include "tst_session.moc"
