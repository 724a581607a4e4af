// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file and the main window: first start, damaged and short files, a file
// with every field set, write failures, saving at close and on command, maximized
// placements, the reset question and placements off every screen.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QScreen>

#include "files/settings_file.h"
#include "tests/files/settings_fixtures.h"
#include "files/user_folders.h"
#include "engine/engine_internal.h"
#include "tests/gui/window_harness.h"

namespace kc {

using fixtures::kCustom;
using fixtures::kDefaults;

class TestSettings : public QObject {
  Q_OBJECT
  std::unique_ptr<TWindowHarness> h;

  static QByteArray Bytes(const TSettingsImage& img) {
    return QByteArray(reinterpret_cast<const char*>(img.data()), qsizetype(img.size()));
  }
  QByteArray ReadFile() {
    QFile f(h->Path("KeshCalc.Bin"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void WriteFile(const QByteArray& bytes) {
    QFile f(h->Path("KeshCalc.Bin"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
  }
  // The checked items (CopyShown1 is keshcalc.conf's default copy style, not the record's).
  QStringList CheckedItems() {
    QStringList checked;
    for (QAction* a : h->Window().findChildren<QAction*>())
      if (a->isChecked()) checked << a->objectName();
    checked.sort();
    return checked;
  }
  static TSettingsImage Patched(TSettingsImage img, std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
    for (auto [at, value] : bytes) img[at] = value;
    return img;
  }
  // The record a first start writes over img: the defaults' placements where the windows
  // will be on the 800 x 800 offscreen screen, the main window centred (200, 300), the
  // variables panel against its right side (600, 300) and the button panel under it
  // (200, 500); not the defaults' (0, 0), (400, 0) and (0, 200).
  static TSettingsImage FirstStart(TSettingsImage img) {
    for (auto [at, value] : {std::pair<size_t, int32_t>{122, 300}, {126, 200}, {139, 300}, {143, 600}, {156, 500},
                             {160, 200}})
      for (size_t i = 0; i < 4; ++i) img[at + i] = uint8_t(uint32_t(value) >> (8 * i));
    return img;
  }

 private slots:
  void init() { h = std::make_unique<TWindowHarness>(); }
  void cleanup() { h.reset(); }

  void firstStartWritesTheDefaults() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
    TKCalc& w = h->Open();
    QCOMPARE(ReadFile(), Bytes(FirstStart(kDefaults)));
    QCOMPARE(w.frameGeometry().size(), QSize(400, 200));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(w.frameGeometry().topLeft(), QPoint((screen.width() - 400) / 2, (screen.height() - 200) / 2));
    QCOMPARE(CheckedItems(), QStringList({"CopyShown1", "Dec1", "KeepSession1", "LanguageSystem1", "N10", "N13"}));
    QCOMPARE(w.windowTitle(), QString("KeshCalc"));
    QVERIFY(h->LogLines().isEmpty());
    QVERIFY(h->Edit1().hasFocus());
  }

  void shortFileCountsAsMissing_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("empty") << QByteArray() << Bytes(FirstStart(kDefaults));
    QTest::newRow("183 zero bytes") << QByteArray(183, '\0') << Bytes(FirstStart(kDefaults));
    // The bytes that were read stay in the reserved places and after the face names.
    TSettingsImage kept = kDefaults;
    for (size_t font : {0, 55}) {
      for (size_t i : {4, 5, 6, 7, 45, 46, 47, 48, 49}) kept[font + i] = kCustom[font + i];
      for (size_t i = 13 + 13; i < 13 + 32; ++i) kept[font + i] = kCustom[font + i];
    }
    QTest::newRow("183 bytes of a full file") << Bytes(kCustom).left(183) << Bytes(FirstStart(kept));
  }
  void shortFileCountsAsMissing() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, written);
    WriteFile(file);
    h->Open();
    QCOMPARE(ReadFile(), written);
    QCOMPARE(CheckedItems(), QStringList({"CopyShown1", "Dec1", "KeepSession1", "LanguageSystem1", "N10", "N13"}));
  }

  void fullFileIsAppliedAndSavedBack() {
    // kCustom, with the input font's size at odds with its height, and the main window
    // not maximized at a place on the screen (whole on the 800-pixel-wide screen: one
    // partly off would be moved on).
    const TSettingsImage file = Patched(kCustom, {{50, 30}, {122 + 16, 0},  // Size 30, not maximized
                                                  {122, 40}, {123, 0}, {124, 0}, {125, 0},     // Y 40
                                                  {126, 0}, {127, 0}, {128, 0}, {129, 0}});  // X 0
    WriteFile(Bytes(file));
    TKCalc& w = h->Open();
    QCOMPARE(w.frameGeometry(), QRect(0, 40, 800, 300));  // not re-centred
    const QFont input = h->Edit1().font();
    QCOMPARE(input.family(), QString("Arial"));
    QCOMPARE(input.pixelSize(), 16);  // the height decides over the size
    QVERIFY(input.bold() && input.italic() && !input.underline());
    const QFont log = h->ListBox1().font();
    QCOMPARE(log.family(), QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
    QVERIFY(log.underline() && log.strikeOut() && !log.bold());
    QCOMPARE(h->Edit1().palette().color(QPalette::Text), QColor(0x11, 0x22, 0x33));
    QCOMPARE(h->Edit1().palette().color(QPalette::Base), QColor(0, 0, 255));
    QCOMPARE(h->ListBox1().palette().color(QPalette::Base), QColor(0, 255, 0));
    QCOMPARE(h->ListBox1().palette().color(QPalette::Text), QGuiApplication::palette().color(QPalette::Text));
    QCOMPARE(w.palette().color(QPalette::Window), QGuiApplication::palette().color(QPalette::Button));
    QCOMPARE(CheckedItems(), QStringList({"CopyShown1", "KeepSession1", "LanguageSystem1", "N12", "N13", "N18", "N31", "N37", "N38", "N42", "N9",
                                           "UserBase"}));
    QCOMPARE(CoreOf(h->Engine()).UserBase, 7);
    QCOMPARE(h->ListBox1().y(), h->Edit1().y() + h->Edit1().height() + 5);
    h->Close();  // AutoSaveSettings is on
    // Written back as read, but for the sizes and heights the fonts now have.
    const QByteArray saved = ReadFile();
    QCOMPARE(saved.size(), 184);
    TCalcSettings back{};
    LoadSettingsImage(back, reinterpret_cast<const uint8_t*>(saved.data()), 184);
    QCOMPARE(back.InputFont.Size, 12);
    QCOMPARE(back.InputFont.Height, -16);
    QVERIFY(back.LogFont.Height < 0);
    TSettingsImage expected = file;
    expected[50] = 12;
    // The panels' sizes (4 x 3 and 6 x 5) were raised to their minimums (120 x 100 and
    // 311 x 232); the button panel lay off every screen and was moved to its corner.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (auto [at, value] : {std::pair<size_t, int>{147, 100}, {151, 120}, {164, 232}, {168, 311},
                             {156, area.bottom() + 1 - 232}, {160, area.right() + 1 - 311}})
      for (size_t i = 0; i < 4; ++i) expected[at + i] = uint8_t(uint32_t(value) >> (8 * i));
    const TSettingsImage savedImg = SettingsToImage(back);
    for (size_t i = 55 + 8; i < 55 + 12; ++i) expected[i] = savedImg[i];    // log font height
    for (size_t i = 55 + 50; i < 55 + 54; ++i) expected[i] = savedImg[i];  // log font size
    for (size_t i = 0; i < expected.size(); ++i) QVERIFY2(uint8_t(saved[qsizetype(i)]) == expected[i], qPrintable(QString("byte %1").arg(i)));
  }

