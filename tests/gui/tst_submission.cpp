// SPDX-License-Identifier: GPL-3.0-or-later
// Submitting expressions in the real window: the answer and message lines of every
// answer mode, the caption, the selection after a submission, chain calculation,
// "errors.log", and the typing limit of the field.
#include <QClipboard>
#include <QGuiApplication>

#include "engine/cp1251.h"
#include "tests/gui/window_harness.h"

namespace kc {

// Counts what the window asks of the variables panel.
struct TPanelProbe final : IVarPanel {
  // Refills and repaints are counted separately, so a test can tell a submission that ended
  // between the two from one that did both.
  int Updates = 0;
  int Repaints = 0;
  void UpdateIt() override { ++Updates; }
  void Repaint() override { ++Repaints; }
  QWidget* Window() override { return nullptr; }
};

// Qt Test runs each private slot as a test, once per row of its _data function, with init() before
// and cleanup() after every run. Each row therefore works on a harness of its own.
class TestSubmission : public QObject {
  Q_OBJECT
  std::unique_ptr<TWindowHarness> h;

  // Reads raw bytes without QIODevice::Text, so CR LF pairs stay visible to the comparison. A file
  // that can't be opened and an empty one both give an empty array.
  QByteArray ReadErrorLog() {
    QFile f(h->Path("errors.log"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Gives the expected bytes of "errors.log", which holds Windows-1251: a letter such as "ф" takes
  // one byte there, not the two of UTF-8.
  static QByteArray Cp1251(const QString& s) { return QByteArray::fromStdString(Utf8ToCp1251(s.toStdString())); }

 private slots:
  void init() {
    h = std::make_unique<TWindowHarness>();
    h->Open();
  }
  // Assigning in init() would build the new harness before destroying the old one; resetting here
  // keeps two windows from existing at once.
  void cleanup() { h.reset(); }

  // As the rows show, answerBase 0 to 3 select binary, octal, decimal and hexadecimal, 4 the user
  // base and 5 all of them together. With 5, a userBase of 0 leaves the user base out of the list.
  void answerAndMessageLines_data() {
    QTest::addColumn<int>("answerBase");
    QTest::addColumn<int>("userBase");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("line");
    const QStringList none;
    QTest::newRow("dec") << 2 << 0 << none << "2+3" << "2+3=5";
    QTest::newRow("bin") << 0 << 3 << none << "10" << "10=1010b";
    QTest::newRow("oct, one trailing space") << 1 << 3 << none << "10" << "10=12o ";
    QTest::newRow("hex") << 3 << 3 << none << "10" << "10=Ah";
    // In base 3, 10 is 9 + 0 + 1, hence 101.
    QTest::newRow("user base, one trailing space") << 4 << 3 << none << "10" << "10=101u ";
    QTest::newRow("all with a user base") << 5 << 3 << none << "10" << "10=10 (1010b, 12o, Ah, 101u)";
    QTest::newRow("all without a user base") << 5 << 0 << none << "10" << "10=10 (1010b, 12o, Ah)";
    QTest::newRow("negative hex") << 3 << 0 << none << "-10" << "-10=-Ah";
    // 2^60 is 1152921504606846976, but fifteen significant digits show it as 1152921504606850000.
    // The difference is 3024, or BD0h, so the conversion starts from the shown decimal; the exact
    // value would end in 000h.
    QTest::newRow("hex digits of the shown decimal") << 3 << 0 << none << "2^60" << "2^60=1000000000000BD0h";
    // The fraction is cut, not rounded: 2.9 becomes 2 (10b), not 3 (11b).
    QTest::newRow("fraction dropped in bin") << 0 << 0 << none << "2.9" << "2.9=10b";
    // The first = belongs to the expression, the second is put before the answer, and 1 is the
    // value of a true comparison.
    QTest::newRow("comparison keeps its =") << 2 << 0 << none << "2=2" << "2=2=1";
    QTest::newRow("division by zero") << 2 << 0 << none << "2/0" << "2/0  [Попытка деления на ноль]";
    QTest::newRow("message in hex mode") << 3 << 0 << none << "2/0" << "2/0  [Попытка деления на ноль]";
    QTest::newRow("declaration") << 2 << 0 << none << "dim x" << "dim x  [Объявлено]";
    // The message names the variable in upper case, while the expression keeps the letter as
    // typed.
    QTest::newRow("assignment") << 2 << 0 << QStringList{"dim x"} << "x=5" << "x=5  [Присвоено X=5]";
    // With no expression to show, the line is just the message with its two leading spaces.
    QTest::newRow("empty field") << 2 << 0 << none << "" << "  [Неожиданный конец выражения]";
    QTest::newRow("character outside Windows-1251 kept in the log")
        << 2 << 0 << none << "2+\u4E2D" << "2+\u4E2D  [Неизвестный символ]";
    // 1 + 252 + 2 = 255 characters, the longest text that is still evaluated.
    const QString text255 = "2" + QString(252, ' ') + "+3";
    QTest::newRow("255 characters evaluated") << 2 << 0 << none << text255 << text255 + "=5";
    // One more space makes 256 characters, the shortest text that is refused.
    const QString longText = "2" + QString(253, ' ') + "+3";
    QTest::newRow("256 characters: a message, the line shows all")
        << 2 << 0 << none << longText << longText + "  [Выражение длиннее 255 символов]";
    QTest::newRow("300 characters in hex mode")
        << 3 << 0 << none << longText + QString(44, ' ') << longText + QString(44, ' ') + "  [Выражение длиннее 255 символов]";
  }
  void answerAndMessageLines() {
    QFETCH(int, answerBase);
    QFETCH(int, userBase);
    QFETCH(QStringList, before);
    QFETCH(QString, expression);
    QFETCH(QString, line);
    // Valgrind computes extended values in double precision, so the last digits of a
    // long mantissa differ there; the memory checks of the row still run.
    const bool extendedDigits = expression == "2^60";
    h->Settings().AnswerBase = uint8_t(answerBase);
    h->Settings().UserBase = uint8_t(userBase);
    for (const QString& e : before) h->Submit(e);
    h->Submit(expression);
    if (extendedDigits && qEnvironmentVariableIsSet("KC_UNDER_VALGRIND")) QSKIP("extended precision under valgrind");
    QCOMPARE(h->LastLine(), line);
    // Every submission adds exactly one line, the preparatory ones included.
    QCOMPARE(h->LogLines().size(), before.size() + 1);
    QCOMPARE(h->Edit1().text(), expression);
  }

  void submissionSelectsTheNewLineWithoutReusingIt() {
    h->Edit1().setFocus();
    QTest::keyClicks(&h->Edit1(), "7 ");
    QTest::keyClick(&h->Edit1(), Qt::Key_Return);
    // Had the line "7 =7" gone into the field, the next keys would have continued that instead of
    // "7 ".
    QCOMPARE(h->Edit1().text(), QString("7 "));  // the new line was not put back into the field
    QTest::keyClicks(&h->Edit1(), "+3");
    QTest::keyClick(&h->Edit1(), Qt::Key_Enter, Qt::KeypadModifier);  // the keypad's Enter submits too
    QCOMPARE(h->LogLines(), QStringList({"7 =7", "7 +3=10"}));
    QCOMPARE(h->ListBox1().SelectedRow(), 1);
    QCOMPARE(h->Edit1().text(), QString("7 +3"));
    QVERIFY(h->Edit1().hasFocus());
    QVERIFY(!h->Edit1().hasSelectedText());
  }

  // The field's undo history spans one expression: it is emptied at each submission,
  // with the text, the caret and the selection kept.
  void undoHistoryEndsAtEachSubmission() {
    h->Edit1().setFocus();
    QTest::keyClicks(&h->Edit1(), "1+2");
    QVERIFY(h->Edit1().isUndoAvailable());
    // A negative length selects backwards from 3, which leaves the caret at 1, the left end of
    // "+2". A caret merely put at the end of the restored selection would be at 3 and fail the
    // check below.
    h->Edit1().setSelection(3, -2);
    QTest::keyClick(&h->Edit1(), Qt::Key_Return);
    QVERIFY(!h->Edit1().isUndoAvailable());
    QCOMPARE(h->Edit1().text(), QString("1+2"));
    QCOMPARE(h->Edit1().selectedText(), QString("+2"));
    QCOMPARE(h->Edit1().cursorPosition(), 1);
    QTest::keyClicks(&h->Edit1(), "*");
    // The first undo takes back only the "*" typed over the selection; after it nothing is left,
    // so the typing of "1+2" can't be undone.
    h->Edit1().undo();
    QCOMPARE(h->Edit1().text(), QString("1+2"));
    QVERIFY(!h->Edit1().isUndoAvailable());
  }

  void caption_data() {
    QTest::addColumn<bool>("answerInTitle");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("caption");
    QTest::newRow("answer") << true << "2+3" << "(5)";
    QTest::newRow("message") << true << "2/0" << "(Попытка деления на ноль)";
    QTest::newRow("message of a function") << true << "arcsin(2)" << "(Аргумент вне области определения функции)";
    QTest::newRow("option off") << false << "2+3" << "KeshCalc";
  }
  void caption() {
    QFETCH(bool, answerInTitle);
    QFETCH(QString, expression);
    QFETCH(QString, caption);
    h->Settings().AnswerInTitle = answerInTitle;
    h->Submit(expression);
    QCOMPARE(h->Window().windowTitle(), caption);
  }

  void autoSelectExpr_data() {
    QTest::addColumn<bool>("autoSelect");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
  }
  void autoSelectExpr() {
    QFETCH(bool, autoSelect);
    h->Settings().AutoSelectExpr = autoSelect;
    h->Submit("12*12");
    QCOMPARE(h->Edit1().selectedText(), autoSelect ? QString("12*12") : QString());
    QCOMPARE(h->Edit1().text(), QString("12*12"));
  }

  void conversionOverflowEndsTheSubmission() {
    h->Settings().AnswerBase = 4;
    h->Settings().UserBase = 3;
    h->Settings().AnswerInTitle = true;
    h->Settings().AutoSelectExpr = true;
    h->Submit("2+3");
    // 5 is 12 in base 3, but 10^30 is too large to convert. The log then gets the bare message
    // without the expression, and the caption, the row selection and the selection in the field
    // are all left undone.
    h->Submit("10^30");
    QCOMPARE(h->LogLines(), QStringList({"2+3=12u ", "Переполнение при переводе в другую систему счисления"}));
    QCOMPARE(h->Window().windowTitle(), QString("(12u )"));  // the caption of the previous answer
    QCOMPARE(h->ListBox1().SelectedRow(), 0);                 // the new line is not selected
    QVERIFY(!h->Edit1().hasSelectedText());
  }

  // The text column relies on QString() being null while "" is empty but not null: the first keeps
  // the submitted expression in the field, the second clears it.
  void chainCalculation_data() {
    QTest::addColumn<bool>("chain");
    QTest::addColumn<QStringList>("submitted");
    QTest::addColumn<QString>("text");  // the field's text before the key; null keeps it
    QTest::addColumn<int>("selStart");  // -1 selects the whole text
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    const QStringList sum{"2+3"};
    QTest::newRow("operator over the selected expression") << true << sum << QString() << -1 << 0 << "*" << "5*";
    QTest::newRow("digit replaces the selection") << true << sum << QString() << -1 << 0 << "7" << "7";
    QTest::newRow("letter never chains") << true << sum << QString() << -1 << 0 << "a" << "a";
    QTest::newRow("bracket never chains") << true << sum << QString() << -1 << 0 << "(" << "(";
    QTest::newRow("empty field") << true << sum << "" << 0 << 0 << "+" << "5+";
    QTest::newRow("option off") << false << sum << QString() << -1 << 0 << "*" << "*";
    QTest::newRow("option off, empty field") << false << sum << "" << 0 << 0 << "+" << "+";
    QTest::newRow("part selected") << true << sum << QString() << 0 << 1 << "*" << "*+3";
    QTest::newRow("nothing selected, caret at start") << true << sum << QString() << 0 << 0 << "*" << "*2+3";
    // A failed submission still leaves a number to chain from: 1 after a lone 1/0, but the 5 of
    // the earlier 2+3 after 1+1/0.
    QTest::newRow("after 1/0 its first operand") << true << QStringList{"1/0"} << QString() << -1 << 0 << "*" << "1*";
    QTest::newRow("after 1+1/0 the previous result")
        << true << QStringList{"2+3", "1+1/0"} << QString() << -1 << 0 << "*" << "5*";
    // The chain continues with the variable's name, not with its value 4.
    QTest::newRow("after an assignment") << true << QStringList{"dim x", "x=4"} << QString() << -1 << 0 << "+"
                                         << "X=4+";
    // A string_view leaves out the terminating zero, which a loop over the bare literal would have
    // made a row of its own.
    for (char c : std::string_view(" *+-/<=>\\^"))
      QTest::newRow(qPrintable(QString("chain character '%1'").arg(c)))
          << true << QStringList{"6*7"} << QString() << -1 << 0 << QString(c) << "42" + QString(c);
  }
  void chainCalculation() {
    QFETCH(bool, chain);
    QFETCH(QStringList, submitted);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, key);
    QFETCH(QString, field);
    h->Settings().ChainCalc = chain;
    h->Settings().AutoSelectExpr = true;
    for (const QString& e : submitted) h->Submit(e);
    if (!text.isNull()) h->Edit1().setText(text);
    // With selStart at -1 the selection is the one AutoSelectExpr made at the last submission. A
    // length of 0 selects nothing and only places the caret.
    if (selStart >= 0) h->Edit1().setSelection(selStart, selLength);
    QTest::keyClicks(&h->Edit1(), key);
    QCOMPARE(h->Edit1().text(), field);
    // When the whole text was replaced or the field was empty, the caret ends after the new text,
    // as at 2 in "5+". Otherwise one character went in at selStart and the caret follows it, as at
    // 1 in "*+3".
    QCOMPARE(h->Edit1().cursorPosition(), selStart < 0 || (!text.isNull() && text.isEmpty()) ? field.size() : selStart + 1);
    QVERIFY(!h->Edit1().hasSelectedText());
  }

  // An answer in exponent form continues a chain (and reads back as typed).
  void chainFromAnAnswerInExponentForm() {
    h->Settings().ChainCalc = true;
    h->Settings().AutoSelectExpr = true;
    h->Submit("2^64");
    h->Edit1().setFocus();
    QTest::keyClicks(&h->Edit1(), "*2");
    QTest::keyClick(&h->Edit1(), Qt::Key_Return);
    if (qEnvironmentVariableIsSet("KC_UNDER_VALGRIND")) QSKIP("extended precision under valgrind");
    // The second answer is twice the shown number, 1.84467440737096E19. An unrounded 2^65 would
    // show as 3.68934881474191E19, with a final 1.
    QCOMPARE(h->LastLine(), QString("1.84467440737096E19*2=3.68934881474192E19"));
  }

  // With "Точные целые" the chain goes on from every digit of an integer result.
  void chainFromAnExactInteger() {
    if (qEnvironmentVariableIsSet("KC_UNDER_VALGRIND")) QSKIP("extended precision under valgrind");
    h->Settings().ChainCalc = true;
    h->Settings().AutoSelectExpr = true;
    h->Choose(miExactInt1);
    // Each entry after the first opens with an operator, so the previous result is put before it.
    // 2^50 has sixteen digits; cut to fifteen it would leave 4 after the subtraction, not 0.
    for (const char* keys : {"2^50", "-2^50", "+0.5", "-0.5"}) {
      h->Edit1().setFocus();
      QTest::keyClicks(&h->Edit1(), keys);
      QTest::keyClick(&h->Edit1(), Qt::Key_Return);
    }
    QCOMPARE(h->LogLines(), QStringList({"2^50=1125899906842624", "1125899906842624-2^50=0", "0+0.5=0.5", "0.5-0.5=0"}));
  }

  void errorFileIsCreatedThenAppended() {
    // A Cyrillic name makes the file's encoding matter. The declaration has a message of its own,
    // but nothing of it reaches the file.
    h->Submit("dim ф");
    h->Submit("0/ф");
    const QByteArray first = "KeshCalc 2.0\r\n" + Cp1251("0/ф  [Неизвестная ошибка в ходе вычисления]\r\n");
    QCOMPARE(ReadErrorLog(), first);
    QCOMPARE(h->LastLine(), QString("0/ф  [Неизвестная ошибка в ходе вычисления]"));
    h->Submit("1/0");  // status 7 is not recorded, nor are the functions' own statuses
    h->Submit("ln(0)");
    h->Submit("arccos(2)");
    h->Submit("0/0");
    // Of the four submissions only 0/0 is added, and the heading line isn't written again.
    QCOMPARE(ReadErrorLog(), first + Cp1251("0/0  [Неизвестная ошибка в ходе вычисления]\r\n"));
  }

  void errorFileAppendsToAnExistingFile() {
    QFile old(h->Path("errors.log"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    // A file that already exists gets no heading, only the new line at its end.
    old.write("earlier\r\n");
    old.close();
    h->Submit("0/0");
    QCOMPARE(ReadErrorLog(), Cp1251("earlier\r\n0/0  [Неизвестная ошибка в ходе вычисления]\r\n"));
  }

  void errorFileFailureKeepsTheLogLine() {
    // A directory of the same name makes every attempt to open the file fail, yet both lines must
    // reach the log and the selection must move on.
    QVERIFY(QDir(h->Path("")).mkdir("errors.log"));  // cannot be opened as a file
    h->Submit("0/0");
    h->Submit("2+2");
    QCOMPARE(h->LogLines(), QStringList({"0/0  [Неизвестная ошибка в ходе вычисления]", "2+2=4"}));
    QCOMPARE(h->ListBox1().SelectedRow(), 1);
  }

  void variablesPanelIsRefreshedAndRepainted() {
    TPanelProbe panel;
    h->Window().SetVarPanel(&panel);
    h->Edit1().setFocus();
    QTest::keyClicks(&h->Edit1(), "2+3");  // every typed key repaints
    QCOMPARE(panel.Repaints, 3);
    QTest::keyClick(&h->Edit1(), Qt::Key_Backspace);
    QCOMPARE(panel.Repaints, 4);
    QTest::keyClick(&h->Edit1(), Qt::Key_Return);  // refilled and repainted, whatever the outcome
    QCOMPARE(panel.Updates, 1);
    QCOMPARE(panel.Repaints, 5);
    // Submit adds one repaint in all, so the text it places doesn't count as typed keys.
    h->Submit("1/0");
    QCOMPARE(panel.Updates, 2);
    QCOMPARE(panel.Repaints, 6);
    h->Settings().AnswerBase = 4;
    h->Settings().UserBase = 3;
    h->Submit("10^30");  // the conversion overflow ends the submission before the repaint
    QCOMPARE(panel.Updates, 3);
    QCOMPARE(panel.Repaints, 6);
    // The panel is a local and is gone before cleanup() destroys the window, so the window must
    // let go of it here.
    h->Window().SetVarPanel(nullptr);
  }

  void focusNeverSelectsTheText() {
    h->Edit1().setText("2+3");
    h->Edit1().setCursorPosition(1);
    h->ListBox1().setFocus();
    // A QLineEdit normally selects all its text when Tab brings the focus; here the caret must
    // stay at 1 with nothing selected.
    QTest::keyClick(&h->ListBox1(), Qt::Key_Tab);
    QVERIFY(h->Edit1().hasFocus());
    QVERIFY(!h->Edit1().hasSelectedText());
    QCOMPARE(h->Edit1().cursorPosition(), 1);
  }

  void typingStopsAt255Characters() {
    h->Edit1().setFocus();
    QTest::keyClicks(&h->Edit1(), QString(300, 'a'));
    QCOMPARE(h->Edit1().text().size(), 255);
    // Over a selection there is room again.
    h->Edit1().setSelection(0, 5);
    // Replacing 5 of the 255 characters leaves 250, so only five of the seven letters fit.
    QTest::keyClicks(&h->Edit1(), "bbbbbbb");
    QCOMPARE(h->Edit1().text(), "bbbbb" + QString(250, 'a'));
  }

  void textSetByCommandsIsNotCutNorEvaluated() {
    h->Settings().ChainCalc = true;
    h->Settings().AnswerInTitle = true;
    h->Submit("dim x");
    h->Submit("x=7");
    h->Submit("6*7");
    // These 302 characters cut to 255 would still be a valid assignment of 1 to x. The final x=7
    // proves that the text was neither shortened nor run.
    const QString longText = "x=1" + QString(299, ' ');
    h->Edit1().setText(longText);
    QCOMPARE(h->Edit1().text(), longText);
    h->Submit(longText);
    QCOMPARE(h->LastLine(), longText + "  [Выражение длиннее 255 символов]");
    QCOMPARE(h->Window().windowTitle(), QString("(Выражение длиннее 255 символов)"));
    h->Edit1().selectAll();
    QTest::keyClicks(&h->Edit1(), "+");  // the chain starts from the last result, not from 1
    QCOMPARE(h->Edit1().text(), QString("42+"));
    h->Submit("x");
    QCOMPARE(h->LastLine(), QString("x=7"));
  }

  void pasteStopsAtTheLimitAndTheFirstLineBreak() {
    h->Edit1().setFocus();
    h->Edit1().setText(QString(250, 'x'));
    QGuiApplication::clipboard()->setText("1234567890");
    h->Choose(miN3);
    // 250 characters leave room for five, so the paste is cut to fit and not refused.
    QCOMPARE(h->Edit1().text(), QString(250, 'x') + "12345");
    h->Edit1().clear();
    // The field is empty now, so only the line break can end this paste.
    QGuiApplication::clipboard()->setText("7*6\r\nsecond line");
    QTest::keySequence(&h->Edit1(), QKeySequence(Qt::CTRL | Qt::Key_V));  // the field's own paste key
    QCOMPARE(h->Edit1().text(), QString("7*6"));
  }
};

}  // namespace kc

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included after it;
// without that the test wouldn't link.
KC_TEST_MAIN(kc::TestSubmission)
#include "tst_submission.moc"
