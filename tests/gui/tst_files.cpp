// SPDX-License-Identifier: GPL-3.0-or-later
// The "Файл" commands: remembered names and when the dialogs appear, the 5153-byte
// variables file, damaged variables files refused whole, log files with every kind of
// line end, message lines that join the log, and failed saves that keep the old file.
#include <sys/stat.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include "engine/cp1251.h"
#include "files/varsfile.h"
#include "tests/gui/modal_driver.h"
#include "tests/gui/window_harness.h"

namespace kc {

// Counts the refills that the main window asks of the variables panel (a member of the
// test object, so not in the unnamed namespace).
struct TCountingVarPanel final : IVarPanel {
  int Updates = 0;
  void UpdateIt() override { ++Updates; }
  void Repaint() override {}
  QWidget* Window() override { return nullptr; }
};

namespace {

// Files beyond this many bytes cannot be written while it lasts (write fails part-way).
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit old_{};
};

const QString kSaved = "Переменные сохранены";
const QString kSaveFailed = QString("Ошибка при ") + QChar(u'c') + "охранении переменных";  // Latin c
const QString kLoaded = "Переменные загружены";
const QString kLoadFailed = "Ошибка при загрузке переменных";
const QString kLogSaveFailed = "Ошибка при сохранении лога";
const QString kLogLoadFailed = "Ошибка при загрузке лога";

}  // namespace

class TestFiles : public QObject {
  Q_OBJECT
  std::unique_ptr<TWindowHarness> h;
  TCountingVarPanel panel;