  void longerFileGivesItsFirst184Bytes() {
    WriteFile(Bytes(kDefaults) + QByteArray(16, '\x7F'));
    h->Open();
    QVERIFY(h->LogLines().isEmpty());
    h->Choose(miC1);
    QCOMPARE(ReadFile().size(), 184);
  }

  void writeFailureIsALogLineAndChangesNothing() {
    QVERIFY(QDir(h->Path("")).mkdir("KeshCalc.Bin"));  // cannot be replaced by a file
    h->Open();
    QCOMPARE(h->LogLines(), QStringList{"Ошибка при записи файла настроек"});
    QCOMPARE(h->Settings().AnswerBase, 2);
    QVERIFY(h->Settings().AutoSaveSettings);
    h->Choose(miC1);
    QCOMPARE(h->LogLines().size(), 2);
    QCOMPARE(h->LastLine(), QString("Ошибка при записи файла настроек"));
    QCOMPARE(h->Settings().AnswerBase, 2);
    QVERIFY(QFileInfo(h->Path("KeshCalc.Bin")).isDir());
    QCOMPARE(QDir(h->Path("")).entryList(QDir::Files), QStringList());  // no stray temporary file
  }

  void closingSavesOnlyWithAutoSave_data() {
    QTest::addColumn<bool>("autoSave");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
  }
  void closingSavesOnlyWithAutoSave() {
    QFETCH(bool, autoSave);
    WriteFile(Bytes(Patched(kDefaults, {{175, uint8_t(autoSave)}})));
    const QByteArray before = ReadFile();
    h->Open().move(50, 60);
    h->Settings().AnswerBase = 3;
    h->Close();
    const QByteArray after = ReadFile();
    if (!autoSave) {
      QCOMPARE(after, before);
      return;
    }
    TCalcSettings s{};
    LoadSettingsImage(s, reinterpret_cast<const uint8_t*>(after.data()), size_t(after.size()));
    QCOMPARE(QRect(s.MainPlacement.X, s.MainPlacement.Y, s.MainPlacement.Width, s.MainPlacement.Height),
             QRect(50, 60, 400, 200));
    QCOMPARE(s.AnswerBase, 3);
  }

