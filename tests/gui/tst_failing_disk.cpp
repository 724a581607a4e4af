// SPDX-License-Identifier: GPL-3.0-or-later
// The window's saves onto disks that really fail: a read-only tmpfs, a full tmpfs and
// /dev/full (the settings file, keshcalc.conf, the variables and log files, errors.log
// and the session files). Each save ends in its message line and leaves the previous file
// byte for byte; an "errors.log" or a session file that cannot be written never costs the
// log its line. The test program enters a private mount namespace before anything else (it
// must be root).
#include <sys/stat.h>

#include <QApplication>

#include "tests/disk/failing_disk.h"
#include "mainwindow/session_store.h"
#include "tests/gui/window_harness.h"

namespace kc {

class TestFailingDisk : public QObject {
  Q_OBJECT
 public:
  TestFailingDisk(const test::TFailingDisks* disks, QString why) : disks_(disks), why_(std::move(why)) {}

 private:
  const test::TFailingDisks* disks_;
  QString why_;
  std::unique_ptr<TWindowHarness> h;

  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QString Dir(const QString& disk) const {
    return QString::fromStdString(disk == "read-only" ? disks_->ReadOnlyDir : disks_->FullDir);
  }
  QByteArray Old() const { return QByteArray::fromStdString(disks_->OldContents); }

  static void AddDisks() {
    QTest::addColumn<QString>("disk");
    QTest::newRow("read-only") << "read-only";
    QTest::newRow("full") << "full";
  }

 private slots:
  void init() {
    if (!disks_) QSKIP(qPrintable(why_));
    h = std::make_unique<TWindowHarness>();
    h->Open();
  }
  void cleanup() {
    if (h) h->Close();
    h.reset();
  }

  // The settings record ("Cохранить настройки") and an option of keshcalc.conf ("Точные
  // целые"): the save is reported and the file stays as it was.
  void settingsSave_data() {
    QTest::addColumn<QString>("disk");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("file");
    for (const char* disk : {"read-only", "full"}) {
      QTest::addRow("%s, settings record", disk) << disk << int(miC1) << "KeshCalc.Bin";
      QTest::addRow("%s, keshcalc.conf", disk) << disk << int(miExactInt1) << "keshcalc.conf";
    }
  }
  void settingsSave() {
    QFETCH(QString, disk);
    QFETCH(int, item);
    QFETCH(QString, file);
    QDir::setCurrent(Dir(disk));
    h->Choose(TMenuItem(item));
    QCOMPARE(h->LastLine(), QString("Ошибка при записи файла настроек"));
    QCOMPARE(Read(Dir(disk) + "/" + file), Old());
  }

  void variablesSave_data() { AddDisks(); }
  void variablesSave() {
    QFETCH(QString, disk);
    h->Submit("dim x");
    h->Dialogs().FileAnswers.push_back(Dir(disk) + "/vars.KCV");
    h->Choose(miN29);
    QCOMPARE(h->LastLine(), QString("Ошибка при ") + QChar(u'c') + "охранении переменных");
    QCOMPARE(Read(Dir(disk) + "/vars.KCV"), Old());
    QCOMPARE(QDir(Dir(disk)).entryList(QDir::Files | QDir::Hidden).size(), int(std::size(test::kOldFiles)) + (disk == "full"));
  }

  void logSave_data() { AddDisks(); }
  void logSave() {
    QFETCH(QString, disk);
    h->Submit("2+3");
    h->Dialogs().FileAnswers.push_back(Dir(disk) + "/log.KCL");
    h->Choose(miN35);
    QCOMPARE(h->LastLine(), QString("Ошибка при сохранении лога"));
    QCOMPARE(Read(Dir(disk) + "/log.KCL"), Old());
  }

  void errorFileNeverCostsTheLine_data() { AddDisks(); }
  void errorFileNeverCostsTheLine() {
    QFETCH(QString, disk);
    QDir::setCurrent(Dir(disk));
    h->Submit("0/0");
    QCOMPARE(h->LastLine(), QString("0/0  [Неизвестная ошибка в ходе вычисления]"));
    QCOMPARE(Read(Dir(disk) + "/errors.log"), Old());
  }

  // The session files on a failing disk: every line still appears, each file's failure
  // is reported once, and the files on the disk stay as they were.
  void sessionFiles_data() { AddDisks(); }
  void sessionFiles() {
    QFETCH(QString, disk);
    h->Window().KeepSession((Dir(disk) + "/log.KCL").toStdString(), (Dir(disk) + "/vars.KCV").toStdString());
    for (const char* e : {"dim x", "x=1", "x=2", "2+3"}) h->Submit(e);
    const QStringList lines = h->LogLines();
    QCOMPARE(lines.last(), QString("2+3=5"));
    QCOMPARE(lines.count("Ошибка при сохранении лога"), 1);
    QCOMPARE(lines.count(QString("Ошибка при ") + QChar(u'c') + "охранении переменных"), 1);
    QCOMPARE(Read(Dir(disk) + "/log.KCL"), Old());
    QCOMPARE(Read(Dir(disk) + "/vars.KCV"), Old());
  }

  void devFull() {
    h->Submit("dim x");
    h->Dialogs().FileAnswers.push_back("/dev/full");
    h->Choose(miN29);
    QCOMPARE(h->LastLine(), QString("Ошибка при ") + QChar(u'c') + "охранении переменных");
    h->Dialogs().FileAnswers.push_back("/dev/full");
    h->Choose(miN35);
    QCOMPARE(h->LastLine(), QString("Ошибка при сохранении лога"));
    struct stat st {};
    QCOMPARE(::stat("/dev/full", &st), 0);
    QVERIFY2(S_ISCHR(st.st_mode), "the device must never be replaced by a file");
  }
};

}  // namespace kc

int main(int argc, char** argv) {
  kc::test::TFailingDisks disks;
  std::string why;
  const bool mounted = kc::test::MountFailingDisks(disks, why);  // before any thread exists
  int rc = 0;
  {
    QApplication app(argc, argv);
    kc::TestFailingDisk test(mounted ? &disks : nullptr, QString::fromStdString(why));
    rc = QTest::qExec(&test, argc, argv);
    QThreadPool::globalInstance()->waitForDone();  // as in test_main.h
  }
  if (mounted) kc::test::UnmountFailingDisks(disks);
  return rc;
}

#include "tst_failing_disk.moc"
