// SPDX-License-Identifier: GPL-3.0-or-later
// The help and About windows: the help file's lines (found in the current directory
// first), the message when it is missing, the help window's place and text-box size,
// and the About window hidden and shown again, centred only the first time.
#include <sys/stat.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

#include "windows/about.h"
#include "windows/about_picture.h"
#include "windows/help.h"
#include "files/user_folders.h"
#include "widgets/program_language.h"
#include "tests/gui/window_harness.h"

namespace kc {

// Drives the help and About windows through a fresh window harness for each test, with fake
// dialogs that record the messages instead of showing them. A test writes its help files into the
// harness folder first, then builds the window, because the help is read during construction; it
// then chooses menu items or sends keys and checks text, geometry and message count. The program
// language and the user folders are process-wide state, so they are put back for the tests that
// follow.
class TestHelpAbout : public QObject {
  Q_OBJECT
  std::unique_ptr<TWindowHarness> h;

  // Creates the parent folders too, so "data/Help.txt" needs no setup. The file is opened without
  // text mode, which keeps CR and LF bytes exactly as given. A failing QVERIFY here marks the test
  // as failed but returns only from this helper, not from the calling test.
  void Write(const QString& name, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(name).path()));
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
  }
  // Counts only the recorded calls of kind "message"; each comparison adds 1 or 0, so file dialogs
  // would not disturb the total.
  int Messages() {
    int n = 0;
    for (const TFakeDialogs::TCall& c : h->Dialogs().Calls) n += c.Kind == "message";
    return n;
  }
  // The candidates are tried in list order. The bare default name is resolved against the current
  // directory, which these tests need to be the harness folder. The help window goes on using the
  // harness's dialogs after construction, so it must be destroyed before cleanup() drops the
  // harness; a local in the test does that.
  std::unique_ptr<THelpF> Help(QStringList candidates = {"Help.txt"}) {
    return std::make_unique<THelpF>(h->Window(), h->Dialogs(), candidates);
  }
  // A help file with two sections, long enough to scroll, and "Sin" three times.
  std::unique_ptr<THelpF> SectionedHelp() {
    QByteArray text = "Title\n=====\n\nContents\n  1. One\n  2. Two\n\n1. ONE\n------\n";
    for (int i = 0; i < 60; ++i) text += "line " + QByteArray::number(i) + (i == 5 ? " SIN(x)" : "") + "\n";
    text += "\n2. TWO\n------\nsin here\n\n---\n";
    for (int i = 0; i < 60; ++i) text += "more " + QByteArray::number(i) + (i == 50 ? " asin" : "") + "\n";
    Write(h->Path("Help.txt"), text);
    auto help = Help();
    help->resize(500, 300);
    help->show();
    help->activateWindow();
    // Focus and key checks depend on an active window. A failure to activate gives only a warning,
    // which explains a later failed check without ending the test here.
    if (!QTest::qWaitForWindowActive(help.get())) qWarning("the help window did not become active");
    return help;
  }
  // Counts from 0. A plain text document has one block for each line, so the block number is the
  // line number even where a long line wraps on screen.
  static int CursorLine(const THelpF& help) { return help.Memo1()->textCursor().blockNumber(); }

 private slots:
  void init() {
    h = std::make_unique<TWindowHarness>();
    h->Open();
  }
  // Runs after failed tests as well, so a test that stops while English is in effect does not pass
  // that language on to the next one.
  void cleanup() {
    SetProgramLanguage(kRussian);
    h.reset();
  }

  // Falls back to Russian when no English is found, so the tests then fail on the texts they
  // expect rather than on reading an empty optional.
  static TLanguage English() { return FindLanguage("en").value_or(kRussian); }
  // A help window looking, in each language, in the harness folder (in portable use)
  // and then in its "data" folder, as the installed program looks in its own folders.
  std::unique_ptr<THelpF> HelpInLanguages(bool portable) {
    // The folder is captured by value because the window keeps the function and calls it again
    // after a language switch, long after this method has returned.
    const QString data = h->Path("data");
    return std::make_unique<THelpF>(h->Window(), h->Dialogs(), THelpFiles([portable, data](TLanguage lang) {
                                      return HelpFileCandidates(lang, portable, {data});
                                    }));
  }

  // The bytes are Windows-1251. The final CR LF in the first row ends "F1" and adds no empty line
  // after it, while the empty line in the middle is kept.
  void helpFileLinesFillTheTextBox_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QByteArray("\xd1\xef\xf0\xe0\xe2\xea\xe0\r\n\r\nF1\r\n") << "Справка\n\nF1";
    QTest::newRow("LF and CR") << QByteArray("a\nb\rc") << "a\nb\nc";
    QTest::newRow("empty file") << QByteArray() << "";
  }
  void helpFileLinesFillTheTextBox() {
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    Write(h->Path("Help.txt"), file);
    auto help = Help();
    QCOMPARE(help->Memo1()->toPlainText(), text);
    QVERIFY(help->Memo1()->isReadOnly());
    // The empty-file row matters here: a file with nothing in it counts as found and gives an
    // empty text box, not the missing-file message.
    QCOMPARE(Messages(), 0);
    QVERIFY(!help->isVisible());  // created hidden
  }

  void currentDirectoryComesFirst() {
    Write(h->Path("Help.txt"), "here");
    Write(h->Path("data/Help.txt"), "installed");
    QCOMPARE(Help({"Help.txt", h->Path("data/Help.txt")})->Memo1()->toPlainText(), QString("here"));
    QFile::remove(h->Path("Help.txt"));
    // Two candidates fail in a row, the removed file and one in a folder that does not exist, and
    // the search still goes on to the third.
    auto help = Help({"Help.txt", h->Path("missing/Help.txt"), h->Path("data/Help.txt")});
    QCOMPARE(help->Memo1()->toPlainText(), QString("installed"));
    QCOMPARE(help->LoadedFrom(), h->Path("data/Help.txt"));
  }

  // Two rules meet in these rows: a portable Help.txt wins in either language, even over an
  // existing Help.en.txt, and English without its own file falls back to the Russian one with no
  // message.
  void helpIsTheProgramLanguages_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("portableFile");
    QTest::addColumn<bool>("englishFile");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::newRow("Russian") << false << false << true << "Справка" << "data/Help.txt";
    QTest::newRow("English") << true << false << true << "Help" << "data/Help.en.txt";
    QTest::newRow("Russian, a portable Help.txt") << false << true << true << "own" << "Help.txt";
    QTest::newRow("English, a portable Help.txt") << true << true << true << "own" << "Help.txt";
    QTest::newRow("English, no English help: the Russian") << true << false << false << "Справка" << "data/Help.txt";
  }
  void helpIsTheProgramLanguages() {
    QFETCH(bool, english);
    QFETCH(bool, portableFile);
    QFETCH(bool, englishFile);
    QFETCH(QString, text);
    QFETCH(QString, from);
    // The result counts only for the switch to English. For Russian, which cleanup() leaves in
    // effect, any result is accepted.
    QVERIFY(SetProgramLanguage(english ? English() : kRussian) || !english);
    Write(h->Path("data/Help.txt"), "\xd1\xef\xf0\xe0\xe2\xea\xe0");
    if (englishFile) Write(h->Path("data/Help.en.txt"), "Help");
    if (portableFile) Write(h->Path("Help.txt"), "own");
    auto help = HelpInLanguages(true);
    QCOMPARE(help->Memo1()->toPlainText(), text);
    // LoadedFrom gives the candidate as it was listed: the portable name stays relative, while
    // those in "data" are full paths.
    QCOMPARE(help->LoadedFrom(), from == "Help.txt" ? from : h->Path(from));
    QCOMPARE(Messages(), 0);
  }

  void languageSwitchReloadsTheHelp() {
    Write(h->Path("data/Help.txt"), "\xd1\xef\xf0\xe0\xe2\xea\xe0");
    Write(h->Path("data/Help.en.txt"), "Help");
    auto help = HelpInLanguages(false);
    h->Window().SetHelpWindow(help.get());
    h->Choose(miN15);
    QCOMPARE(help->Memo1()->toPlainText(), QString("Справка"));
    SetProgramLanguage(English());
    // The window takes up the new language while events are processed, so each switch is followed
    // by a pass of the event loop before its text or messages are checked.
    QCoreApplication::processEvents();
    QCOMPARE(help->Memo1()->toPlainText(), QString("Help"));
    QCOMPARE(help->LoadedFrom(), h->Path("data/Help.en.txt"));
    QVERIFY(help->isVisible());
    SetProgramLanguage(kRussian);
    QCoreApplication::processEvents();
    QCOMPARE(help->Memo1()->toPlainText(), QString("Справка"));
    // A switch to a language with no help reports it, as at creation.
    QVERIFY(QFile::remove(h->Path("data/Help.txt")));
    // With the Russian file gone, English still loads its own file and adds no message. Only the
    // return to Russian, which has no other file to fall back on, raises the count to 1 and
    // empties the text left from before.
    SetProgramLanguage(English());
    QCoreApplication::processEvents();
    QCOMPARE(Messages(), 0);
    SetProgramLanguage(kRussian);
    QCoreApplication::processEvents();
    QCOMPARE(Messages(), 1);
    QVERIFY(help->Memo1()->toPlainText().isEmpty());
  }

  void currentDirectoryIsLookedInOnlyInPortableUse_data() {
    QTest::addColumn<bool>("portable");
    QTest::newRow("portable use") << true;
    QTest::newRow("per-user folders (a start from the desktop menu)") << false;
  }
  void currentDirectoryIsLookedInOnlyInPortableUse() {
    QFETCH(bool, portable);
    SetUserFolders({portable ? "" : "/cfg/keshcalc", portable ? "" : "/st/keshcalc", portable});
    const QStringList names = HelpFileCandidates();
    // The folders are reset before the first check, because a failing QCOMPARE leaves the test at
    // once and would pass them on to later tests.
    SetUserFolders({});
    QCOMPARE(names.contains("Help.txt"), portable);
    QCOMPARE(names.first() == "Help.txt", portable);
    // In portable use the bare "Help.txt" comes first and is skipped here; the remaining names
    // must be absolute, so none of them depends on where the program was started.
    for (const QString& name : names.mid(portable ? 1 : 0)) QVERIFY2(QDir::isAbsolutePath(name), qPrintable(name));
  }

  void missingHelpFileIsReportedOnceAtCreation() {
    QVERIFY(QDir().mkdir(h->Path("Help.txt")));  // a directory cannot be read as the file either
    // Nor a pipe (whose open would wait for a writer) or an endless device.
    QVERIFY(::mkfifo(QFile::encodeName(h->Path("pipe.txt")).constData(), 0600) == 0);
    auto help = Help({"Help.txt", h->Path("pipe.txt"), "/dev/zero", h->Path("nowhere/Help.txt")});
    // Four candidates fail but only one message appears, as the report is made for the whole
    // search and not for each name.
    QCOMPARE(Messages(), 1);
    const TFakeDialogs::TCall& call = h->Dialogs().Calls.last();
    QCOMPARE(call.Caption, QString("KeshCalc"));
    QCOMPARE(call.Text, QString("Файл справки не найден, либо поврежден"));
    h->Window().SetHelpWindow(help.get());
    h->Choose(miN15);
    QVERIFY(help->isVisible());
    QVERIFY(help->Memo1()->toPlainText().isEmpty());
    help->hide();
    // Showing the window again does not repeat the search's message: the count stays at 1 after
    // two openings.
    h->Choose(miN15);
    QCOMPARE(Messages(), 1);
  }

  void helpOpensAtTheMainWindowEachTimeItIsShown() {
    auto help = Help();
    h->Window().SetHelpWindow(help.get());
    h->Window().move(100, 50);
    h->Choose(miN15);
    // The help window's frame starts 24 pixels below the top left corner of the main window's
    // frame. The expected place is taken from the actual frame, so it holds even if the window
    // manager shifts the main window.
    QCOMPARE(help->frameGeometry().topLeft(), h->Window().frameGeometry().topLeft() + QPoint(0, 24));
    help->move(300, 300);
    h->Choose(miN15);  // already shown: not placed again
    QCOMPARE(help->frameGeometry().topLeft(), QPoint(300, 300));
    help->close();  // hidden, not destroyed
    h->Window().move(140, 90);
    h->Choose(miN15);
    QCOMPARE(help->frameGeometry().topLeft(), h->Window().frameGeometry().topLeft() + QPoint(0, 24));
  }

  // The sizes are those of the whole window with its frame. The text box starts at (8, 8) and is
  // 25 narrower and 45 lower than the window: 600 x 400 gives 575 x 355. Where that would go below
  // zero, as with 20 x 30, the size stops at 0.
  void helpTextBoxFollowsTheWindowSize_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("memo");
    QTest::newRow("600 x 400") << QSize(600, 400) << QRect(8, 8, 575, 355);
    QTest::newRow("design size") << QSize(425, 268) << QRect(8, 8, 400, 223);
    QTest::newRow("smaller than the margins") << QSize(20, 30) << QRect(8, 8, 0, 0);
  }
  void helpTextBoxFollowsTheWindowSize() {
    QFETCH(QSize, window);
    QFETCH(QRect, memo);
    auto help = Help();
    help->show();
    help->setMinimumSize(1, 1);
    // resize() sets the size without the frame, so the frame's share is subtracted to make the
    // outer size equal the one in the row.
    help->resize(window - (help->frameGeometry().size() - help->size()));
    QCOMPARE(help->frameGeometry().size(), window);
    QCOMPARE(help->Memo1()->geometry(), memo);
  }

  void contentsListsTheHeadingsAndJumpsToThem() {
    auto help = SectionedHelp();
    QListWidget& contents = *help->Contents();
    QVERIFY(contents.isVisible());
    QCOMPARE(contents.count(), 2);  // not the title (=====) nor a "---" under an empty line
    QCOMPARE(contents.item(0)->text(), QString("1. ONE"));
    QCOMPARE(contents.item(1)->text(), QString("2. TWO"));
    QVERIFY(contents.geometry().right() < help->Memo1()->geometry().left());
    QPlainTextEdit& memo = *help->Memo1();
    for (int row : {1, 0}) {
      contents.setFocus();
      contents.setCurrentRow(row);
      QTest::keyClick(&contents, Qt::Key_Return);
      const int line = row == 0 ? 7 : 70;
      QCOMPARE(CursorLine(*help), line);
      QCOMPARE(memo.document()->findBlockByNumber(line).text(), contents.item(row)->text());
      // The heading is the top line of the text box, not just somewhere in view.
      QVERIFY(memo.cursorRect().top() < memo.fontMetrics().height());
    }
  }

  void contentsAreHiddenForATextWithoutHeadings() {
    Write(h->Path("Help.txt"), "plain\ntext\n");
    auto help = Help();
    help->show();
    QVERIFY(!help->Contents()->isVisible());
    // Without headings the text box takes the left margin of 8, where the list would otherwise
    // stand.
    QCOMPARE(help->Memo1()->geometry().left(), 8);
  }

  void findMovesBetweenHitsIgnoringCase() {
    auto help = SectionedHelp();
    QPlainTextEdit& memo = *help->Memo1();
    QVERIFY(!help->FindField()->isVisible());
    QTest::keyClick(&memo, Qt::Key_F, Qt::ControlModifier);
    QLineEdit& find = *help->FindField();
    QVERIFY(find.isVisible());
    QVERIFY(find.hasFocus());
    QTest::keyClicks(&find, "si");  // typing finds the first hit and keeps it while it still fits
    QCOMPARE(CursorLine(*help), 14);
    QTest::keyClicks(&find, "n");
    QCOMPARE(CursorLine(*help), 14);
    QCOMPARE(memo.textCursor().selectedText(), QString("SIN"));
    QCOMPARE(memo.extraSelections().size(), 1);
    // The focus is in the find field at this point, so the hit is marked by an extra selection in
    // the active highlight colour, not left to the look of a text box without focus.
    QCOMPARE(memo.extraSelections()[0].format.background().color(), help->palette().color(QPalette::Active, QPalette::Highlight));
    QTest::keyClick(&find, Qt::Key_F3);
    QCOMPARE(CursorLine(*help), 72);
    QCOMPARE(memo.textCursor().selectedText(), QString("sin"));
    QTest::keyClick(&memo, Qt::Key_F3);  // from the text box too
    QCOMPARE(CursorLine(*help), 125);
    QCOMPARE(memo.textCursor().selectedText(), QString("sin"));  // in "asin"
    QTest::keyClick(&find, Qt::Key_F3);  // round the end
    QCOMPARE(CursorLine(*help), 14);
    QTest::keyClick(&find, Qt::Key_F3, Qt::ShiftModifier);  // round the start, backwards
    QCOMPARE(CursorLine(*help), 125);
    QTest::keyClick(&find, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(CursorLine(*help), 72);
    QVERIFY(help->FindState()->text().isEmpty());

    QTest::keyClicks(&find, "q");  // "sinq"
    QCOMPARE(help->FindState()->text(), QString("Не найдено"));
    QVERIFY(memo.extraSelections().isEmpty());
    QTest::keyClick(&find, Qt::Key_Backspace);
    QTest::keyClick(&find, Qt::Key_F3);
    QVERIFY(help->FindState()->text().isEmpty());
    QCOMPARE(CursorLine(*help), 125);
  }

  void escapeClosesTheFindFieldBeforeTheWindow() {
    auto help = SectionedHelp();
    QTest::keyClick(help->Memo1(), Qt::Key_F, Qt::ControlModifier);
    QLineEdit& find = *help->FindField();
    QTest::keyClicks(&find, "one");
    QTest::keyClick(&find, Qt::Key_Escape);
    QVERIFY(!find.isVisible());
    QVERIFY(help->isVisible());
    QVERIFY(help->Memo1()->extraSelections().isEmpty());
    // With the find field gone, the text box again reaches down as far as the contents list.
    QCOMPARE(help->Memo1()->geometry().bottom(), help->Contents()->geometry().bottom());
    QTest::keyClick(help->Memo1(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
  }

  void aboutHidesAndShowsTheSameWindow() {
    // The window lives on the stack, so closing it may only hide it; deletion on close would
    // destroy an object that this scope still owns.
    TAboutF about;
    h->Window().SetAboutWindow(&about);
    h->Choose(miN16);
    QVERIFY(about.isVisible());
    QCOMPARE(about.windowTitle(), QString("О KeshCalc"));
    QCOMPARE(about.size(), QSize(290, 370));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(about.frameGeometry().center(), screen.center());  // centred the first time
    // No modal widget is active, so the main window stays usable while About is open.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    about.move(20, 30);
    QTest::mouseClick(about.Button1(), Qt::LeftButton);  // "Закрыть"
    QVERIFY(!about.isVisible());
    h->Choose(miN16);
    QVERIFY(about.isVisible());
    QCOMPARE(about.frameGeometry().topLeft(), QPoint(20, 30));  // where it was hidden
    about.close();  // the close box: hidden as well
    QVERIFY(!about.isVisible());
    // Without WA_QuitOnClose, this window does not count when Qt decides whether the last window
    // has closed and the program should end.
    QVERIFY(!about.testAttribute(Qt::WA_DeleteOnClose) && !about.testAttribute(Qt::WA_QuitOnClose));
  }

  void aboutHoldsItsTextsAndPicture() {
    TAboutF about;
    const auto text = [&](const char* name) { return about.findChild<QLabel*>(name)->text(); };
    // The release and the width of this build's addresses.
    QCOMPARE(about.findChild<QGroupBox*>("GroupBox1")->title(), QString("KeshCalc 2.0, %1-bit").arg(QSysInfo::WordSize));
    QCOMPARE(about.findChild<QGroupBox*>("GroupBox2")->title(), QString("Автор"));
    QVERIFY(text("Label2").startsWith("Данная версия программы находится в разработке."));
    for (const char* name : {"Label1", "Label3", "Label4", "Label5", "Label6", "Label7"}) QVERIFY(!text(name).isEmpty());
    QCOMPARE(about.Button1()->text(), QString("Закрыть"));
    // The tracker and the homepage with their addresses, as links.
    const auto shown = [&](const char* name) {
      // Turns the label's markup into the text a reader sees and drops the zero-width spaces,
      // which would otherwise split an address and make the comparison fail.
      QTextDocument doc;
      doc.setHtml(text(name));
      return doc.toPlainText().remove(QChar(0x200B));
    };
    QVERIFY(shown("Label5").contains("трекер задач проекта: https://github.com/keshcalc/keshcalc/issues"));
    QVERIFY(text("Label5").contains("href=\"https://github.com/keshcalc/keshcalc/issues\""));
    QCOMPARE(shown("Label6"), QString("https://keshcalc.github.io/"));
    QVERIFY(about.findChild<QLabel*>("Label6")->openExternalLinks());
    QCOMPARE(about.Image1()->geometry(), QRect(8, 16, 81, 201));
    const QImage picture = AbacusPicture();
    QCOMPARE(picture.size(), QSize(81, 201));
    QCOMPARE(picture.format(), QImage::Format_Indexed8);
    QCOMPARE(picture.colorCount(), 16);
    // The palette size alone says nothing about the pixels, so the colour indexes in use are
    // collected; at least 8 of the 16 must occur, which a blank picture would not reach.
    // pixelIndex() needs the indexed format checked above.
    QSet<int> used;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) used.insert(picture.pixelIndex(x, y));
    QVERIFY(used.size() >= 8);
  }
};

}  // namespace kc

// The test class is declared in a .cpp file, so the code that moc generates for its slots has to
// be included at the end, after the class is complete.
KC_TEST_MAIN(kc::TestHelpAbout)
#include "tst_helpabout.moc"