  void maximizedKeepsTheNormalPlacement() {
    h->Open().move(30, 40);
    h->Choose(miC1);  // captures the normal placement
    h->Window().showMaximized();
    QTRY_VERIFY(h->Window().isMaximized());
    h->Close();
    TCalcSettings s{};
    const QByteArray saved = ReadFile();
    LoadSettingsImage(s, reinterpret_cast<const uint8_t*>(saved.data()), size_t(saved.size()));
    QVERIFY(s.MainPlacement.Maximized);
    QCOMPARE(QRect(s.MainPlacement.X, s.MainPlacement.Y, s.MainPlacement.Width, s.MainPlacement.Height),
             QRect(30, 40, 400, 200));
    // The next start opens maximized; restoring returns to the normal placement.
    TKCalc& w = h->Open();
    QVERIFY(w.isMaximized());
    w.showNormal();
    QTRY_COMPARE(w.frameGeometry(), QRect(30, 40, 400, 200));
  }

  void resetAsksThenDeletesTheFile_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("fileAfterClose");
    QTest::newRow("yes, auto-save on: written again at close") << true << true << true;
    QTest::newRow("yes, auto-save off: gone") << true << false << false;
    QTest::newRow("no") << false << false << true;
  }
  void resetAsksThenDeletesTheFile() {
    QFETCH(bool, yes);
    QFETCH(bool, autoSave);
    QFETCH(bool, fileAfterClose);
    h->Open();
    h->Settings().AutoSaveSettings = autoSave;
    h->Dialogs().QuestionAnswers.push_back(yes);
    h->Choose(miN40);
    QCOMPARE(h->Dialogs().Calls.size(), 1);
    QCOMPARE(h->Dialogs().Calls[0].Kind, QString("question"));
    QCOMPARE(h->Dialogs().Calls[0].Caption, QString("KeshCalc"));
    QCOMPARE(h->Dialogs().Calls[0].Text, QString("Вы уверены?"));
    QCOMPARE(QFile::exists(h->Path("KeshCalc.Bin")), !yes);
    QCOMPARE(h->Settings().AutoSaveSettings, autoSave);  // nothing else changes
    QVERIFY(h->LogLines().isEmpty());
    h->Close();
    QCOMPARE(QFile::exists(h->Path("KeshCalc.Bin")), fileAfterClose);
  }

  void resetInPortableUseKeepsTheFolderPortable() {
    SetUserFolders({{}, {}, true});  // the current folder holds the settings
    h->Open();
    h->Settings().AutoSaveSettings = false;
    h->Dialogs().QuestionAnswers.push_back(true);
    h->Choose(miN40);
    h->Close();
    // Emptied, not deleted: the folder is still one for portable use, and the next start
    // there builds the defaults.
    QCOMPARE(QFileInfo(h->Path("KeshCalc.Bin")).size(), 0);
    QVERIFY(IsPortableFolder(QFile::encodeName(h->Path("")).constData(), nullptr));
    h->Open();
    QCOMPARE(QFileInfo(h->Path("KeshCalc.Bin")).size(), 184);
    QVERIFY(h->Settings().AutoSaveSettings);
    SetUserFolders({});
  }

