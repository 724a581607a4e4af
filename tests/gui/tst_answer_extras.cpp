// SPDX-License-Identifier: GPL-3.0-or-later
// The answer additions of the main window: "Точные целые", the word and the copy style
// kept in keshcalc.conf, "Копировать ответ" on its shortcut, and the log saved as CSV through
// the save dialog's second filter.
#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>

#include "tests/gui/window_harness.h"

namespace kc {

namespace {

const QString kCsvFilter = "CSV (UTF-8) (*.csv *.CSV)";

}  // namespace

class TestAnswerExtras : public QObject {
  Q_OBJECT
  std::unique_ptr<TWindowHarness> h;

  QString Conf(const QString& key) {
    return QSettings(h->Path("keshcalc.conf"), QSettings::IniFormat).value(key).toString();
  }
  QByteArray Read(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
  }
  // Ctrl+Shift+C typed in the expression field, which leaves it to the window's shortcut.
  void CopyAnswerKey() {
    h->Edit1().setFocus();
    QTest::keyClick(&h->Edit1(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  }

 private slots:
  void init() {
    h = std::make_unique<TWindowHarness>();
    h->Open();
  }
  void cleanup() { h.reset(); }

  void exactIntegersAreStoredAndUsedFromTheNextSubmission() {
    // Valgrind computes extended values in double precision: there the answers' digits
    // are not compared, and the commands and the file still are.
    const bool extended = !qEnvironmentVariableIsSet("KC_UNDER_VALGRIND");
    h->Choose(miHex1);
    QVERIFY(!h->Window().MenuItem(miExactInt1).isChecked());
    h->Submit("2^60");
    if (extended) QCOMPARE(h->LastLine(), QString("2^60=1000000000000BD0h"));
    h->Choose(miExactInt1);
    QVERIFY(h->Window().MenuItem(miExactInt1).isChecked());
    QCOMPARE(Conf("Answer/ExactIntegers"), QString("true"));
    h->Submit("2^60");
    h->Submit("-(2^63)");
    h->Submit("2^64");  // 2^64 and above: the shown decimal text read back
    h->Choose(miDec1);
    h->Submit("2^64-1");
    if (extended)
      QCOMPARE(h->LogLines().mid(1), QStringList({"2^60=1000000000000000h", "-(2^63)=-8000000000000000h",
                                                  "2^64=1000000000000BD00h", "2^64-1=18446744073709551615"}));
    // A new window reads the option back; off again writes false.
    h->Close();
    h->Open();
    QVERIFY(h->Window().MenuItem(miExactInt1).isChecked());
    h->Choose(miExactInt1);
    QVERIFY(!h->Window().MenuItem(miExactInt1).isChecked());
    QCOMPARE(Conf("Answer/ExactIntegers"), QString("false"));
  }

  void wordIsStoredMarkedAndTakenBack() {
    constexpr TMenuItem kWords[] = {miWord8s1,  miWord8u1,  miWord16s1, miWord16u1,
                                    miWord32s1, miWord32u1, miWord64s1, miWord64u1};
    const auto marked = [&] {
      QStringList names;
      for (TMenuItem item : kWords)
        if (h->Window().MenuItem(item).isChecked()) names << h->Window().MenuItem(item).objectName();
      return names;
    };
    QCOMPARE(marked(), QStringList());  // the standard word
    h->Submit("NOT 0");
    h->Choose(miWord8u1);
    h->Submit("NOT 0");
    h->Choose(miWord64u1);  // one mark at a time
    QCOMPARE(marked(), QStringList({"Word64u1"}));
    h->Choose(miHex1);
    h->Submit("NOT 0");
    h->Choose(miWord8s1);
    h->Submit("-1");
    h->Submit("&b10000001 ROL 1");
    QCOMPARE(h->LogLines(), QStringList({"NOT 0=-1", "NOT 0=255", "NOT 0=FFFFFFFFFFFFFFFFh", "-1=FFh",
                                         "&b10000001 ROL 1=3h"}));
    QCOMPARE(Conf("Answer/Word"), QString("8s"));
    // A new window reads it back; the marked word chosen again is the standard word.
    h->Close();
    h->Open();
    QCOMPARE(marked(), QStringList({"Word8s1"}));
    h->Choose(miWord8s1);
    QCOMPARE(marked(), QStringList());
    QCOMPARE(Conf("Answer/Word"), QString("standard"));
    h->Submit("-1");
    QCOMPARE(h->LastLine(), QString("-1=-1h"));
  }

  // Digit groups are for the eye only: the log view shows them, the lines, the copies and
  // the files do not hold them.
  void digitGroupsAreShownNotKept() {
    const QString g = QString(QChar(0x202F));
    const auto shown = [&](int row) { return h->Window().Log()->index(row).data().toString(); };
    h->Submit("2^20");
    QCOMPARE(shown(0), QString("2^20=1048576"));
    h->Choose(miGroupDigits1);
    QVERIFY(h->Window().MenuItem(miGroupDigits1).isChecked());
    QCOMPARE(Conf("Answer/GroupDigits"), QString("true"));
    QCOMPARE(shown(0), "2^20=1" + g + "048" + g + "576");  // a line already there too
    h->Choose(miHex1);
    h->Submit("-(2^32)");
    h->Submit("1/0");
    QCOMPARE(shown(1), "-(2^32)=-1" + g + "0000" + g + "0000h");
    QCOMPARE(shown(2), QString("1/0  [Попытка деления на ноль]"));
    QCOMPARE(h->LogLines(), QStringList({"2^20=1048576", "-(2^32)=-100000000h", "1/0  [Попытка деления на ноль]"}));
    // Copying a line and copying its answer.
    h->ListBox1().SelectRow(0);
    h->ListBox1().setFocus();
    QTest::keyClick(&h->ListBox1(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("2^20=1048576"));
    CopyAnswerKey();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1048576"));
    // The log file.
    h->Dialogs().FileAnswers = {h->Path("grouped.kcl")};
    h->Choose(miN35);
    QVERIFY(!Read(h->Path("grouped.kcl")).contains(g.toUtf8()));
    QVERIFY(Read(h->Path("grouped.kcl")).contains("2^20=1048576"));
    // A new window keeps the option; off again shows the lines as they are.
    h->Close();
    h->Open();
    QVERIFY(h->Window().MenuItem(miGroupDigits1).isChecked());
    h->Choose(miDec1);
    h->Submit("2^20");
    QCOMPARE(shown(0), "2^20=1" + g + "048" + g + "576");
    h->Choose(miGroupDigits1);
    QCOMPARE(shown(0), QString("2^20=1048576"));
    QCOMPARE(Conf("Answer/GroupDigits"), QString("false"));
  }

  void copyAnswerPutsTheAnswerAloneOnTheClipboard_data() {
    QTest::addColumn<int>("styleItem");
    QTest::addColumn<int>("modeItem");
    QTest::addColumn<int>("selected");  // row of the log; -1: none (the last line)
    QTest::addColumn<QString>("copied");
    // The log: 255, 10, 15, then the message line of 1/0.
    QTest::newRow("as shown, last answer line") << int(miCopyShown1) << int(miHex1) << 2 << "Fh";
    QTest::newRow("C hex") << int(miCopyC1) << int(miHex1) << 0 << "0xFF";
    QTest::newRow("C bin") << int(miCopyC1) << int(miBin1) << 1 << "0b1010";
    QTest::newRow("C oct without its space") << int(miCopyC1) << int(miOct1) << 2 << "0o17";
    QTest::newRow("Basic hex") << int(miCopyBasic1) << int(miHex1) << 0 << "&HFF";
    QTest::newRow("Basic oct") << int(miCopyBasic1) << int(miOct1) << 2 << "&O17";
    QTest::newRow("digits hex") << int(miCopyDigits1) << int(miHex1) << 0 << "FF";
    QTest::newRow("C decimal unchanged") << int(miCopyC1) << int(miDec1) << 1 << "10";
    QTest::newRow("Basic in All mode is decimal") << int(miCopyBasic1) << int(miAll1) << 0 << "255";
    QTest::newRow("message line copies nothing") << int(miCopyC1) << int(miHex1) << 3 << "before";
    QTest::newRow("no selection: the last line, a message") << int(miCopyC1) << int(miHex1) << -1
                                                             << "before";
  }
  void copyAnswerPutsTheAnswerAloneOnTheClipboard() {
    QFETCH(int, styleItem);
    QFETCH(int, modeItem);
    QFETCH(int, selected);
    QFETCH(QString, copied);
    h->Choose(TMenuItem(modeItem));
    for (const char* e : {"255", "10", "15", "1/0"}) h->Submit(e);
    h->Choose(TMenuItem(styleItem));
    QVERIFY(h->Window().MenuItem(TMenuItem(styleItem)).isChecked());
    h->ListBox1().SelectRow(selected);
    QGuiApplication::clipboard()->setText("before");
    CopyAnswerKey();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(h->LogLines().size(), 4);  // no message line
  }

  // With "Точные целые" a literal is written from the line's full value (a line of this
  // session), as shown or without a value from its text.
  void copiedLiteralsOfExactIntegers_data() {
    QTest::addColumn<int>("modeItem");
    QTest::addColumn<int>("styleItem");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("loaded");  // the line added as text, without a value
    QTest::addColumn<QString>("copied");
    QTest::newRow("decimal, digits: all of them") << int(miDec1) << int(miCopyDigits1) << true << false
                                                  << "1152921504606846976";
    QTest::newRow("decimal, option off: the text") << int(miDec1) << int(miCopyDigits1) << false << false
                                                   << "1.15292150460685E18";
    QTest::newRow("decimal, as shown: the text") << int(miDec1) << int(miCopyShown1) << true << false
                                                 << "1.15292150460685E18";
    QTest::newRow("hex line from before the option, C") << int(miHex1) << int(miCopyC1) << true << false
                                                        << "0x1000000000000000";
    QTest::newRow("a loaded line: its text") << int(miDec1) << int(miCopyDigits1) << true << true
                                             << "1.15292150460685E18";
  }
  void copiedLiteralsOfExactIntegers() {
    QFETCH(int, modeItem);
    QFETCH(int, styleItem);
    QFETCH(bool, exact);
    QFETCH(bool, loaded);
    QFETCH(QString, copied);
    if (qEnvironmentVariableIsSet("KC_UNDER_VALGRIND")) QSKIP("valgrind computes extended values in double precision");
    h->Choose(TMenuItem(modeItem));
    if (loaded) h->AddLine("2^60=1.15292150460685E18");
    else h->Submit("2^60");  // Hex: 1000000000000BD0h, the option still off
    if (exact) h->Choose(miExactInt1);
    h->Choose(TMenuItem(styleItem));
    QGuiApplication::clipboard()->setText("before");
    CopyAnswerKey();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
  }

  void confThatCannotBeWrittenGivesTheSettingsMessage() {
    // keshcalc.conf is a directory: the option still applies for this session.
    h->Close();
    QVERIFY(QDir().mkdir(h->Path("keshcalc.conf")));
    h->Open();
    h->Choose(miExactInt1);
    QCOMPARE(h->LastLine(), QString("Ошибка при записи файла настроек"));
    h->Choose(miCopyDigits1);
    QCOMPARE(h->LogLines(), QStringList({"Ошибка при записи файла настроек", "Ошибка при записи файла настроек"}));
    QVERIFY(QFileInfo(h->Path("keshcalc.conf")).isDir());
  }

  void copyStyleIsStoredAndTheLastLineIsTheDefault() {
    h->Choose(miCopyBasic1);
    QCOMPARE(Conf("Answer/CopyStyle"), QString("basic"));
    h->Close();
    h->Open();
    for (TMenuItem item : {miCopyShown1, miCopyC1, miCopyBasic1, miCopyDigits1})
      QCOMPARE(h->Window().MenuItem(item).isChecked(), item == miCopyBasic1);
    h->Choose(miBin1);
    h->Submit("5");
    h->ListBox1().SelectRow(-1);
    CopyAnswerKey();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("&B101"));
  }

  void logSavedAsCsvWithTheSecondFilter() {
    for (const QString& l : {QString("max,1=1"), QString("\"q\"  [Неизвестный символ]"), QString("x=日本"),
                             QString("Переменные сохранены")})
      h->AddLine(l);
    const QString name = h->Path("log.csv");
    h->Dialogs().FileAnswers = {name};
    h->Dialogs().FilterAnswers = {kCsvFilter};
    h->Choose(miN35);
    const QByteArray csv = "expression,answer,message\r\n\"max,1\",1,\r\n\"\"\"q\"\"\",,Неизвестный символ\r\n"
                           "x,日本,\r\n,,Переменные сохранены\r\n";
    QCOMPARE(Read(name), csv);
    QCOMPARE(h->LogLines().size(), 4);  // no message on success
    // "Сохранить лог" keeps to the chosen format.
    h->AddLine("1=1");
    h->Choose(miN34);
    QCOMPARE(Read(name), csv + "1,1,\r\n");
    // A name ending in ".csv" is CSV whichever filter was in use.
    h->Dialogs().FileAnswers = {h->Path("typed.CSV")};
    h->Choose(miN35);
    QCOMPARE(Read(h->Path("typed.CSV")), csv + "1,1,\r\n");
  }

  void csvThatCannotBeWrittenKeepsThePreviousFile() {
    QVERIFY(QDir().mkdir(h->Path("dir")));
    h->AddLine("1+1=2");
    h->Dialogs().FileAnswers = {h->Path("dir")};
    h->Dialogs().FilterAnswers = {kCsvFilter};
    h->Choose(miN35);
    QCOMPARE(h->LastLine(), QString("Ошибка при сохранении лога"));
    QCOMPARE(QDir(h->Path(".")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList({"dir", "KeshCalc.Bin"}));
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestAnswerExtras)
#include "tst_answer_extras.moc"