  QByteArray Read(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void Write(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
  }
  QStringList DialogKinds() {
    QStringList kinds;
    for (const TFakeDialogs::TCall& c : h->Dialogs().Calls) kinds << c.Kind;
    return kinds;
  }
  // The variables file of an engine that holds A=5, B=-2.5 and C=0.
  QByteArray ThreeVariables() {
    TCalcEngine e;
    EngineInit(e);
    for (const char* text : {"DIM A, B, C", "A=5", "B=-2.5"}) CalcExpression(e, text, false);
    VarsImage img{};
    EncodeVars(e, img);
    return QByteArray(reinterpret_cast<const char*>(img.data()), qsizetype(img.size()));
  }
  // Variable names and values as NAME=value texts, in table order.
  QStringList Variables() {
    QStringList vars;
    const TCalcEngine& e = h->Engine();
    for (int i = 1; i <= e.VarCount; ++i)
      vars << QString::fromLatin1(e.VarTable[i].Name, e.VarTable[i].NameLen) + "=" + QString::number(double(e.VarTable[i].Value));
    return vars;
  }

 private slots:
  void init() {
    h = std::make_unique<TWindowHarness>();
    h->Open();
    panel.Updates = 0;
    h->Window().SetVarPanel(&panel);
  }
  void cleanup() { h.reset(); }

  void saveAsksOnceThenWritesToTheSameFile() {
    const QString name = h->Path("vars.KCV");
    h->Dialogs().FileAnswers = {name};
    h->Choose(miN28);
    QCOMPARE(Read(name), QByteArray(5153, '\0'));  // nothing declared: still 5153 bytes
    h->Submit("dim x");
    h->Submit("x=7");
    h->Choose(miN28);
    QCOMPARE(DialogKinds(), QStringList({"save"}));
    const TFileDialogSetup& setup = h->Dialogs().FileSetups.first();
    QCOMPARE(setup.Title, QString("Введите имя файла для сохранения"));
    QCOMPARE(setup.Filter, QString("KeshCalc Variables (*.KCV *.kcv)"));
    QCOMPARE(setup.DefaultSuffix, QString("KCV"));
    QCOMPARE(h->LogLines().filter(kSaved).size(), 2);
    QCOMPARE(h->LastLine(), kSaved);
    QCOMPARE(h->Window().VarFileName(), name);
    const QByteArray bytes = Read(name);
    QCOMPARE(bytes.size(), 5153);
    QCOMPARE(bytes.left(2), QByteArray("\x01\x00", 2));
    QCOMPARE(bytes.mid(2 + 51, 2), QByteArray("\x01X"));
  }

  void loadThenSaveWritesBackToTheLoadedFile() {
    const QString name = h->Path("three.kcv");
    Write(name, ThreeVariables());
    h->AddLine("kept");
    h->Submit("1+1");
    const QString before = h->Edit1().text();
    h->Dialogs().FileAnswers = {name};
    h->Choose(miN30);
    QCOMPARE(Variables(), QStringList({"A=5", "B=-2.5", "C=0"}));
    QCOMPARE(h->LogLines(), QStringList({"kept", "1+1=2", kLoaded}));
    QCOMPARE(h->Edit1().text(), before);
    QCOMPARE(panel.Updates, 2);  // one for the submission, one for the load
    const TFileDialogSetup& setup = h->Dialogs().FileSetups.first();
    QCOMPARE(setup.Title, QString("Выберите файл для открытия"));
    QCOMPARE(setup.Filter, QString("KeshCalc Variables (*.KCV *.kcv)"));
    QCOMPARE(setup.DefaultSuffix, QString("KCV"));
    h->Submit("a=a+1");
    h->Choose(miN28);
    QCOMPARE(DialogKinds(), QStringList({"open"}));
    TCalcEngine back;
    EngineInit(back);
    const QByteArray saved = Read(name);
    QCOMPARE(DecodeVars(std::span(reinterpret_cast<const uint8_t*>(saved.data()), size_t(saved.size())), back),
             VarsLoad::Ok);
    QCOMPARE(double(back.VarTable[1].Value), 6.0);
  }

  void saveAsCancelledForgetsTheName() {
    h->Dialogs().FileAnswers = {h->Path("a.KCV"), std::nullopt, h->Path("b.KCV")};
    h->Choose(miN28);
    h->Choose(miN29);  // cancelled: no message, the name is gone
    QVERIFY(h->Window().VarFileName().isEmpty());
    QCOMPARE(h->LogLines(), QStringList({kSaved}));
    h->Choose(miN28);  // asks again
    QCOMPARE(DialogKinds(), QStringList({"save", "save", "save"}));
    QCOMPARE(h->Window().VarFileName(), h->Path("b.KCV"));
    QVERIFY(QFile::exists(h->Path("b.KCV")));
  }

  void dialogsOfferTheNameLastChosenInThem() {
    Write(h->Path("in.KCL"), "x\r\n");
    h->Dialogs().FileAnswers = {h->Path("out.KCV"), h->Path("in.KCL"), h->Path("other.KCL")};
    h->Choose(miN28);  // save dialog: out.KCV
    h->Choose(miN33);  // open dialog: in.KCL
    h->Choose(miN35);  // save dialog again: offers out.KCV, whatever the kind
    h->Choose(miN30);  // open dialog again: offers in.KCL
    const QList<TFileDialogSetup>& s = h->Dialogs().FileSetups;
    QCOMPARE(s.size(), 4);
    QCOMPARE(s[0].InitialName, QString());
    QCOMPARE(s[1].InitialName, QString());
    QCOMPARE(s[2].InitialName, h->Path("out.KCV"));
    QCOMPARE(s[3].InitialName, h->Path("in.KCL"));
  }

  void cancelledLoadsChangeNothing() {
    h->AddLine("kept");
    h->Choose(miN30);
    h->Choose(miN33);
    QCOMPARE(h->LogLines(), QStringList({"kept"}));
    QVERIFY(h->Window().VarFileName().isEmpty() && h->Window().LogFileName().isEmpty());
  }

  void damagedVariablesFileIsRefusedWhole_data() {
    QTest::addColumn<QByteArray>("file");  // "<dir>" for a directory, "<none>" for no file
    QTest::addColumn<bool>("loads");
    const QByteArray good = ThreeVariables();
    QByteArray count101 = good;
    count101[0] = 101;
    QByteArray longName = good;
    longName[2 + 51 * 2] = 41;  // B's name length
    QByteArray longNameUnused = good;
    longNameUnused[2 + 51 * 4] = 41;  // entry 4 is not in use
    QTest::newRow("no file") << QByteArray("<none>") << false;
    QTest::newRow("a directory") << QByteArray("<dir>") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("1 byte") << good.left(1) << false;
    QTest::newRow("count only") << good.left(2) << false;
    QTest::newRow("5152 bytes") << good.left(5152) << false;
    QTest::newRow("count 101") << count101 << false;
    QTest::newRow("name length 41 in use") << longName << false;
    QTest::newRow("name length 41 beyond the count") << longNameUnused << true;
    QTest::newRow("5153 bytes") << good << true;
    QTest::newRow("longer: the first 5153 bytes") << good + QByteArray(100, '\xff') << true;
  }
  void damagedVariablesFileIsRefusedWhole() {
    QFETCH(QByteArray, file);
    QFETCH(bool, loads);
    h->Submit("dim old");
    h->Submit("old=42");
    const int updates = panel.Updates;
    const QString name = h->Path("v.KCV");
    if (file == "<dir>") QVERIFY(QDir().mkdir(name));
    else if (file != "<none>") Write(name, file);
    h->Dialogs().FileAnswers = {name};
    h->Choose(miN30);
    QCOMPARE(h->LastLine(), loads ? kLoaded : kLoadFailed);
    QCOMPARE(Variables(), loads ? QStringList({"A=5", "B=-2.5", "C=0"}) : QStringList({"OLD=42"}));
    QCOMPARE(panel.Updates, updates + (loads ? 1 : 0));
    QCOMPARE(h->Window().VarFileName(), name);  // kept for the next save either way
  }

  void savingTheLogWritesWindows1251WithCrLf() {
    for (const QString& l : {QString("2+3=5"), QString("1/0  [Попытка деления на ноль]"), QString("x=日本")})
      h->AddLine(l);
    const QString name = h->Path("log.KCL");
    h->Dialogs().FileAnswers = {name};
    h->Choose(miN34);
    h->AddLine("");
    h->Choose(miN34);  // no dialog the second time; no message on success
    QCOMPARE(DialogKinds(), QStringList({"save"}));
    const TFileDialogSetup& setup = h->Dialogs().FileSetups.first();
    QCOMPARE(setup.Filter, QString("KeshCalc Log (*.KCL *.kcl);;CSV (UTF-8) (*.csv *.CSV)"));
    QCOMPARE(setup.DefaultSuffix, QString("KCL"));
    QCOMPARE(h->LogLines().size(), 4);
    QCOMPARE(Read(name), QByteArray("2+3=5\r\n1/0  [\xcf\xee\xef\xfb\xf2\xea\xe0 \xe4\xe5\xeb\xe5\xed\xe8\xff \xed\xe0 "
                                    "\xed\xee\xeb\xfc]\r\nx=??\r\n\r\n"));
    QCOMPARE(h->Window().LogFileName(), name);
  }

  void emptyLogGivesAnEmptyFileThatEmptiesTheLog() {
    const QString name = h->Path("empty.KCL");
    h->Dialogs().FileAnswers = {name, name};
    h->Choose(miN35);
    QCOMPARE(Read(name), QByteArray());
    h->AddLine("gone");
    h->Choose(miN33);
    QVERIFY(h->LogLines().isEmpty());
  }

  void loadingTheLogCutsAtEveryLineEnd_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("2+3=5\r\nx  [y]\r\n") << QStringList({"2+3=5", "x  [y]"});
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList({"a", "b"});
    QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList({"a", "b"});
    QTest::newRow("no line end after the last line") << QByteArray("a\r\nb") << QStringList({"a", "b"});
    QTest::newRow("zero byte ends the text") << QByteArray("a\r\nb\0c\r\nd\r\n", 12) << QStringList({"a", "b"});
    QTest::newRow("Windows-1251") << QByteArray("\xcf\xf0\xe8\xf1\xe2\xee\xe5\xed\xee") << QStringList({"Присвоено"});
    const QByteArray mib(1 << 20, 'z');
    QTest::newRow("a line of one MiB") << mib + "\r\n7" << QStringList({QString(mib), "7"});
    QByteArray noise(4096, ' ');  // every byte value but the line ends and zero
    for (int i = 0; i < noise.size(); ++i) noise[i] = char(14 + (i * 37) % 242);
    QTest::newRow("random bytes") << noise << QStringList({QString::fromStdString(Cp1251ToUtf8(noise.toStdString()))});
  }
  void loadingTheLogCutsAtEveryLineEnd() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    h->Submit("dim q");
    h->Edit1().setText("typed");
    h->AddLine("old line");
    const QString name = h->Path("in.KCL");
    Write(name, file);
    h->Dialogs().FileAnswers = {name};
    h->Choose(miN33);
    QCOMPARE(h->LogLines(), lines);
    QCOMPARE(h->Window().LogFileName(), name);
    QCOMPARE(h->Edit1().text(), QString("typed"));  // neither the field nor the variables change
    QCOMPARE(h->Engine().VarCount, 1);
  }

  void failedLoadKeepsTheLogAndItsMessageIsSavedWithIt() {
    h->AddLine("first");
    h->Dialogs().FileAnswers = {h->Path("missing.KCL"), h->Path("saved.KCL")};
    h->Choose(miN33);
    QCOMPARE(h->LogLines(), QStringList({"first", kLogLoadFailed}));
    QCOMPARE(h->Window().LogFileName(), h->Path("missing.KCL"));
    h->Choose(miN35);
    QCOMPARE(Read(h->Path("saved.KCL")), "first\r\n" + QByteArray::fromStdString(Utf8ToCp1251(kLogLoadFailed.toStdString())) + "\r\n");
  }

  // Files that are refused whole, at once: a pipe (no hang), an endless device, more
  // lines than a log may hold. The current log stays, followed by the message.
  void refusedLogFilesKeepTheLog_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("pipe") << "pipe.KCL";
    QTest::newRow("/dev/zero") << "/dev/zero";
    QTest::newRow("a million lines and one") << "many.KCL";
  }
  void refusedLogFilesKeepTheLog() {
    QFETCH(QString, file);
    QVERIFY(::mkfifo(QFile::encodeName(h->Path("pipe.KCL")).constData(), 0600) == 0);
    QFile many(h->Path("many.KCL"));
    QVERIFY(many.open(QIODevice::WriteOnly));
    QVERIFY(many.write(QByteArray(1000001, '\n')) == 1000001);
    many.close();
    h->AddLine("first");
    h->Dialogs().FileAnswers = {file.startsWith('/') ? file : h->Path(file)};
    h->Choose(miN33);
    QCOMPARE(h->LogLines(), QStringList({"first", kLogLoadFailed}));
  }

  // A log that does not fit in the memory left under a limit on the address space (as
  // `ulimit -v` sets one): refused with its message, the current log kept, no abort.
  void logBeyondTheMemoryLimitKeepsTheLog() {
    if (qEnvironmentVariableIsSet("KC_UNDER_VALGRIND")) QSKIP("Valgrind keeps its own address space");
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than the limit leaves");
#endif
    QFile big(h->Path("big.KCL"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    const QByteArray line = QByteArray(200, '7') + "\r\n";  // 500,000 lines: fewer than the cap
    for (int i = 0; i < 96 * 1024 * 1024 / int(line.size()); ++i) QVERIFY(big.write(line) == line.size());
    big.close();
    h->AddLine("first");
    h->Dialogs().FileAnswers = {big.fileName()};
    long pages = 0;
    QFile statm("/proc/self/statm");
    QVERIFY(statm.open(QIODevice::ReadOnly));
    pages = statm.readAll().split(' ').value(0).toLong();
    rlimit old{};
    QVERIFY(::getrlimit(RLIMIT_AS, &old) == 0);
    const rlimit tight{rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(64) << 20), old.rlim_max};
    QVERIFY(::setrlimit(RLIMIT_AS, &tight) == 0);
    h->Choose(miN33);  // the file's lines need 96 MB
    QVERIFY(::setrlimit(RLIMIT_AS, &old) == 0);
    QCOMPARE(h->LogLines(), QStringList({"first", kLogLoadFailed}));
  }

  void failedSavesReportAndLeaveNoFile_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("variables over a directory") << int(miN28) << "dir" << kSaveFailed;
    QTest::newRow("variables in a missing folder") << int(miN28) << "missing/v.KCV" << kSaveFailed;
    QTest::newRow("log over a directory") << int(miN34) << "dir" << kLogSaveFailed;
    QTest::newRow("log in a missing folder") << int(miN34) << "missing/l.KCL" << kLogSaveFailed;
  }
  void failedSavesReportAndLeaveNoFile() {
    QFETCH(int, item);
    QFETCH(QString, file);
    QFETCH(QString, message);
    QVERIFY(QDir().mkdir(h->Path("dir")));
    h->AddLine("line");
    h->Dialogs().FileAnswers = {h->Path(file)};
    h->Choose(TMenuItem(item));
    QCOMPARE(h->LastLine(), message);
    QVERIFY(QFileInfo(h->Path("dir")).isDir());
    QCOMPARE(QDir(h->Path(".")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList({"dir", "KeshCalc.Bin"}));  // no temporary file left behind
    // The name stays remembered for the next save.
    QCOMPARE(item == miN28 ? h->Window().VarFileName() : h->Window().LogFileName(), h->Path(file));
  }

  void saveFailingPartWayKeepsThePreviousFile_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("message");
    QTest::newRow("variables") << int(miN28) << kSaveFailed;
    QTest::newRow("log") << int(miN34) << kLogSaveFailed;
  }
  void saveFailingPartWayKeepsThePreviousFile() {
    QFETCH(int, item);
    QFETCH(QString, message);
    const QString name = h->Path("previous");
    Write(name, "previous content\r\n");
    for (int i = 0; i < 1000; ++i) h->AddLine(QString("%1*2=%2").arg(i).arg(2 * i));
    h->Dialogs().FileAnswers = {name};
    {
      TFileSizeLimit limit(1000);  // the 5153-byte image and the long log both go beyond
      h->Choose(TMenuItem(item));
    }
    QCOMPARE(h->LastLine(), message);
    QCOMPARE(Read(name), QByteArray("previous content\r\n"));
    QCOMPARE(QDir(h->Path(".")).entryList(QDir::Files), QStringList({"KeshCalc.Bin", "previous"}));
  }

 private:
  // The real save dialog, answered as a user does: a bare name typed into its name field
  // in a folder, after choosing its second file type where secondType says so. (The name
  // goes into the field itself: selectFile leaves the field alone once it has the focus,
  // which the dialog gives it when its window becomes active, at a moment of its own.)
  struct TSaveAnswer {
    bool Answered = false;
    bool TimedOut = false;
    QStringList Filters;
    std::optional<QString> Name;
    QString Chosen;
  };
  TSaveAnswer SaveThroughTheRealDialog(const QString& filter, bool secondType) {
    TQtDialogs real;
    TSaveAnswer got;
    TModalDriver<QFileDialog> driver([&](QFileDialog& dialog) {
      got.Filters = dialog.nameFilters();
      if (secondType) {
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        if (!types) return;  // left open: the driver rejects it
        QTest::keyClick(types, Qt::Key_Down);
      }
      dialog.setDirectory(QFileInfo(h->Path("bare")).absolutePath());
      auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
      if (!name) return;
      name->setText("bare");
      QMetaObject::invokeMethod(&dialog, "accept");
    });
    got.Name = real.SaveFile(nullptr, {"Введите имя файла для сохранения", filter, "KCL", {}, &got.Chosen});
    got.Answered = driver.Answered();
    got.TimedOut = driver.TimedOut();
    return got;
  }

 private slots:
  void fileDialogAddsTheDefaultExtension() {
    const TSaveAnswer got = SaveThroughTheRealDialog("KeshCalc Log (*.KCL *.kcl)", false);
    QVERIFY2(got.Answered && !got.TimedOut, "the file dialog did not appear, or did not close after its answer");
    QCOMPARE(got.Name.value_or("<cancelled>"), h->Path("bare.KCL"));
    QCOMPARE(got.Filters, QStringList({"KeshCalc Log (*.KCL *.kcl)"}));
  }

  void fileDialogSecondFilterGivesItsExtensionAndIsReported() {
    const TSaveAnswer got =
        SaveThroughTheRealDialog("KeshCalc Log (*.KCL *.kcl);;CSV (UTF-8) (*.csv *.CSV)", true);
    QVERIFY2(got.Answered && !got.TimedOut, "the file dialog did not appear, or did not close after its answer");
    QCOMPARE(got.Name.value_or("<cancelled>"), h->Path("bare.csv"));
    QCOMPARE(got.Chosen, QString("CSV (UTF-8) (*.csv *.CSV)"));
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestFiles)
#include "tst_files.moc"