  // The folders' names are bytes: a home folder whose name is no valid text still has its
  // settings written there and deleted by the reset, and no other folder is made.
  void resetInAFolderWhoseNameIsNoText() {
    const std::string home = h->Path("home").toStdString() + "\xff\xfe";
    SetUserFolders(ChooseUserFolders(false, home.c_str(), nullptr, nullptr));
    struct TBack {
      ~TBack() { SetUserFolders({}); }
    } back;
    const std::string file = home + "/.config/keshcalc/KeshCalc.Bin";
    h->Open();
    h->Settings().AutoSaveSettings = false;
    QVERIFY(WriteSettingsFile(h->Settings()));
    QVERIFY(::access(file.c_str(), F_OK) == 0);
    h->Dialogs().QuestionAnswers.push_back(true);
    h->Choose(miN40);
    QVERIFY(::access(file.c_str(), F_OK) != 0);
    // The only folder made is the one named (the toolkit cannot even list it).
    std::vector<std::string> folders;
    for (const auto& e : std::filesystem::directory_iterator(h->Path(".").toStdString()))
      if (e.is_directory()) folders.push_back(e.path().filename().string());
    QCOMPARE(folders, std::vector<std::string>{"home\xff\xfe"});
    std::filesystem::remove_all(home);
  }

  void resetWithoutAFileIsSilent() {
    h->Open();
    QVERIFY(QFile::remove(h->Path("KeshCalc.Bin")));
    h->Dialogs().QuestionAnswers.push_back(true);
    h->Choose(miN40);
    QVERIFY(h->LogLines().isEmpty());
  }

  // Records no window could use: all zero, sizes far beyond the screen with unreadable
  // font heights, random bytes. The window comes up visible within the screen, the
  // fonts readable, and the mended record is in the file at once.
  void unusableRecordsGiveAUsableWindow_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("all zero") << QByteArray(184, '\0');
    TSettingsImage huge = kDefaults;
    for (size_t at : {130, 134, 147, 151, 164, 168}) huge[at + 1] = 0x86, huge[at + 2] = 0x01;  // 100000
    for (size_t font : {0, 55}) huge[font + 8] = 0x18, huge[font + 9] = 0xFC;  // height -1000
    QTest::newRow("huge sizes and fonts") << Bytes(huge);
    std::mt19937 random(184);
    for (int i = 0; i < 4; ++i) {
      QByteArray bytes(184, '\0');
      for (char& b : bytes) b = char(random());
      QTest::newRow(qPrintable(QString("random %1").arg(i))) << bytes;
    }
  }
  void unusableRecordsGiveAUsableWindow() {
    QFETCH(QByteArray, file);
    WriteFile(file);
    TKCalc& w = h->Open();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(w.isVisible());
    QVERIFY(w.isMaximized() || area.intersects(w.frameGeometry()));
    QVERIFY(w.width() >= 200 - 20 && w.frameGeometry().width() <= area.width());
    QVERIFY(w.frameGeometry().height() <= area.height());
    for (QWidget* field : {static_cast<QWidget*>(&h->Edit1()), static_cast<QWidget*>(&h->ListBox1())}) {
      const int pixels = field->font().pixelSize();
      QVERIFY2(pixels >= 6 && pixels <= 200, qPrintable(QString::number(pixels)));
    }
    TCalcSettings saved{};
    const QByteArray written = ReadFile();
    QCOMPARE(written.size(), 184);
    LoadSettingsImage(saved, reinterpret_cast<const uint8_t*>(written.data()), 184);
    for (const TFormPlacement* p : {&saved.MainPlacement, &saved.VarPanelPlacement, &saved.ButtonPanelPlacement}) {
      QVERIFY(p->Width >= 120 && p->Width <= area.width());
      QVERIFY(p->Height >= 100 && p->Height <= area.height());
    }
    for (const TFontSettings* f : {&saved.InputFont, &saved.LogFont}) QVERIFY(std::abs(f->Height) <= 200);
  }

  // A settings file that exists but cannot be read (here a pipe) is never written over:
  // the defaults are in effect, one line says so, a save is refused.
  void unreadableFileIsNeverWrittenOver() {
    QVERIFY(::mkfifo(QFile::encodeName(h->Path("KeshCalc.Bin")).constData(), 0600) == 0);
    h->Open();
    QCOMPARE(h->LogLines(), QStringList{"Ошибка при чтении файла настроек: используются настройки по умолчанию"});
    QCOMPARE(h->Settings().AnswerBase, 2);
    h->Choose(miC1);
    QCOMPARE(h->LastLine(), QString("Ошибка при записи файла настроек"));
    h->Close();
    struct stat st{};
    QVERIFY(::stat(QFile::encodeName(h->Path("KeshCalc.Bin")).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
  }

  // In a folder others may write to (portable use), the names of the program's own
  // files may have been planted: a link to a file of the user's, or another user's file.
  // Neither is ever written, opened for writing or appended to, and the log says which
  // file was refused (errors.log once a run).
  void plantedOwnFilesAreRefused_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("link");
    QTest::addColumn<int>("item");       // chosen after the start (-1: none)
    QTest::addColumn<QString>("typed");  // submitted twice ("": nothing)
    for (const bool link : {true, false}) {
      const char* how = link ? "link" : "another user's file";
      QTest::addRow("KeshCalc.Bin, %s", how) << "KeshCalc.Bin" << link << int(miC1) << "";
      QTest::addRow("KeshCalc.Bin reset, %s", how) << "KeshCalc.Bin" << link << int(miN40) << "";
      QTest::addRow("keshcalc.conf, %s", how) << "keshcalc.conf" << link << int(miExactInt1) << "";
      QTest::addRow("errors.log, %s", how) << "errors.log" << link << -1 << "0/0";
    }
  }
  void plantedOwnFilesAreRefused() {
    QFETCH(QString, file);
    QFETCH(bool, link);
    QFETCH(int, item);
    QFETCH(QString, typed);
    QTemporaryDir home;
    const QByteArray victim = QFile::encodeName(home.filePath("notes.txt"));
    const QByteArray planted = QFile::encodeName(h->Path(file));
    const QByteArray notes = "the user's notes";
    {
      QFile f(link ? QString::fromLocal8Bit(victim) : h->Path(file));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(notes);
    }
    if (link) QCOMPARE(::symlink(victim.constData(), planted.constData()), 0);
    else if (::chown(planted.constData(), ::geteuid() + 1, ::getegid()) != 0) QSKIP("another user's file needs root");
    SetUserFolders({{}, {}, true});
    h->Open();
    const QString refused = "Файл " + file + " не записан: это ссылка или чужой файл";
    if (file == "KeshCalc.Bin") QCOMPARE(h->LogLines(), QStringList{refused});  // the defaults, at the start
    h->Dialogs().QuestionAnswers.push_back(true);
    if (item >= 0) h->Choose(TMenuItem(item));
    if (item >= 0 && item != miN40) QCOMPARE(h->LastLine(), refused);
    if (!typed.isEmpty()) {
      h->Submit(typed);
      h->Submit(typed);
      QCOMPARE(h->LogLines().count(refused), 1);
      QCOMPARE(h->LastLine(), QString("0/0  [Неизвестная ошибка в ходе вычисления]"));
    }
    h->Close();
    SetUserFolders({});
    QFile written(link ? QString::fromLocal8Bit(victim) : h->Path(file));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), notes);
    struct stat st{};
    QCOMPARE(::lstat(planted.constData(), &st), 0);
    QCOMPARE(S_ISLNK(st.st_mode), link);
  }

  void placementOffEveryScreenIsMovedOntoThePrimary() {
    // Main window 400 x 200 at X 5000, Y 5000; the variables panel stays on screen.
    WriteFile(Bytes(Patched(kDefaults, {{122, 0x88}, {123, 0x13}, {126, 0x88}, {127, 0x13}})));
    TKCalc& w = h->Open();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(w.frameGeometry(), QRect(area.right() + 1 - 400, area.bottom() + 1 - 200, 400, 200));
    QCOMPARE(h->Settings().VarPanelPlacement.X, 400);
    h->Close();
    QCOMPARE(ReadFile().size(), 184);
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestSettings)
#include "tst_settings.moc"
